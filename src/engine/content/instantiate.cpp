/*
 * Builds scene objects from an expanded content tree. Builder walks it depth first, creating each
 * object, adding its component and setting fields from attributes. References that must wait
 * gather in `later` and are resolved once the whole tree exists, since a path may name an object
 * made after the one that refers to it. All of this runs inside Scene::Construct, and an exception
 * on the way destroys the outermost object, under which all the others were made.
 */
#include "engine/content/instantiate.h"

#include <fmt/format.h>

#include "engine/content/bind.h"
#include "engine/content/error.h"

namespace ambrel {
namespace {

constexpr std::string_view kObject = "Object";
constexpr int kMaxLayer = 31;

// For layer="40" the message reads: bad value "40" (expected a layer from 0 to 31) for 'layer'.
ContentError BadValue(const ContentAttribute& a, std::string_view expected) {
  return ContentError(a.site.file, a.site.line, a.name,
                      fmt::format("bad value \"{}\" (expected {}) for", a.value, expected));
}

/// "x,y" or "x,y,z"; a missing z is `z`.
bool ParseVector(std::string_view text, float z, Vec3& out) {
  // The three-number form is tried first, so a written z wins over the default. Position passes 0
  // and scale passes 1: scale="2,3" becomes 2,3,1, leaving depth unscaled.
  if (ContentTraits<Vec3>::Parse(text, out)) return true;
  Vec2 flat;
  if (!ContentTraits<Vec2>::Parse(text, flat)) return false;
  out = {flat.x, flat.y, z};
  return true;
}

/// Applies one of the object's own attributes; false when the name is not one of them.
bool SetObjectAttribute(GameObject& object, const ContentAttribute& a) {
  Transform& t = object.transform();
  bool flag;
  int number;
  float angle;
  Vec3 v;
  // Still reported as handled, or a plain Object would reject its own name.
  if (a.name == "name") return true;  // given at creation
  if (a.name == "active" || a.name == "shown") {
    if (!ContentTraits<bool>::Parse(a.value, flag)) throw BadValue(a, ContentTraits<bool>::Expected());
    a.name == "active" ? object.SetActive(flag) : object.SetShown(flag);
  } else if (a.name == "layer") {
    // The parse comes first, so `number` isn't read unless it was set.
    if (!ContentTraits<int>::Parse(a.value, number) || number < 0 || number > kMaxLayer) {
      throw BadValue(a, "a layer from 0 to 31");
    }
    object.SetLayer(number);
  } else if (a.name == "position") {
    if (!ParseVector(a.value, 0, v)) throw BadValue(a, "x,y or x,y,z");
    t.SetLocalPosition(v);
  } else if (a.name == "rotation") {
    // A single number turns about z: "90" becomes 0,0,90.
    if (ContentTraits<float>::Parse(a.value, angle)) {
      v = {0, 0, angle};
    } else if (!ContentTraits<Vec3>::Parse(a.value, v)) {
      throw BadValue(a, "degrees as z or x,y,z");
    }
    t.SetLocalEulerAngles(v);
  } else if (a.name == "scale") {
    if (!ParseVector(a.value, 1, v)) throw BadValue(a, "x,y or x,y,z");
    t.SetLocalScale(v);
  } else {
    return false;
  }
  return true;
}

// State for one build. `later` collects from the whole tree; `first` is the outermost object, kept
// so that a failed build can be undone.
struct Builder {
  Scene& scene;
  ContentDocuments& documents;
  const ContentRegistry& registry;
  std::vector<PendingReference> later;
  GameObject* first = nullptr;

  GameObject& Object(const ContentNode& node, Transform* parent, GameObject* templateRoot) {
    // Checked before anything is created, so an unknown type adds no object of its own.
    const ElementType* type = ObjectType(node);
    GameObject& object = scene.CreateObject(std::string(node.Name()), parent);
    if (!first) first = &object;
    // A node with a templateFile is the root of its own template and becomes the start of paths
    // for everything below it; other nodes pass on the root they were given. In a window holding
    // an item cell template, "Icon" inside the cell is looked up from the cell, not from the
    // window.
    GameObject& root = templateRoot && node.templateFile.empty() ? *templateRoot : object;
    auto context = Context(object, root);
    Component* main = type ? &type->addComponent(object) : nullptr;
    for (const ContentAttribute& a : node.attributes) {
      // The object's own attributes take precedence, so a component field called "scale" or
      // "layer" can't be set from here.
      if (SetObjectAttribute(object, a)) continue;
      if (!main) throw ContentError(a.site.file, a.site.line, a.name, "Object has no attribute");
      SetField(*type->binding, type->element, type->bound(*main), a.name, a.value, a.site, later, context);
    }
    std::vector<const ContentNode*> children;
    if (main) {
      // BindLists takes the child elements that fill the component's lists; those it returns are
      // built as components or child objects below.
      children = BindLists(*type->binding, type->bound(*main), node.children, later, context);
    } else {
      for (const ContentNode& child : node.children) children.push_back(&child);
    }
    for (const ContentNode* each : children) {
      const ContentNode& child = *each;
      const ElementType* childType = registry.Find(child.type);
      // Other children, unknown types included, go to Object, which raises the error for them.
      if (childType && childType->kind == ContentKind::kComponent) {
        AddComponent(*childType, child, object, context);
      } else {
        Object(child, &object.transform(), &root);
      }
    }
    return object;
  }

  // Null means a plain Object without a component, so an unknown type must throw instead.
  // Components reach this point only as the root of a tree, because Object handles nested ones
  // itself.
  const ElementType* ObjectType(const ContentNode& node) const {
    if (node.type == kObject) return nullptr;
    const ElementType* type = registry.Find(node.type);
    if (type && type->kind == ContentKind::kObject) return type;
    if (type && type->kind == ContentKind::kComponent) {
      throw ContentError(node.site.file, node.site.line, node.type,
                         "a component must stand inside an object:");
    }
    throw ContentError(node.site.file, node.site.line, node.type, "unknown element type");
  }

  void AddComponent(const ElementType& type, const ContentNode& node, GameObject& object,
                    const std::shared_ptr<const ResolveContext>& context) {
    BindElement(*type.binding, type.element, type.bound(type.addComponent(object)), node, later, context);
  }

  // Makes the lookups that fields of one object use, shared by all its components. Some of them
  // capture this Builder, so they must not be called once the build is over.
  std::shared_ptr<const ResolveContext> Context(GameObject& object, GameObject& root) {
    auto context = std::make_shared<ResolveContext>();
    context->registry = &registry;
    if (registry.definitions()) {
      context->definition = [find = registry.definitions()](std::string_view name) {
        return const_cast<Definition*>(find(name));  // handed out as const fields only
      };
    }
    context->contentTemplate = [this](std::string_view reference) {
      return documents.FindReference(reference);
    };
    context->object = [root = Ref<GameObject>(&root)](std::string_view path) -> GameObject* {
      if (!root) return nullptr;
      if (path == ".") return root.get();
      Transform* found = root->transform().Find(path);
      return found ? &found->gameObject() : nullptr;
    };
    // Works in two steps: the call finds the nearest component of the type, starting at the object
    // itself, and the function it returns fetches the bound pointer later. The walk doesn't stop
    // at the template's root, so a button can reach a component on the object it was instantiated
    // under. An empty function means none was found.
    context->component = [this,
                          at = Ref<GameObject>(&object)](std::type_index type) -> std::function<void*()> {
      const ElementType* element = registry.FindType(type);
      if (!element || !element->find || !at) return nullptr;
      for (Transform* t = &at->transform(); t; t = t->parent()) {
        Component* found = element->find(t->gameObject());
        if (!found) continue;
        return [component = Ref<Component>(found), bound = element->bound]() -> void* {
          // Checked at each call, since the component may be gone by then.
          return component ? bound(*component) : nullptr;
        };
      }
      return nullptr;
    };
    return context;
  }
};

}  // namespace

GameObject& Instantiate(Scene& scene, ContentDocuments& documents, const ContentRegistry& registry,
                        const ContentTemplate& file, Transform* parent) {
  GameObject* made = scene.Construct([&]() -> GameObject* {
    Builder builder{scene, documents, registry, {}, nullptr};
    try {
      GameObject& root = builder.Object(file.root, parent, nullptr);
      // Inside the try, so a reference that can't be resolved also removes the finished tree.
      ResolvePending(builder.later);
      return &root;
    } catch (...) {
      // Destroyed before the build ends, so no half-made component ever wakes.
      if (builder.first) scene.Destroy(*builder.first);
      throw;
    }
  });
  return *made;
}

GameObject& Instantiate(Scene& scene, ContentDocuments& documents, const ContentRegistry& registry,
                        std::string_view reference, Transform* parent) {
  const ContentTemplate* file = documents.FindReference(reference);
  if (!file) throw ContentError(std::string(reference), 0, std::string(reference), "no such template");
  return Instantiate(scene, documents, registry, *file, parent);
}

}  // namespace ambrel
