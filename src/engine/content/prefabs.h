// The scene's way to make objects from content at run time (a row per chat line, a window, a
// tooltip): a controller asks for a template by reference or by the template a field holds, and never
// holds the loader itself. Loading stays the loader's; this only forwards to it.
#pragma once

#include <string_view>

#include "engine/content/document.h"
#include "engine/content/registry.h"

namespace ambrel {

class Scene;
class Transform;
class GameObject;

class Prefabs {
 public:
  /// Both must outlive the scene.
  Prefabs(Scene& scene, ContentDocuments& documents, const ContentRegistry& registry)
      : scene_(scene), documents_(documents), registry_(registry) {}

  /// A new instance under `parent` (a root when null). Throws ContentError for a broken or missing file.
  GameObject& Instantiate(const ContentTemplate& file, Transform* parent = nullptr);
  /// "@windows/kit/confirm".
  GameObject& Instantiate(std::string_view reference, Transform* parent = nullptr);
  /// The template itself, or null when no such file exists.
  const ContentTemplate* Find(std::string_view reference) { return documents_.FindReference(reference); }

 private:
  Scene& scene_;
  ContentDocuments& documents_;
  const ContentRegistry& registry_;
};

}  // namespace ambrel
