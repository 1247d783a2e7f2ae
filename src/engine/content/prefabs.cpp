/*
 * Supplies the scene, documents and registry held by reference to the free Instantiate functions.
 */
#include "engine/content/prefabs.h"

#include "engine/content/instantiate.h"

namespace ambrel {

GameObject& Prefabs::Instantiate(const ContentTemplate& file, Transform* parent) {
  // Qualified because the plain name would find these member overloads and hide the free function.
  return ambrel::Instantiate(scene_, documents_, registry_, file, parent);
}

GameObject& Prefabs::Instantiate(std::string_view reference, Transform* parent) {
  return ambrel::Instantiate(scene_, documents_, registry_, reference, parent);
}

}  // namespace ambrel
