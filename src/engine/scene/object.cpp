/*
 * Keeps the transform tree and the state that flows down it: world matrices, active flags and
 * shown flags. Moving a transform only marks its subtree dirty, and a matrix is rebuilt when next
 * read, pulling its ancestors up to date first. The two flags are instead pushed down at once,
 * each object combining its parent's result with its own setting. Components are owned by their
 * object and registered with the scene when attached.
 */
#include "engine/scene/object.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/scene/component.h"
#include "engine/scene/scene.h"

namespace ambrel {

namespace {

// fmod keeps the sign of its input, so -450 gives -90 and then 270.
float Wrap360(float degrees) {
  float d = std::fmod(degrees, 360.f);
  if (d < 0) d += 360.f;
  // Rounding can leave 360 itself after the wrap.
  return d >= 360.f ? 0.f : d;
}

// Euler angles compose as yaw, then pitch, then roll (R = Ry * Rx * Rz), so a pure yaw reads back
// as a yaw and never as the equivalent pitch-and-roll.
Quat FromEuler(Vec3 degrees) {
  Vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, Vec3{0, 1, 0}) * glm::angleAxis(r.x, Vec3{1, 0, 0}) *
         glm::angleAxis(r.z, Vec3{0, 0, 1});
}

// Reads the angles back from the matrix of Ry * Rx * Rz, where row 1, column 2 holds minus the
// sine of the pitch.
Vec3 ToEuler(Quat q) {
  glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  auto R = [&](int row, int col) { return m[col][row]; };  // glm is column-major
  // Rounding can push the sine just past 1, for which asin would return NaN.
  float sx = std::clamp(-R(1, 2), -1.f, 1.f);
  float x = std::asin(sx);
  float y, z;
  if (std::abs(sx) < 0.9999f) {
    y = std::atan2(R(0, 2), R(2, 2));
    z = std::atan2(R(1, 0), R(1, 1));
  } else {
    // Looking straight up or down, yaw and roll turn about the same axis and only their
    // combination is known. Roll is set to 0 and yaw takes all of it: pitch 90, yaw 90, roll 30
    // reads back as 90, 60, 0.
    y = std::atan2(-R(2, 0), R(0, 0));
    z = 0;
  }
  Vec3 d = glm::degrees(Vec3{x, y, z});
  return {Wrap360(d.x), Wrap360(d.y), Wrap360(d.z)};
}

}  // namespace

void Transform::SetParent(Transform* parent) {
  if (parent == parent_ || parent == this) return;
  for (Transform* p = parent; p; p = p->parent_) {
    if (p == this) return;  // would make a cycle
  }
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // Counts real changes of parent only; the early returns above leave it alone.
  ++owner_.scene_.hierarchyVersion_;
  MarkDirty();
  // A root counts as having a shown and active parent. The shown flags are settled first, so they
  // are already right when the scene hears of an activation change.
  owner_.UpdateShownInHierarchy(!parent_ || parent_->owner_.shownInHierarchy());
  owner_.UpdateActiveInHierarchy(!parent_ || parent_->owner_.activeInHierarchy());
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& c = parent_->children_;
  std::erase(c, this);
  // The size is taken after the removal, so the index is the final place: with three children, 5
  // becomes 2, the last.
  index = std::clamp(index, 0, static_cast<int>(c.size()));
  c.insert(c.begin() + index, this);
}

void Transform::SetLocalPosition(Vec3 p) {
  // Setting an equal value must not raise the version, or caches that watch it would rebuild for
  // nothing.
  if (p == localPosition_) return;
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(Quat q) {
  if (q == localRotation_) return;
  localRotation_ = q;
  MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
  if (s == localScale_) return;
  localScale_ = s;
  MarkDirty();
}

Vec3 Transform::position() const { return Vec3(localToWorld()[3]); }

void Transform::SetPosition(Vec3 world) {
  SetLocalPosition(parent_ ? Vec3(parent_->worldToLocal() * Vec4(world, 1)) : world);
}

// Built from the rotations alone, so scale anywhere above does not affect it.
Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(Quat world) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

Vec3 Transform::eulerAngles() const { return ToEuler(rotation()); }
void Transform::SetEulerAngles(Vec3 degrees) { SetRotation(FromEuler(degrees)); }
Vec3 Transform::localEulerAngles() const { return ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(FromEuler(degrees)); }

const Mat4& Transform::localToWorld() const {
  if (dirty_) {
    // Translation * rotation * scale, built directly: the rotation's columns scaled, the position last.
    Mat4 local = glm::mat4_cast(localRotation_);
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = Vec4(localPosition_, 1);
    // The parent's call refreshes its own matrix first, so one read cleans the whole chain of
    // dirty ancestors.
    world_ = parent_ ? parent_->localToWorld() * local : local;
    dirty_ = false;
  }
  return world_;
}

Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }
Vec3 Transform::TransformPoint(Vec3 local) const { return Vec3(localToWorld() * Vec4(local, 1)); }
Vec3 Transform::InverseTransformPoint(Vec3 world) const { return Vec3(worldToLocal() * Vec4(world, 1)); }

// An empty path returns this transform itself.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    const Transform* next = nullptr;
    // Takes the first living child of that name and never backtracks: with two children called
    // "Panel", "Panel/Cells" looks only in the first.
    for (Transform* c : at->children_) {
      if (!c->owner_.destroyed() && c->owner_.name() == part) {
        next = c;
        break;
      }
    }
    at = next;
  }
  return const_cast<Transform*>(at);
}

uint64_t Transform::version() const {
  localToWorld();
  return version_;
}

// Does not stop at children that are already dirty, because their versions must count this change
// too.
void Transform::MarkDirty() {
  ++version_;
  dirty_ = true;
  // A figure's parts lie apart on the heap: ask for all of them before marking the first.
  for (Transform* c : children_) __builtin_prefetch(&c->version_, 1);
  for (Transform* c : children_) c->MarkDirty();
}

GameObject::GameObject(Scene& scene, std::string name, uint64_t creationIndex)
    : scene_(scene), transform_(*this), name_(std::move(name)), creationIndex_(creationIndex) {}

// Defined here, where Component is a complete type, as destroying the owned components requires.
GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (active == activeSelf_ || destroyed_) return;
  activeSelf_ = active;
  Transform* p = transform_.parent();
  UpdateActiveInHierarchy(!p || p->gameObject().activeInHierarchy());
}

void GameObject::SetShown(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  Transform* p = transform_.parent();
  UpdateShownInHierarchy(!p || p->gameObject().shownInHierarchy());
}

void GameObject::UpdateShownInHierarchy(bool parentShown) {
  const bool now = parentShown && shown_;
  // Nothing below can change when this result did not, so the walk ends here.
  if (now == shownInHierarchy_) return;
  shownInHierarchy_ = now;
  for (Transform* c : transform_.children()) c->gameObject().UpdateShownInHierarchy(now);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // The flag is set before the scene is told, and children follow afterwards, so parents change
  // before their descendants.
  scene_.ActivationChanged(*this);
  for (Transform* c : transform_.children()) c->gameObject().UpdateActiveInHierarchy(now);
}

Component& GameObject::Attach(std::unique_ptr<Component> c) {
  Component& ref = *c;
  // Must precede Register: the component reaches its scene through object_.
  ref.object_ = this;
  components_.push_back(std::move(c));
  scene_.Register(ref);
  return ref;
}

int GameObject::SendMessageAny(std::string_view message, const void* arg, std::type_index argType) {
  int received = 0;
  // A receiver may add components; walk by index over those present now.
  const size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component& c = *components_[i];
    // Checked at each turn, so a component destroyed by an earlier receiver is skipped.
    if (!c.destroyed()) received += MessageReceivers::Dispatch(c, message, arg, argType);
  }
  return received;
}

}  // namespace ambrel
