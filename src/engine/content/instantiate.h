// Makes scene objects from content trees (object templates and windows). Every field and reference
// is set before any Awake runs; a failure leaves nothing behind in the scene. Never lays anything out
// and knows no widget: widgets come in as registered element types.
//
// An element is one of
//   <Object name="..">            a plain object;
//   a registered object element   (<Column>, <Window>...) an object carrying its component;
//   a registered component        (<UIBank panel="Panel"/>) a component of the enclosing object.
// An object takes the attributes name, active, shown, layer (0-31), position ("x,y" or "x,y,z"),
// rotation (degrees, "z" or "x,y,z") and scale ("x,y" or "x,y,z"); the rest go to its component.
// Object references are paths from the root of the template that holds them ("Panel/Cells", "." for
// the root); methods ("UIBank.ArrowLeft") bind to the nearest such component up the tree.
#pragma once

#include <string_view>

#include "engine/content/document.h"
#include "engine/content/registry.h"
#include "engine/scene/scene.h"

namespace ambrel {

/// The root of a new instance of `file` under `parent` (a root object when null). Throws ContentError.
GameObject& Instantiate(Scene& scene, ContentDocuments& documents, const ContentRegistry& registry,
                        const ContentTemplate& file, Transform* parent = nullptr);
/// The same for a reference such as "@windows/bank".
GameObject& Instantiate(Scene& scene, ContentDocuments& documents, const ContentRegistry& registry,
                        std::string_view reference, Transform* parent = nullptr);

}  // namespace ambrel
