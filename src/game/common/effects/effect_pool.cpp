/*
 * Shows short-lived effects by reusing finished copies and ends them again. A request finds its
 * template, takes a waiting copy from the list under the template's root name, or instantiates
 * one; when the effect is over, a component on the copy calls AnimationPooler, which hands it to
 * Return. The name is the only link between a copy and its list, so it must stay the same while
 * the copy lives. The other components time, fade, shrink or move their own object.
 */
#include "game/common/effects/effect_pool.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/content/document.h"
#include "engine/content/error.h"
#include "engine/content/prefabs.h"
#include "engine/scene/scene.h"

namespace ambrel {

// --- The pool.

GameObject* EffectPool::TakeHead(const std::string& name, Vec3 position) {
  // Uses find rather than indexing, so a request for an unknown name creates no empty list.
  auto it = poolDictionary.find(name);
  if (it == poolDictionary.end()) return nullptr;
  std::deque<Entry>& list = it->second;
  // A copy destroyed some other way (with its parent, say) reads as null and is passed over.
  while (!list.empty()) {
    GameObject* object = list.front().object.get();
    list.pop_front();
    if (!object) continue;
    // Moved before it is activated, so whatever runs in OnEnable already sees the new position.
    object->transform().SetPosition(position);
    object->SetActive(true);
    return object;
  }
  return nullptr;
}

const ContentTemplate* EffectPool::FindTemplate(std::string_view templateReference,
                                                bool warnIfMissing) const {
  if (templateReference.empty()) return nullptr;
  Prefabs* prefabs = scene_.Find<Prefabs>();
  if (!prefabs) return nullptr;
  const ContentTemplate* file = nullptr;
  try {
    file = prefabs->Find(templateReference);
  } catch (const ContentError& e) {
    // A content error ends here as a log line and a null result: a broken effect does not
    // interrupt its caller.
    spdlog::warn("effect '{}' cannot be shown: {}", templateReference, e.what());
    return nullptr;
  }
  if (!file && warnIfMissing) spdlog::warn("no effect template '{}'", templateReference);
  return file;
}

GameObject* EffectPool::InstantiateOrEnable(std::string_view templateReference, Vec3 position) {
  const ContentTemplate* file = FindTemplate(templateReference, true);
  return file ? InstantiateOrEnable(*file, position) : nullptr;
}

GameObject* EffectPool::ShowPooled(std::string_view templateReference, Vec3 position) {
  const ContentTemplate* file = FindTemplate(templateReference, false);
  if (!file) return nullptr;
  const auto& parts = file->root.children;
  // Only direct children of the template's root node count; a pooler on a nested object does not
  // make the effect pooled.
  const bool pooled = std::any_of(parts.begin(), parts.end(),
                                  [](const ContentNode& c) { return c.type == "AnimationPooler"; });
  return pooled ? InstantiateOrEnable(*file, position) : nullptr;
}

GameObject* EffectPool::InstantiateOrEnable(const ContentTemplate& file, Vec3 position) {
  const std::string name(file.root.Name());
  if (GameObject* reused = TakeHead(name, position)) return reused;
  Prefabs* prefabs = scene_.Find<Prefabs>();
  if (!prefabs) return nullptr;
  GameObject* made = nullptr;
  try {
    made = &prefabs->Instantiate(file);
  } catch (const ContentError& e) {
    spdlog::warn("effect '{}' cannot be made: {}", file.file, e.what());
    return nullptr;
  }
  // Return files the copy under its object name and TakeHead searches by the template's root name,
  // so the two must match.
  made->SetName(name);
  made->transform().SetPosition(position);
  made->transform().SetRotation(Quat(1, 0, 0, 0));
  return made;
}

void EffectPool::Return(GameObject& object) {
  object.SetActive(false);
  const double now = scene_.time().realtimeSinceStartup();
  std::deque<Entry>& list = poolDictionary[object.name()];
  // Returned twice without being taken in between, it is still one entry: the later return counts.
  list.erase(
      std::remove_if(list.begin(), list.end(), [&](const Entry& e) { return e.object.get() == &object; }),
      list.end());
  // The front is where TakeHead looks, so the copies in steady use keep circulating while surplus
  // ones age towards the back and fall to the sweep.
  list.push_front(Entry{&object, now});
}

void EffectPool::RemoveToMuchTimeGobCache() {
  const double now = scene_.time().realtimeSinceStartup();
  for (auto& [name, list] : poolDictionary) {
    std::deque<Entry> kept;
    for (Entry& entry : list) {
      GameObject* object = entry.object.get();
      if (!object) continue;
      // A copy returned at 100 is kept by a sweep at 160, since 160 is not below 160, and
      // destroyed by one at 161.
      if (entry.returnedAt + kIdleSeconds < now) {
        scene_.Destroy(*object);
      } else {
        kept.push_back(std::move(entry));
      }
    }
    list = std::move(kept);
  }
}

std::string SharedTemplateNames(ContentDocuments& documents, std::string_view folder) {
  namespace fs = std::filesystem;
  const fs::path root = documents.paths().Full(folder);
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return {};
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root, ec)) {
    if (entry.is_regular_file() && entry.path().extension() == ".xml")
      files.push_back(fs::relative(entry.path(), documents.paths().root).generic_string());
  }
  // Directory iteration has no fixed order; sorting makes the report the same from run to run.
  std::sort(files.begin(), files.end());
  std::map<std::string, std::vector<std::string>> byName;
  for (const std::string& file : files) byName[std::string(documents.Load(file).root.Name())].push_back(file);
  std::string out;
  for (const auto& [name, holders] : byName) {
    if (holders.size() < 2) continue;
    out += "templates share the name '" + name + "':";
    for (const std::string& file : holders) out += " " + file;
    out += "\n";
  }
  return out;
}

// --- Components on pooled copies.

void AnimationPooler::Start() { scene().Get<EffectPool>().EnsureList(gameObject().name()); }

void AnimationPooler::DestroyAnim() {
  // An object already destroyed must not enter the pool, where it could be handed out again.
  if (gameObject().destroyed()) return;
  scene().Get<EffectPool>().Return(gameObject());
}

// These three destroy the object even if it carries a pooler. DisableGob only hides it, which is
// what lets AnimationStart show it again.
void AnimationDestroy::DestroyAnim() { scene().Destroy(gameObject()); }
void AnimationOnCase::DestroyEndAnim() { scene().Destroy(gameObject()); }
void AnimationRemoveGob::RemoveGob() { scene().Destroy(gameObject()); }
void AnimationDisableGob::DisableGob() { gameObject().SetActive(false); }

void AnimationDisableGob::AnimationStart() {
  gameObject().SetActive(true);
  // An animator set in the field wins over the object's own; with neither, the object is just
  // shown.
  Animator* shown = animator ? animator.get() : GetComponent<Animator>();
  if (shown) shown->SetTrigger("start");
}

// --- TemporaryGob.

uint8_t TemporaryGob::FadeAlpha(int step) {
  // Step 1 gives 229 (229.5 truncated), step 5 gives 127 and step 10 gives 0. The clamp keeps
  // rounding from pushing the value outside a byte before the cast.
  const float share = 1.f - 0.1f * static_cast<float>(step);
  return static_cast<uint8_t>(std::clamp(share * 255.f, 0.f, 255.f));
}

void TemporaryGob::Start() {
  if (!sprite) sprite = GetComponent<SpriteRenderer>();
}

void TemporaryGob::OnEnable() {
  // Activation may come before the first frame; the sprite is looked up here too for that case.
  if (!sprite) sprite = GetComponent<SpriteRenderer>();
  // Fade waits for timer minus 1 second, so shorter timers skip it. This runs on each activation,
  // which is what restarts both routines for a reused copy.
  if (fade && timer > 1) {
    // A copy back from the pool faded out last time: it shows again at full strength.
    if (sprite) sprite->color = Color32{255, 255, 255, 255};
    StartRoutine(Fade());
  }
  StartRoutine(Remove());
}

Routine TemporaryGob::Fade() {
  co_await Seconds(timer - 1.0);
  for (int i = 1; i <= kFadeSteps; ++i) {
    if (sprite) sprite->color = Color32{255, 255, 255, FadeAlpha(i)};
    // No wait follows the last step: with a timer of 3 the steps fall at about 2.0, 2.1 and so on
    // to 2.9, ahead of the removal at 3.
    if (i < kFadeSteps) co_await Seconds(kFadeStepSeconds);
  }
}

Routine TemporaryGob::Remove() {
  // A negative, NaN or infinite timer counts as 0, so the object is removed without a timed wait
  // instead of staying forever.
  co_await Seconds(std::isfinite(timer) ? std::max(0.f, timer) : 0.f);
  if (AnimationPooler* pooler = GetComponent<AnimationPooler>()) {
    pooler->DestroyAnim();
  } else {
    scene().Destroy(gameObject());
  }
}

// --- TextMeshScaleSize.

void TextMeshScaleSize::Start() {
  const Vec3 scale = transform().localScale();
  // A scale of 2 over 0.5 seconds gives a rate of 2 per second. A starting scale below 1 gives a
  // negative rate, so the object grows to 1 instead. A duration of 0 or less would spoil the
  // division and gets rate 0.
  perSecond = duration > 0 ? (scale.x - 1.f) / duration : 0.f;
  startTime = scene().time().time + delay;
}

void TextMeshScaleSize::Update() {
  const double now = scene().time().time;
  if (now < startTime || now > startTime + duration) return;
  const float step = perSecond * scene().time().deltaTime;
  const Vec3 scale = transform().localScale();
  // Both axes shrink by the step derived from x, and z is set to 1.
  transform().SetLocalScale(Vec3(scale.x - step, scale.y - step, 1));
}

// --- ProjectileGeneric.

Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep) {
  const Vec2 delta = to - from;
  const float distance = glm::length(delta);
  // Written as a negation so that a NaN distance also returns the target. The zero test matters
  // for a negative maxStep, where the division below would otherwise be by 0. From (0, 0) to (3,
  // 4) with maxStep 1, the distance is 5 and the result (0.6, 0.8).
  if (!(distance > maxStep) || distance == 0) return to;
  return from + delta / distance * maxStep;
}

void ProjectileGeneric::FixedUpdate() {
  const Vec3 at = transform().position();
  const Vec2 next = MoveTowards(Vec2(at), goal, speed * scene().time().fixedDeltaTime);
  transform().SetPosition(Vec3(next, 0));
  // Tested on the position just set, so arrival ends the flight in the same fixed step. Until then
  // the projectile moves speed times the fixed step: 0.2 units for speed 10 and a step of 0.02.
  if (glm::distance(next, goal) >= kArrival) return;
  AnimationPooler* pooler = animationPooler ? animationPooler.get() : GetComponent<AnimationPooler>();
  if (pooler) {
    pooler->DestroyAnim();
  } else {
    scene().Destroy(gameObject());
  }
}

}  // namespace ambrel
