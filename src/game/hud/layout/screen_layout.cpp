/*
 * Fits the interface to the player's settings, the kind of build and the size of the canvas. The
 * layout page stores steps in `SettingsStore`, then asks the `UIConfigControl` published in
 * `ControlLayout` to place both side groups again from their start positions. `UICompactPlace`
 * changes those start positions instead of the final ones, so its placements and the player's
 * offsets add up. The orientation, overlap and short-canvas components look again each frame and
 * act on what changed, while the build panels are decided once, at start.
 */
#include "game/hud/layout/screen_layout.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/content/registry.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene.h"
#include "engine/ui/screen.h"
#include "game/hud/common/show.h"
#include "game/hud/status/ui_hide_canvas.h"
#include "game/net/session/network_authenticator_mmo.h"

namespace ambrel {
namespace {

constexpr float kBigCell = 43, kSmallCell = 40;

RectTransform* BoxOf(const Ref<GameObject>& object) {
  return object ? object->GetComponent<RectTransform>() : nullptr;
}

// Without a `Platform` service the build counts as desktop.
BuildKind KindOf(Scene& scene) {
  const Platform* platform = scene.Find<Platform>();
  return platform ? platform->kind() : BuildKind::kDesktop;
}

// A square screen is not taller, so it counts as landscape.
bool Taller(Vec2 screen) { return screen.y > screen.x; }

/// Shows each shown child's first child exactly when its index is below the row's step.
void ShowPips(const Ref<GameObject>& row, int step) {
  if (!row) return;
  const auto& children = row->transform().children();
  for (size_t i = 0; i < children.size(); ++i) {
    const auto& pip = children[i]->children();
    if (pip.empty()) continue;
    GameObject& mark = pip.front()->gameObject();
    // A step of 3 shows the marks at indices 0, 1 and 2; a step of 0 hides them all.
    const bool shown = static_cast<int>(i) < step;
    if (mark.activeSelf() != shown) mark.SetActive(shown);
  }
}

}  // namespace

// --- Side groups.

void UIConfigControl::Start() {
  scene().Get<ControlLayout>().singleton = this;
  leftRef.clear();
  rightRef.clear();
  // An object without a box still gets an entry, because the starts are matched to the objects by
  // index.
  for (const auto& o : left) leftRef.push_back(BoxOf(o) ? BoxOf(o)->anchoredPosition : Vec2{0, 0});
  for (const auto& o : right) rightRef.push_back(BoxOf(o) ? BoxOf(o)->anchoredPosition : Vec2{0, 0});
  UpdateControls();
}

// Another control may have published itself since, and its entry must stay.
void UIConfigControl::OnDestroy() {
  if (ControlLayout* layout = scene().Find<ControlLayout>(); layout && layout->singleton.get() == this)
    layout->singleton = nullptr;
}

// Places each box at its start plus the offset, never at its current position plus the offset, so
// repeated calls do not add up. The horizontal offset is mirrored: a step that moves the left
// group right moves the right group left, while both share the vertical one. Without a settings
// store the offsets are zero.
void UIConfigControl::UpdateControls() {
  const SettingsStore* settings = scene().Find<SettingsStore>();
  const float h =
      static_cast<float>(settings ? settings->GetInt("interfaceHorizontal", 0) : 0) * kControlStepUnits;
  const float v =
      static_cast<float>(settings ? settings->GetInt("interfaceVertical", 0) : 0) * kControlStepUnits;
  for (size_t i = 0; i < left.size() && i < leftRef.size(); ++i)
    if (RectTransform* box = BoxOf(left[i])) box->anchoredPosition = leftRef[i] + Vec2{h, v};
  for (size_t i = 0; i < right.size() && i < rightRef.size(); ++i)
    if (RectTransform* box = BoxOf(right[i])) box->anchoredPosition = rightRef[i] + Vec2{-h, v};
}

// Gives a listed object a new start position and places the groups again. True means the object
// already stands at its new start plus the offset; false means it is in neither list, and the
// caller must place it.
bool UIConfigControl::MoveStart(const GameObject& object, Vec2 start) {
  bool listed = false;
  auto move = [&](const std::vector<Ref<GameObject>>& objects, std::vector<Vec2>& starts) {
    for (size_t i = 0; i < objects.size() && i < starts.size(); ++i) {
      if (objects[i].get() != &object) continue;
      starts[i] = start;
      listed = true;
    }
  };
  move(left, leftRef);
  move(right, rightRef);
  if (listed) UpdateControls();
  return listed;
}

// --- The layout page.

float ClassButtonCellSize(int bigButton) { return bigButton >= 1 ? kBigCell : kSmallCell; }

void UIControlsConfig::Step(const char* key, int by) {
  SettingsStore* settings = scene().Find<SettingsStore>();
  if (!settings) return;
  // The step is stored before the control is called, because `UpdateControls` reads it back from
  // the store. At `kControlMaxStep` a further step up changes nothing, and neither does a step
  // down at 0.
  settings->SetInt(key, std::clamp(settings->GetInt(key, 0) + by, 0, kControlMaxStep));
  if (UIConfigControl* control = scene().Get<ControlLayout>().singleton.get()) control->UpdateControls();
}

void UIControlsConfig::OnEnable() {
  const SettingsStore* settings = scene().Find<SettingsStore>();
  Show(bigButton, settings && settings->GetInt("bigButton", 0) > 0);
}

void UIControlsConfig::Update() {
  const SettingsStore* settings = scene().Find<SettingsStore>();
  if (!settings) return;
  ShowPips(transformHorizontal, settings->GetInt("interfaceHorizontal", 0));
  ShowPips(transformVertical, settings->GetInt("interfaceVertical", 0));
}

void UIControlsConfig::BigButton() {
  // The mark's own visibility is the switch's state. The setting is stored before the signal goes
  // out, so a listener that reads it gets the new value.
  const bool on = !Shown(bigButton);
  if (SettingsStore* settings = scene().Find<SettingsStore>()) settings->SetInt("bigButton", on ? 1 : 0);
  Show(bigButton, on);
  scene().Get<ClassButtons>().resize.Emit();
}

// --- Orientation. This client never runs inside an editor, so the editor's cases never hold.

bool PortraitTest(BuildKind kind, Vec2 screen) {
  if (kind == BuildKind::kDesktop) return false;
  return (kind == BuildKind::kWeb && Taller(screen)) || AndroidPortraitTest(kind, screen);
}

bool AndroidPortraitTest(BuildKind kind, Vec2 screen) {
  return kind == BuildKind::kAndroid && Taller(screen);
}

bool LandscapeTest(BuildKind kind, Vec2 screen) {
  return kind == BuildKind::kDesktop || (kind == BuildKind::kWeb && !Taller(screen)) ||
         (kind == BuildKind::kAndroid && !Taller(screen));
}

// Gives the layout to change to, or the current one when nothing calls for a change. From
// `Undecided` only portrait can follow, so a desktop build stays undecided. From `Landscape` only
// an Android screen turned tall leads back to portrait; a web page stays in landscape. An iPhone
// passes neither test and keeps what it has.
ViewLayout NextLayout(ViewLayout current, BuildKind kind, Vec2 screen) {
  switch (current) {
    case ViewLayout::Undecided:
      return PortraitTest(kind, screen) ? ViewLayout::Portrait : ViewLayout::Undecided;
    case ViewLayout::Landscape:
      return AndroidPortraitTest(kind, screen) ? ViewLayout::Portrait : ViewLayout::Landscape;
    case ViewLayout::Portrait:
      return LandscapeTest(kind, screen) ? ViewLayout::Landscape : ViewLayout::Portrait;
  }
  return current;
}

void UIVerticalView::Update() {
  // The clamp keeps the stored number within -1 to 1 before it becomes a `ViewLayout`.
  // `ToPortrait` and `ToLandscape` write it back, so each change is carried out once.
  const ViewLayout now = static_cast<ViewLayout>(std::clamp(cacheViewVertical, -1, 1));
  const ViewLayout next = NextLayout(now, KindOf(scene()), scene().Get<Screen>().pixelSize());
  if (next == now) return;
  if (next == ViewLayout::Portrait) ToPortrait();
  if (next == ViewLayout::Landscape) ToLandscape();
}

// Lifts the box above whichever of the shown `boxes` it would overlap. The search begins at
// `placed_` in every frame, so the box comes down again once the others are gone. `written_` holds
// the last position set here, which tells its own moves from those of other code.
void UIStayClear::LateUpdate() {
  auto* box = Target();
  if (!box) return;
  // The first frame, and any position that other code gave the box since, set where it lifts from.
  if (!written_ || box->anchoredPosition != *written_) placed_ = box->anchoredPosition;
  Vec2 at = placed_;
  // Each lift may land the box on another of the boxes: one pass per box settles every order.
  for (size_t pass = 0; pass <= boxes.size(); ++pass) {
    Rect own = box->rect();
    // The rectangle is where the box stands now, so it is shifted to the height being tried.
    own.y += at.y - box->anchoredPosition.y;
    float lift = 0;
    for (const auto& other : boxes) {
      if (!other || !other->gameObject().activeInHierarchy()) continue;
      const Rect r = other->rect();
      // The gap counts only above the other box. With its top at 100, a gap of 10 and the own
      // bottom at 105, the lift is 5; at 110 the two no longer overlap and the search can end.
      const bool overlaps = own.left() < r.right() && r.left() < own.right() &&
                            own.bottom() < r.top() + gap && r.bottom() < own.top();
      if (overlaps) lift = std::max(lift, r.top() + gap - own.bottom());
    }
    if (lift <= 0) break;
    at.y += lift;
  }
  const Canvas* canvas = CanvasOf(box->gameObject());
  if (canvas) {
    const Rect whole = canvas->rectTransform().rect();
    const Rect own = box->rect();
    // When the lifted top would pass the share `maxTop` of the canvas height, the lift is given up
    // and the box returns to its place. On a canvas 1000 high with `maxTop` 0.8 the limit is 800
    // above the bottom.
    if (own.top() + (at.y - box->anchoredPosition.y) > whole.bottom() + whole.h * maxTop) at = placed_;
  }
  if (box->anchoredPosition != at) box->anchoredPosition = at;
  written_ = at;
}

namespace {

/// The height of the canvas that the object is drawn on; 0 off any canvas.
float CanvasHeight(const GameObject& object) {
  const Canvas* canvas = CanvasOf(object);
  return canvas ? canvas->rectTransform().rect().h : 0;
}

}  // namespace

void UICompactPlace::Awake() {
  // `Apply` later passes this position on as a start, to which the side offsets are added, so it
  // must be read before any offset has moved the box.
  if (box) wide_ = {box->anchorMin, box->anchorMax, box->pivot, box->anchoredPosition, box->sizeDelta};
}

void UICompactPlace::LateUpdate() {
  if (!box) return;
  const float height = CanvasHeight(gameObject());
  if (height <= 0) return;
  // A canvas exactly `minCanvasHeight` high is not compact. The placement is written only when
  // this answer changes, so moves by other code in between are left alone.
  const int isCompact = height < minCanvasHeight ? 1 : 0;
  if (isCompact == compact_) return;
  // The first look at a tall canvas leaves the box as content placed it.
  const bool first = compact_ == -1;
  compact_ = isCompact;
  if (first && !isCompact) return;
  Apply(isCompact ? Placement{anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta} : wide_);
}

void UICompactPlace::Apply(const Placement& p) {
  box->anchorMin = p.anchorMin;
  box->anchorMax = p.anchorMax;
  box->pivot = p.pivot;
  box->sizeDelta = p.sizeDelta;
  // The side offsets build on the start position: a listed box moves its start, and the offsets
  // follow it there.
  UIConfigControl* control = scene().Get<ControlLayout>().singleton.get();
  // `MoveStart` has already placed a listed box with its offset; writing the plain position as
  // well would lose that offset.
  if (!control || !control->MoveStart(box->gameObject(), p.anchoredPosition))
    box->anchoredPosition = p.anchoredPosition;
}

// Hides the panel while the canvas is too short, also when other code shows it meanwhile. `held_`
// records that it was hidden here, so a panel that other code had closed is not opened when the
// height returns.
void UIHoldWhenShort::LateUpdate() {
  if (!panel) return;
  const float height = CanvasHeight(gameObject());
  if (height <= 0) return;
  if (height < minCanvasHeight) {
    if (panel->activeSelf()) {
      panel->SetActive(false);
      held_ = true;
    }
    return;
  }
  if (!held_) return;
  held_ = false;
  panel->SetActive(true);
}

// Fades out the groups that lie under the shown panel. They are made transparent and untouchable,
// not inactive: an inactive group would no longer count as covered and would be given back on the
// next look.
void UICoverWhileShown::LateUpdate() {
  if (!panel || !panel->gameObject().activeInHierarchy()) return GiveAllBack();
  const Rect own = panel->rect();
  for (const auto& group : groups) {
    if (!group) continue;
    const auto* other = group->GetComponent<RectTransform>();
    const bool covered = other && group->gameObject().activeInHierarchy() && Overlaps(own, other->rect());
    const bool faded = std::find(faded_.begin(), faded_.end(), group) != faded_.end();
    if (covered && !faded) Fade(*group);
    if (!covered && faded) GiveBack(*group);
  }
}

void UICoverWhileShown::GiveAllBack() {
  // Goes through a copy, because `GiveBack` erases from `faded_`. The clear afterwards drops
  // references to groups that no longer exist.
  for (const auto& group : std::vector<Ref<CanvasGroup>>(faded_))
    if (group) GiveBack(*group);
  faded_.clear();
}

void UICoverWhileShown::Fade(CanvasGroup& group) {
  group.alpha = 0;
  group.interactable = false;
  group.blocksRaycasts = false;
  faded_.push_back(&group);
}

// The group comes back fully opaque and clickable, whatever values it had before the fade.
void UICoverWhileShown::GiveBack(CanvasGroup& group) {
  group.alpha = 1;
  group.interactable = true;
  group.blocksRaycasts = true;
  std::erase_if(faded_, [&](const Ref<CanvasGroup>& g) { return !g || g.get() == &group; });
}

void UIVerticalView::ToPortrait() {
  cacheViewVertical = static_cast<int>(ViewLayout::Portrait);
  Show(menuTopRight, false);
  Show(emojiSupporterButton, false);
  Show(menuTopRightActive, true);
  if (canvasScaler) canvasScaler->match = canvasMatchVertical;
  if (!uiHideCanvas) return;
  // Open panels are closed on the turn to portrait, except the revive panel. `ToLandscape` does
  // not open them again.
  for (const auto& panel : uiHideCanvas->panelListShow)
    if (panel.get() != uiRevive.get()) Show(panel, false);
}

void UIVerticalView::ToLandscape() {
  cacheViewVertical = static_cast<int>(ViewLayout::Landscape);
  Show(menuTopRight, true);
  Show(menuTopRightActive, false);
  Show(emojiSupporterButton, true);
  if (canvasScaler) canvasScaler->match = canvasMatchHorizontal;
}

// --- Safe area.

void SafeArea::Awake() {
  Panel = GetComponent<RectTransform>();
  Refresh();
}

// Turns the safe area from pixels into anchors, which are shares of the whole screen. On a screen
// 2000 wide, an area from x=100 with a width of 1800 gives anchors 0.05 and 0.95. The area is
// remembered only once it is applied, so a call made while the screen has no size does not block a
// later one.
void SafeArea::Refresh() {
  const Screen& screen = scene().Get<Screen>();
  const Rect area = screen.safeArea();
  const Vec2 full = screen.pixelSize();
  if (area == LastSafeArea || !Panel || full.x < 1 || full.y < 1) return;
  LastSafeArea = area;
  Panel->anchorMin = {area.x / full.x, area.y / full.y};
  Panel->anchorMax = {(area.x + area.w) / full.x, (area.y + area.h) / full.y};
  spdlog::info("Safe area applied to {}: x={}, y={}, w={}, h={} on full extents w={}, h={}",
               gameObject().name(), area.x, area.y, area.w, area.h, full.x, full.y);
}

// --- Windows.

void UIWindow::Awake() {
  if (Transform* parent = gameObject().transform().parent()) window = &parent->gameObject();
}

// The window hears of the drag even when `move` is false; only its position then stays.
void UIWindow::Drag(const PointerEventData& e, bool move) {
  if (!window) return;
  window->SendMessage("OnWindowDrag", e);
  // The event's delta is in canvas units already: the pointer's pixels over the UI scale.
  if (RectTransform* box = BoxOf(window); box && move) box->anchoredPosition += e.delta;
}

void UIWindow::OnClose() {
  if (!window) return;
  // The message goes out first, while the window is still active and exists. With any other close
  // option the message is all that happens.
  window->SendMessageAny("OnWindowClose", nullptr, typeid(void));
  if (onClose == CloseOption::DeactivateWindow) window->SetActive(false);
  if (onClose == CloseOption::DestroyWindow) scene().Destroy(*window);
}

// A box 300 wide at x=800 on a screen 1000 wide is moved to 700, and one at -20 to 0.
Vec2 KeptInScreen(Vec2 corner, Vec2 size, Vec2 screen) {
  const float x = corner.x < 0 ? 0 : std::min(corner.x, screen.x - size.x);
  const float y = corner.y < 0 ? 0 : std::min(corner.y, screen.y - size.y);
  return {x, y};
}

void UIKeepInScreen::LateUpdate() {
  auto* box = GetComponent<RectTransform>();
  Canvas* canvas = box ? box->gameObject().GetComponentInParent<Canvas>() : nullptr;
  if (!box || !canvas) return;
  const Rect screen = canvas->rectTransform().rect();
  // A minimised window has no screen to keep anything in.
  if (screen.w <= 0 || screen.h <= 0) return;
  const Rect now = box->rect();
  // The corner is taken relative to the canvas, whose own rectangle need not begin at zero. Only
  // the difference is added to the position, so the box's anchors and pivot do not matter.
  const Vec2 corner{now.x - screen.x, now.y - screen.y};
  const Vec2 kept = KeptInScreen(corner, now.size(), screen.size());
  if (kept != corner) box->anchoredPosition += kept - corner;
}

void VersionVisual::Start() {
  if (Text) Text->text = std::string("v") + std::string(kAppVersion);
}

// --- Build panels.

void UIDisableOnIOS::Start() {
  // Here and in the components below, a build that does not match leaves the panel as content set
  // it.
  if (KindOf(scene()) == BuildKind::kIPhone) Show(panel, false);
}
void UIEnablePanelPhone::Start() {
  const BuildKind kind = KindOf(scene());
  if (kind == BuildKind::kAndroid || kind == BuildKind::kIPhone) Show(panel, true);
}
void UIDisablePanelWebGL::Start() {
  if (KindOf(scene()) == BuildKind::kWeb) Show(panel, false);
}
void UIDisablePanelWindows::Start() {
  if (KindOf(scene()) == BuildKind::kDesktop) Show(panel, false);
}
void UIEnablePanelWebGL::Start() {
  if (KindOf(scene()) == BuildKind::kWeb) Show(panel, true);
}
void UIEnablePanelWindows::Start() {
  if (KindOf(scene()) == BuildKind::kDesktop) Show(panel, true);
}
// On desktop exactly one of the two sign-in panels is asked to show; other builds leave both
// alone.
void UIEnablePanelDesktopSignIn::Start() {
  if (KindOf(scene()) != BuildKind::kDesktop) return;
  const bool store = scene().Get<DesktopSignIn>().loginWithDesktopStore;
  Show(panel, store);
  Show(panelGoogleSignIn, !store);
}

// The names are plain strings, so renaming a class does not change the name it is registered
// under.
void RegisterScreenLayout(ContentRegistry& r) {
  r.RegisterComponent<UIConfigControl>("UIConfigControl");
  r.RegisterComponent<UIControlsConfig>("UIControlsConfig");
  r.RegisterComponent<UIVerticalView>("UIVerticalView");
  r.RegisterComponent<UIStayClear>("UIStayClear");
  r.RegisterComponent<UICompactPlace>("UICompactPlace");
  r.RegisterComponent<UIHoldWhenShort>("UIHoldWhenShort");
  r.RegisterComponent<UICoverWhileShown>("UICoverWhileShown");
  r.RegisterComponent<SafeArea>("SafeArea");
  r.RegisterComponent<UIWindow>("UIWindow");
  r.RegisterComponent<UIKeepInScreen>("UIKeepInScreen");
  r.RegisterComponent<VersionVisual>("VersionVisual");
  r.RegisterComponent<UIDisableOnIOS>("UIDisableOnIOS");
  r.RegisterComponent<UIEnablePanelPhone>("UIEnablePanelPhone");
  r.RegisterComponent<UIDisablePanelWebGL>("UIDisablePanelWebGL");
  r.RegisterComponent<UIDisablePanelWindows>("UIDisablePanelWindows");
  r.RegisterComponent<UIEnablePanelWebGL>("UIEnablePanelWebGL");
  r.RegisterComponent<UIEnablePanelWindows>("UIEnablePanelWindows");
  r.RegisterComponent<UIEnablePanelDesktopSignIn>("UIEnablePanelDesktopSignIn");
}

}  // namespace ambrel
