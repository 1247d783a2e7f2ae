// A list in a scroll view: only the rows inside the viewport are drawn unclipped and can be clicked.
#include <gtest/gtest.h>

#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "tests/engine/ui/ui_stage.h"

namespace ambrel {
namespace {

constexpr int kRows = 10;
constexpr float kRowHeight = 30;

struct Mailbox {
  UIStage ui;
  ScrollView* view = nullptr;
  std::vector<int> opened;

  Mailbox() {
    GameObject& box = ui.MakePanel("Mail", nullptr, {200, 100});
    box.AddComponent<Mask>();
    view = &box.AddComponent<ScrollView>();
    GameObject& content = ui.Make("Rows", &box, {0, 0});
    auto& rect = *content.GetComponent<RectTransform>();
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};  // hangs from the viewport's top, as wide as it
    rect.pivot = {0.5f, 1};
    content.AddComponent<Column>().fitHeight = true;  // as tall as its rows
    view->content = &rect;
    for (int i = 0; i < kRows; ++i) {
      Button& row = ui.MakeButton(std::to_string(i), &content, {0, kRowHeight});
      row.onClick.Connect(ui.root, [this, i] { opened.push_back(i); });
    }
    ui.Frame();
  }
  // A point in the viewport, `down` units below its top, in pixels.
  Vec2 InView(float down) {
    const Rect& r = ui.RectOf("Mail").rect();
    return ui.canvas->CanvasToScreen({r.center().x, r.top() - down});
  }
};

TEST(ScrollView, ClipsAndHitTestsOnlyTheVisibleRows) {
  Mailbox mail;
  EXPECT_EQ(mail.ui.RectOf("Mail/Rows").rect().h, kRows * kRowHeight);
  // Row 5 lies below the viewport: where it would be drawn nothing is hit.
  mail.ui.ClickAt(mail.ui.PixelsOf("Mail/Rows/5"));
  mail.ui.ClickAt(mail.InView(45));
  EXPECT_EQ(mail.opened, (std::vector<int>{1}));

  // Every row is clipped to the viewport when drawn.
  const UIDrawList& list = mail.ui.canvas->BuildDrawList();
  Rect viewport = mail.ui.RectOf("Mail").rect();
  int clipped = 0;
  for (const UIDrawItem& item : list.items) clipped += item.clip == viewport;
  EXPECT_EQ(clipped, kRows);

  // Three notches of the wheel bring row 2 to the top; far more stop at the last row.
  mail.ui.Wheel(mail.InView(50), -3);
  mail.ui.ClickAt(mail.InView(5));
  mail.ui.Wheel(mail.InView(50), -100);
  mail.ui.ClickAt(mail.InView(95));
  EXPECT_EQ(mail.opened, (std::vector<int>{1, 2, 9}));
  EXPECT_EQ(mail.ui.RectOf("Mail/Rows").rect().bottom(), viewport.bottom());

  // Dragging the list down past its top stops at the top, and the drag clicks nothing.
  mail.ui.Drag(mail.InView(10), mail.InView(500));
  EXPECT_EQ(mail.ui.RectOf("Mail/Rows").rect().top(), viewport.top());
  EXPECT_EQ(mail.opened.size(), 3u);
}

}  // namespace
}  // namespace ambrel
