// Toasts, the loot feed and the reminders, as the HUD shows them: timings on the scene's clock, the
// feed's order and pool, and a reminder cycle that leaves a training's notice alone.
#include <gtest/gtest.h>

#include "engine/platform/notifications.h"
#include "game/common/name_key.h"
#include "game/hud/login/startup_settings.h"
#include "game/player/soft_popup.h"
#include "tests/game/hud/hud_stage.h"
#include "tests/game/shipped_content.h"

namespace ambrel::testing {
namespace {

struct StatusStage : HudStage {
  SettingsFolder dir;
  explicit StatusStage(const std::filesystem::path& file) : HudStage(file) {
    scene.Find<Prefabs>()->Instantiate("@windows/hud/status", &root->transform());
    Frame();
  }
  void RunSeconds(double seconds) {
    for (int i = 0; i < int(seconds * 60 + 0.5); ++i) Frame();
  }
  void Toast(const std::string& text) {
    scene.Get<SoftPopups>().shown.Emit(SoftPopup{{255, 255, 255, 255}, text});
  }
};

TEST(Toasts, ANewToastReplacesTheOldAndStaysFiveSecondsFromItsArrival) {
  SettingsFolder dir;
  StatusStage ui(dir.file());
  ui.Toast("Not enough gold");
  EXPECT_TRUE(ui.ShownAt("Frame/Toast"));
  ui.RunSeconds(3);
  ui.Toast("Bag is full");
  EXPECT_EQ(ui.TextAt("Frame/Toast/Text"), "Bag is full");
  ui.RunSeconds(4.5);  // 7.5 s after the first: the first's timer no longer counts
  EXPECT_TRUE(ui.ShownAt("Frame/Toast"));
  ui.RunSeconds(0.6);
  EXPECT_FALSE(ui.ShownAt("Frame/Toast"));

  ui.Toast("Again");
  ui.Toast("");  // an empty toast hides at once
  EXPECT_FALSE(ui.ShownAt("Frame/Toast"));
  // The small toast answers only to small messages.
  ui.scene.Get<SoftPopups>().shown.Emit(SoftPopup{{255, 0, 0, 255}, "Too far", true});
  EXPECT_TRUE(ui.ShownAt("Frame/MiniToast"));
  EXPECT_FALSE(ui.ShownAt("Frame/Toast"));
}

TEST(Notices, TheFloatingNoticeFadesAwayAndThePermanentDeathPanelOpens) {
  SettingsFolder dir;
  StatusStage ui(dir.file());
  Notices& notices = ui.scene.Get<Notices>();
  ASSERT_TRUE(notices.indicator && notices.permaDeath);
  notices.indicator->Show("Level up!", {255, 220, 0, 255});
  ui.Frame();
  EXPECT_EQ(ui.TextAt("Frame/Notices/Notice"), "Level up!");
  ui.RunSeconds(2.1);
  EXPECT_EQ(ui.Find("Frame/Notices/Notice"), nullptr);
  notices.permaDeath->Open();
  EXPECT_TRUE(ui.ShownAt("Frame/PermaDeath"));
  ui.Click("Frame/PermaDeath/Close");
  EXPECT_FALSE(ui.ShownAt("Frame/PermaDeath"));
}

TEST(LootFeed, FiveNewestOnTopEachGoneAfterItsTimeAndNoneWhileSwitchedOff) {
  UseShippedContent();
  SettingsFolder dir;
  StatusStage ui(dir.file());
  UILootChat& feed = *ui.Find("Frame")->GetComponent<UILootChat>();
  auto slot = [](const char* name, int amount) {
    return ItemSlot{Item::From(UseShippedContent().GetItem(GetStableHashCode(name))), amount};
  };
  Transform& list = ui.Find("Frame/Loot")->transform();
  auto shown = [&] {
    std::vector<std::string> amounts;
    for (Transform* t : list.children()) {
      if (!t->gameObject().activeSelf()) continue;
      amounts.push_back(t->gameObject().GetComponentInChildren<UIItemCell>()->amount->text);
    }
    return amounts;
  };
  for (int i = 1; i <= 6; ++i) feed.AddItem(slot("Iron Ore", i));
  EXPECT_EQ(shown(), (std::vector<std::string>{"6", "5", "4", "3", "2"}));
  EXPECT_EQ(feed.pool().size(), 1u);
  ui.RunSeconds(1.6);  // the template keeps an entry 1.5 s
  EXPECT_TRUE(shown().empty());
  feed.AddItem(slot("Iron Ore", 1));
  EXPECT_EQ(shown(), (std::vector<std::string>{""}));  // a single item shows no number
  EXPECT_EQ(list.children().size(), 6u);               // the pool gave it back: nothing new was made
  // An item no catalogue knows (a newer server's) shows as an empty cell instead of stopping the feed.
  Item unknown;
  unknown.hash = 0x5eed;
  feed.AddItem(ItemSlot{unknown, 3});
  EXPECT_EQ(shown(), (std::vector<std::string>{"", ""}));
  ui.scene.Get<GameSwitches>().showLoot = false;
  feed.AddItem(slot("Iron Ore", 2));
  EXPECT_EQ(shown().size(), 2u);
}

TEST(Reminders, EachCycleLaysTheSetAgainAndLeavesATrainingNoticeAlone) {
  Scene scene;
  double now = 1000;
  std::vector<std::string> presented;
  auto& notes = scene.Set(std::make_unique<LocalNotifications>(
      [&] { return now; },
      [&](const LocalNotification& n, const NotificationChannel&) { presented.push_back(n.title); }));
  auto& manager = scene.CreateObject("Notifications").AddComponent<NotificationManager>();
  scene.Frame(0.01f);
  const NotificationChannel* channel = notes.channel("Ambrel");
  ASSERT_NE(channel, nullptr);
  EXPECT_EQ(channel->description, "Ambrel Notifications");
  EXPECT_EQ(channel->importance, 3);
  auto vip = [&] {
    int n = 0;
    for (const auto& s : notes.scheduled()) n += s.notification.title == "🔥 48h VIP Free!";
    return n;
  };
  EXPECT_EQ(vip(), 2);
  const size_t firstSet = notes.scheduled().size();
  EXPECT_GE(firstSet, 2u);
  EXPECT_LE(firstSet, 6u);
  EXPECT_EQ(notes.scheduled().front().notification.fireTime, now + 7 * 86400);

  const int training = manager.CreateNotificationHours("Training is over", "Your training has ended", 2);
  for (int i = 0; i < 3; ++i) scene.Frame(300.f);  // past one 600-second cycle
  EXPECT_EQ(vip(), 2);
  bool kept = false;
  for (const auto& s : notes.scheduled()) kept = kept || s.id == training;
  EXPECT_TRUE(kept);

  now += 2 * 3600;
  scene.Frame(0.01f);
  EXPECT_EQ(presented, (std::vector<std::string>{"Training is over"}));
  scene.Frame(0.01f);
  EXPECT_EQ(presented.size(), 1u);  // once
  EXPECT_EQ(notes.Send({"x", "y", "", "", now}, "Nowhere"), -1);
}

}  // namespace
}  // namespace ambrel::testing
