// Makes the widgets available to content: the element names windows are written with (<Window>,
// <Column>, <Button>...) and the components that stand inside them (<Rect>, <CanvasGroup>...).
// Called once at start-up; never at run time.
#pragma once

namespace ambrel {

class ContentRegistry;

/// Object elements: Window, Panel, Image, Text, Button, Toggle, Slider, Dropdown, InputField,
/// ScrollView, Row, Column, Grid, Tabs, SpriteView and Canvas. Component elements: Rect (the
/// object's box), CanvasScaler, CanvasGroup, Mask, LayoutElement, ToggleGroup, Draggable,
/// DropTarget, CustomCursor and UIInputModule.
void RegisterWidgets(ContentRegistry& registry);

}  // namespace ambrel
