// Makes the widgets available to content: the element names windows are written with (<Window>,
// <Column>, <Button>...) and the components that stand inside them (<Rect>, <CanvasGroup>...).
// Called once at start-up; never at run time.
#pragma once

namespace ambrel {

class ContentRegistry;

/// Object elements: Window, Panel, Image, Text, Button, Toggle, Slider, Dropdown, InputField,
/// ScrollView, ScrollBar, Row, Column, Grid, Tabs, SpriteView and Canvas. Component elements: Rect
/// (the object's box), Skin (the panel behind the object's widget), CanvasScaler, CanvasGroup, Mask,
/// LayoutElement, ToggleGroup, Draggable, DropTarget, CustomCursor, UIInputModule, WindowTitleBar, Tooltip,
/// Pager, ConfirmDialog and AmountDialog.
void RegisterWidgets(ContentRegistry& registry);

}  // namespace ambrel
