/*
 * Fills the content registry with the UI elements. An object element gets a builder that puts a
 * box, often a panel, and the widget's own component on the object, then hands that component
 * back; a component element works on an object that is already there. The builders keep no state
 * of their own: they look for the box and the panel on the object itself, which is how the Rect
 * and Skin elements reach the ones a builder added.
 */
#include "engine/ui/widgets.h"

#include "engine/content/registry.h"
#include "engine/ui/canvas.h"
#include "engine/ui/cursor.h"
#include "engine/ui/dialogs.h"
#include "engine/ui/drag.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/input_module.h"
#include "engine/ui/layout.h"
#include "engine/ui/pager.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/tabs.h"
#include "engine/ui/text.h"
#include "engine/ui/tooltip.h"
#include "engine/ui/window_frame.h"

namespace ambrel {

namespace {

RectTransform& BoxOf(GameObject& o) {
  auto* r = o.GetComponent<RectTransform>();
  return r ? *r : o.AddComponent<RectTransform>();
}

/// Every widget object has a box; most also show a panel behind them.
template <typename T, bool kPanel = true>
Component& AddWidget(GameObject& o) {
  BoxOf(o);
  if constexpr (kPanel) {
    // The image is added only when the object has none, and before T, so T joins an object that
    // already has its box and panel.
    if (!o.GetComponent<UIImage>()) o.AddComponent<UIImage>();
  }
  // For Panel and Image the panel is the widget itself; without this return the object would get a
  // second UIImage.
  if constexpr (std::is_same_v<T, UIImage>) return *o.GetComponent<UIImage>();
  return o.AddComponent<T>();
}

Component& AddScrollView(GameObject& o) {
  // The returned Mask is dropped on purpose: the element's component must be the ScrollView it is
  // registered with. The call also supplies the box and the panel.
  AddWidget<Mask>(o);
  return o.AddComponent<ScrollView>();
}

}  // namespace

void RegisterWidgets(ContentRegistry& r) {
  r.RegisterObject<WindowFrame>("Window", AddWidget<WindowFrame>);
  r.RegisterObject<UIImage>("Panel", AddWidget<UIImage>);
  r.RegisterObject<UIImage>("Image", AddWidget<UIImage>);
  r.RegisterObject<Text>("Text", AddWidget<Text, false>);
  r.RegisterObject<Button>("Button", AddWidget<Button>);
  r.RegisterObject<Toggle>("Toggle", AddWidget<Toggle>);
  r.RegisterObject<Slider>("Slider", AddWidget<Slider>);
  r.RegisterObject<Dropdown>("Dropdown", AddWidget<Dropdown>);
  r.RegisterObject<InputField>("InputField", AddWidget<InputField>);
  r.RegisterObject<ScrollView>("ScrollView", AddScrollView);
  r.RegisterObject<ScrollBar>("ScrollBar", AddWidget<ScrollBar>);
  r.RegisterObject<Row>("Row", AddWidget<Row, false>);
  r.RegisterObject<Column>("Column", AddWidget<Column, false>);
  r.RegisterObject<Grid>("Grid", AddWidget<Grid, false>);
  r.RegisterObject<Tabs>("Tabs", AddWidget<Tabs, false>);
  r.RegisterObject<UISpriteView>("SpriteView", AddWidget<UISpriteView, false>);
  r.RegisterObject<UICameraImage>("CameraImage", AddWidget<UICameraImage, false>);
  r.RegisterObject<UITextureImage>("TextureImage", AddWidget<UITextureImage, false>);
  r.RegisterObject<Canvas>("Canvas", AddWidget<Canvas, false>);

  // <Rect> sets the box its object already has; <Skin> the panel behind a widget (a window's colour).
  r.RegisterComponent<RectTransform>("Rect", [](GameObject& o) -> Component& { return BoxOf(o); });
  // On a Button this gives back the image its builder made; on a Row, built without a panel, it
  // adds one.
  r.RegisterComponent<UIImage>("Skin", [](GameObject& o) -> Component& {
    auto* image = o.GetComponent<UIImage>();
    return image ? *image : o.AddComponent<UIImage>();
  });
  // From here on no function is passed, so no existing component is looked up as it is for Rect
  // and Skin.
  r.RegisterComponent<CanvasScaler>("CanvasScaler");
  r.RegisterComponent<CanvasGroup>("CanvasGroup");
  r.RegisterComponent<Mask>("Mask");
  r.RegisterComponent<LayoutElement>("LayoutElement");
  r.RegisterComponent<ToggleGroup>("ToggleGroup");
  r.RegisterComponent<Draggable>("Draggable");
  r.RegisterComponent<DropTarget>("DropTarget");
  r.RegisterComponent<CustomCursor>("CustomCursor");
  r.RegisterComponent<UIInputModule>("UIInputModule");
  r.RegisterComponent<WindowTitleBar>("WindowTitleBar");
  r.RegisterComponent<Tooltip>("Tooltip");
  r.RegisterComponent<Pager>("Pager");
  r.RegisterComponent<ConfirmDialog>("ConfirmDialog");
  r.RegisterComponent<AmountDialog>("AmountDialog");
}

}  // namespace ambrel
