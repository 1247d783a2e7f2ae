// Fitting the HUD to the device: the player's offsets of the HUD's side groups and the big-buttons
// option, the switch between the landscape and the portrait layout, the screen's safe area, keeping a
// panel on screen, draggable and closable windows, panels that exist only on some builds and the version
// label. Each is a component on a scene object; none sends a command.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "engine/platform/platform.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/signal.h"
#include "engine/ui/canvas.h"
#include "engine/ui/events.h"
#include "engine/ui/geometry.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace ambrel {

class Scene;
class UIHideCanvas;

/// Canvas units one step of "interfaceHorizontal" or "interfaceVertical" moves the side groups.
inline constexpr float kControlStepUnits = 15;
/// The steps run 0..5.
inline constexpr int kControlMaxStep = 5;

/// The HUD's side groups, moved by the player's offsets from where the scene placed them.
class UIConfigControl : public Component {
 public:
  std::vector<Ref<GameObject>> left, right;
  std::vector<Vec2> leftRef, rightRef;

  void Start() override;
  void OnDestroy() override;
  /// Left objects go (+h, +v) from their start, right ones (-h, +v), with h and v the stored steps x 15.
  void UpdateControls();
  /// Gives a listed object a new start position (the compact layout moved it) and places it there with
  /// the player's offsets; false when the object is not listed.
  bool MoveStart(const GameObject& object, Vec2 start);
};
BOOST_DESCRIBE_STRUCT(UIConfigControl, (), (left, right, UpdateControls))

/// Scene service: the control layout that started last.
struct ControlLayout {
  Ref<UIConfigControl> singleton;
};

/// The layout page of the options: the two offsets as rows of pips and the big-buttons option.
class UIControlsConfig : public Component {
 public:
  Ref<GameObject> transformHorizontal, transformVertical;
  Ref<GameObject> bigButton;

  void OnEnable() override;
  void Update() override;
  void HorizontalMore() { Step("interfaceHorizontal", +1); }
  void HorizontalLess() { Step("interfaceHorizontal", -1); }
  void VerticalMore() { Step("interfaceVertical", +1); }
  void VerticalLess() { Step("interfaceVertical", -1); }
  /// Flips "bigButton" and the indicator.
  void BigButton();

 private:
  void Step(const char* key, int by);
};
BOOST_DESCRIBE_STRUCT(UIControlsConfig, (),
                      (transformHorizontal, transformVertical, bigButton, HorizontalMore, HorizontalLess,
                       VerticalMore, VerticalLess, BigButton))

/// Scene service: the class buttons' grid listens here for a change of the big-buttons option.
struct ClassButtons {
  Signal<> resize;
};
/// The class buttons' cell side: 43 with "bigButton" at 1 or more, else 40.
float ClassButtonCellSize(int bigButton);

/// The layout the HUD is in: undecided until the device first stands upright.
enum class ViewLayout { Undecided = -1, Landscape = 0, Portrait = 1 };

/// The three tests of the layout switch, from the build kind and the screen.
bool PortraitTest(BuildKind kind, Vec2 screenPixels);
bool AndroidPortraitTest(BuildKind kind, Vec2 screenPixels);
bool LandscapeTest(BuildKind kind, Vec2 screenPixels);
/// The layout after one frame in `current`.
ViewLayout NextLayout(ViewLayout current, BuildKind kind, Vec2 screenPixels);

/// Switches the HUD between its landscape and its portrait layout as the device turns.
class UIVerticalView : public Component {
 public:
  Ref<UIHideCanvas> uiHideCanvas;
  Ref<GameObject> menuTopRight, menuTopRightActive, emojiSupporterButton;
  Ref<CanvasScaler> canvasScaler;
  Ref<GameObject> uiRevive;
  int cacheViewVertical = -1;
  float canvasMatchHorizontal = 0.5f, canvasMatchVertical = 0.5f;

  void Update() override;

 private:
  void ToPortrait();
  void ToLandscape();
};
BOOST_DESCRIBE_STRUCT(UIVerticalView, (),
                      (uiHideCanvas, menuTopRight, menuTopRightActive, emojiSupporterButton, canvasScaler,
                       uiRevive, canvasMatchHorizontal, canvasMatchVertical))

/// Lifts its object's box straight up, from where content placed it, above each shown box of `boxes`
/// that it would otherwise lie on, by `gap` canvas units: a bottom panel stays clear of the phone's
/// joystick and of the action bar on a tall screen. It never climbs past `maxTop` (a share of the
/// canvas's height) into the upper HUD: where that would be needed it stays where content put it.
/// It lifts `box` when one is given (a box of another template), else its own object's; a position
/// that other code gives the box (the compact layout) becomes the place it lifts from.
class UIStayClear : public Component {
 public:
  Ref<RectTransform> box;
  std::vector<Ref<RectTransform>> boxes;
  float gap = 8;
  float maxTop = 0.5f;

  void LateUpdate() override;

 private:
  RectTransform* Target() const { return box ? box.get() : GetComponent<RectTransform>(); }
  Vec2 placed_{0, 0};
  /// The position this component gave the box last; unset before the first frame.
  std::optional<Vec2> written_;
};
BOOST_DESCRIBE_STRUCT(UIStayClear, (), (box, boxes, gap, maxTop))

/// A second placement of a HUD box for a short canvas (a large interface scale on a small window):
/// while the canvas is shorter than `minCanvasHeight`, `box` takes these anchors, pivot, position and
/// size, and once the canvas is tall enough it gets back the placement content gave it. A box that
/// the player's side offsets move keeps its offsets in both placements. It sits on an object that is
/// always shown, so a box that shows only in the world is placed before it first shows.
class UICompactPlace : public Component {
 public:
  Ref<RectTransform> box;
  float minCanvasHeight = kCompactCanvasHeight;
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0, 0}, sizeDelta{100, 100};

  /// Canvas height, in canvas units, below which the HUD takes its compact layout.
  static constexpr float kCompactCanvasHeight = 560;

  void Awake() override;
  void LateUpdate() override;

 private:
  struct Placement {
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  };
  void Apply(const Placement& p);
  /// Where content placed the box, before any offset.
  Placement wide_{};
  /// Whether the compact placement is applied; unset before the first look.
  int compact_ = -1;
};
BOOST_DESCRIBE_STRUCT(UICompactPlace, (),
                      (box, minCanvasHeight, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta))

/// For a panel that other code shows but that a short canvas has no room for (the welcome offer,
/// whose button stays in the account corner): while the canvas is shorter than `minCanvasHeight`,
/// `panel` is kept hidden, and once there is room it shows again if it was shown meanwhile.
class UIHoldWhenShort : public Component {
 public:
  Ref<GameObject> panel;
  float minCanvasHeight = UICompactPlace::kCompactCanvasHeight;

  void LateUpdate() override;

 private:
  bool held_ = false;
};
BOOST_DESCRIBE_STRUCT(UIHoldWhenShort, (), (panel, minCanvasHeight))

/// For a panel that must lie on others where the HUD has no room (the death panel on a short canvas,
/// over the target's frame): while `panel` is shown, each group of `groups` whose box it overlaps is
/// faded out and takes no pointer; it comes back once the panel hides or no longer lies on it. Where
/// the panel stands clear, nothing changes.
class UICoverWhileShown : public Component {
 public:
  Ref<RectTransform> panel;
  std::vector<Ref<CanvasGroup>> groups;

  void LateUpdate() override;
  void OnDisable() override { GiveAllBack(); }

 private:
  /// The groups this component faded, so that exactly those are given back.
  std::vector<Ref<CanvasGroup>> faded_;
  void Fade(CanvasGroup& group);
  void GiveBack(CanvasGroup& group);
  void GiveAllBack();
};
BOOST_DESCRIBE_STRUCT(UICoverWhileShown, (), (panel, groups))

/// Keeps its object's box inside the screen's safe area, by its anchors.
class SafeArea : public Component {
 public:
  Ref<RectTransform> Panel;
  Rect LastSafeArea{0, 0, 0, 0};

  void Awake() override;
  void Update() override { Refresh(); }
  void Refresh();
};
BOOST_DESCRIBE_STRUCT(SafeArea, (), ())

enum class CloseOption { DoNothing = 0, DeactivateWindow = 1, DestroyWindow = 2 };
BOOST_DESCRIBE_ENUM(CloseOption, DoNothing, DeactivateWindow, DestroyWindow)

/// A grip inside a panel: dragging it moves the panel (its parent) with the pointer, and `OnClose`
/// closes it. The panel hears "OnWindowDrag" and "OnWindowClose" when it has a receiver.
class UIWindow : public Component, public DragHandler {
 public:
  CloseOption onClose = CloseOption::DeactivateWindow;
  Ref<GameObject> window;

  void Awake() override;
  /// The kit hands the first step's delta to the drag step that follows the begin at once, so the
  /// begin only tells the window: moving there too would take the window twice as far as the pointer.
  void OnBeginDrag(const PointerEventData& e) override { Drag(e, false); }
  void OnDrag(const PointerEventData& e) override { Drag(e, true); }
  void OnEndDrag(const PointerEventData& e) override { Drag(e, true); }
  void OnClose();

 private:
  void Drag(const PointerEventData& e, bool move);
};
BOOST_DESCRIBE_STRUCT(UIWindow, (), (onClose, OnClose))

/// Where a box of size (w, h) whose lower-left corner is at `corner` lands to stay on a screen of
/// `screen`: clamped to the right and top edges, and put at 0 when it starts left of or below it.
Vec2 KeptInScreen(Vec2 corner, Vec2 size, Vec2 screen);

/// Moves its object every frame so that its box stays on the canvas.
class UIKeepInScreen : public Component {
 public:
  void LateUpdate() override;
};
BOOST_DESCRIBE_STRUCT(UIKeepInScreen, (), ())

/// "v" and the application's version.
class VersionVisual : public Component {
 public:
  Ref<::ambrel::Text> Text;
  void Start() override;
};
BOOST_DESCRIBE_STRUCT(VersionVisual, (), (Text))

// Panels that exist only on some builds: each acts once, at start, on its build and leaves the panel
// as the scene has it on every other.
class UIDisableOnIOS : public Component {
 public:
  Ref<GameObject> panel;
  void Start() override;
};
BOOST_DESCRIBE_STRUCT(UIDisableOnIOS, (), (panel))

/// Shows its panel on the phone builds (Android and iPhone).
class UIEnablePanelPhone : public Component {
 public:
  Ref<GameObject> panel;
  void Start() override;
};
BOOST_DESCRIBE_STRUCT(UIEnablePanelPhone, (), (panel))

class UIDisablePanelWebGL : public Component {
 public:
  Ref<GameObject> panel;
  void Start() override;
};
BOOST_DESCRIBE_STRUCT(UIDisablePanelWebGL, (), (panel))

class UIDisablePanelWindows : public Component {
 public:
  Ref<GameObject> panel;
  void Start() override;
};
BOOST_DESCRIBE_STRUCT(UIDisablePanelWindows, (), (panel))

class UIEnablePanelWebGL : public Component {
 public:
  Ref<GameObject> panel;
  void Start() override;
};
BOOST_DESCRIBE_STRUCT(UIEnablePanelWebGL, (), (panel))

class UIEnablePanelWindows : public Component {
 public:
  Ref<GameObject> panel;
  void Start() override;
};
BOOST_DESCRIBE_STRUCT(UIEnablePanelWindows, (), (panel))

/// Scene service: whether the desktop build signs in through its store platform (it never does in
/// this client: the desktop signs in through the web flow).
struct DesktopSignIn {
  bool loginWithDesktopStore = false;
};

class UIEnablePanelDesktopSignIn : public Component {
 public:
  Ref<GameObject> panel, panelGoogleSignIn;
  void Start() override;
};
BOOST_DESCRIBE_STRUCT(UIEnablePanelDesktopSignIn, (), (panel, panelGoogleSignIn))

class ContentRegistry;
void RegisterScreenLayout(ContentRegistry& registry);

}  // namespace ambrel
