// Scene objects and their transforms: the tree that every component hangs on.
// Objects are created and destroyed only through their Scene, which owns them; hold a Ref, never a
// raw pointer across frames. Nothing here knows about drawing, the network or the game.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/math.h"
#include "engine/scene/ref.h"

namespace ambrel {

class Component;
class GameObject;
class Scene;

using Quat = glm::quat;

/// Position, rotation and scale relative to the parent; world values are derived and cached.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  /// Re-parents, keeping the local values (not the world position). Null makes it a root.
  void SetParent(Transform* parent);
  int siblingIndex() const;
  void SetSiblingIndex(int index);

  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  Quat localRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q);
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);

  Vec3 position() const;
  void SetPosition(Vec3 world);
  Quat rotation() const;
  void SetRotation(Quat world);
  /// Euler angles in degrees (x, y, z), read back in [0, 360). A yaw (y) of 180 mirrors horizontally.
  Vec3 eulerAngles() const;
  void SetEulerAngles(Vec3 degrees);
  Vec3 localEulerAngles() const;
  void SetLocalEulerAngles(Vec3 degrees);

  const Mat4& localToWorld() const;
  Mat4 worldToLocal() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  /// The descendant at a slash-separated path of names ("Panel/Cells"), or null.
  Transform* Find(std::string_view path) const;
  /// Counts changes to the world matrix, so caches (static layers, layouts) know when to rebuild.
  uint64_t version() const;

 private:
  friend class Scene;
  void MarkDirty();

  GameObject& owner_;
  // What marking a moved subtree and drawing read come first, in the object's first cache lines.
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable bool dirty_ = true;
  mutable uint64_t version_ = 0;
  mutable Mat4 world_{1};
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
};

class GameObject : public Tracked {
 public:
  GameObject(Scene& scene, std::string name, uint64_t creationIndex);
  ~GameObject() override;

  Scene& scene() const { return scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  /// Order of creation in the scene: breaks every tie deterministically.
  uint64_t creationIndex() const { return creationIndex_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activating runs OnEnable on the now active components, deactivating OnDisable and ends their
  /// routines. Does nothing when the value is unchanged.
  void SetActive(bool active);

  /// Hidden objects keep running but are not drawn, nor is anything below them.
  bool shown() const { return shown_; }
  void SetShown(bool shown);
  /// Whether it and every object above it are shown.
  bool shownInHierarchy() const { return shownInHierarchy_; }

  /// Object layer 0 to 31, matched against a camera's culling mask.
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer < 0 || layer > 31 ? 0 : layer; }

  bool destroyed() const { return destroyed_; }

  template <typename T, typename... Args>
  T& AddComponent(Args&&... args);
  /// The first component of type T (or derived) on this object, or null.
  template <typename T>
  T* GetComponent() const;
  template <typename T>
  std::vector<T*> GetComponents() const;
  /// Searches this object and then its descendants, depth first; inactive ones only if asked.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  /// Searches this object and then its ancestors.
  template <typename T>
  T* GetComponentInParent(bool includeInactive = false) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Calls the method called `message` that takes one argument of the argument's type on each
  /// component that has one; no receiver is fine. Returns how many received it.
  template <typename Arg>
  int SendMessage(std::string_view message, const Arg& arg);
  int SendMessageAny(std::string_view message, const void* arg, std::type_index argType);

 private:
  friend class Scene;
  friend class Transform;
  Component& Attach(std::unique_ptr<Component> c);
  void UpdateActiveInHierarchy(bool parentActive);
  void UpdateShownInHierarchy(bool parentShown);

  Scene& scene_;
  // What drawing reads of every object each frame sits beside the transform, in the same cache lines.
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool shown_ = true;
  bool shownInHierarchy_ = true;
  bool destroyed_ = false;
  bool freeing_ = false;
  int layer_ = 0;
  Transform transform_;
  std::string name_;
  uint64_t creationIndex_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace ambrel
