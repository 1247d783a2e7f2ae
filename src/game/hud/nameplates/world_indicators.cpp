/*
 * Components that keep name plates, bars, marks and order markers in step with the entities they
 * belong to. Plates, bars and monster marks look up their entity among their parents in Start;
 * their per-frame work then compares live values with cached ones, so text, sprites and scales are
 * mostly rewritten only on a change. The local player comes from the scene's Players service, and
 * several components wait while there is none. Order markers instead remove themselves once their
 * order is over, and the last component switches the camera between login view and world.
 */
#include "game/hud/nameplates/world_indicators.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/content/registry.h"
#include "engine/scene/scene.h"
#include "engine/ui/screen.h"
#include "game/hud/common/show.h"
#include "game/hud/login/startup_settings.h"
#include "game/hud/nameplates/name_plate_text.h"
#include "game/model/entity/monster.h"
#include "game/player/player.h"
#include "game/world/camera_mmo.h"

namespace ambrel {

namespace {

constexpr std::string_view kIdle = "IDLE";
constexpr std::string_view kDead = "DEAD";
/// The achievement whose level makes a VIP's plate the super colour, and that level.
constexpr uint16_t kVipAchievement = 11;
constexpr uint8_t kSuperVipLevel = 8;
constexpr uint8_t kVip = 1;
/// The battle royal's zone bit.
constexpr int32_t kBattleRoyalZone = 131072;

Player* Local(Scene& scene) { return scene.Get<Players>().localPlayer.get(); }

// The kind check is what makes the static_cast valid; null and other kinds come back as null.
Player* AsPlayer(Entity* e) {
  return e && e->kind() == EntityKind::Player ? static_cast<Player*>(e) : nullptr;
}

// A missing achievement counts as level 0, which is below any threshold a caller tests.
uint8_t AchievementLevel(const Player& p, uint16_t number) {
  for (const Achievement& a : p.achievementList) {
    if (a.achivementNb == number) return a.level;
  }
  return 0;
}

// Only x carries the fill, so a bar at 45 percent gets x scale 0.45; y is kept and z is set to 1.
void SetFill(const Ref<GameObject>& fill, float fraction) {
  if (!fill) return;
  const Vec3 s = fill->transform().localScale();
  fill->transform().SetLocalScale({fraction, s.y, 1});
}

}  // namespace

// --- Name plate

void UIInGameName::Start() {
  entity_ = gameObject().GetComponentInParent<Entity>(true);
  notActive_ = !entity_;
  if (!text) text = GetComponent<TextRenderer>();
  if (notActive_) SetEnabled(false);
}

void UIInGameName::LateUpdate() {
  Player* local = Local(scene());
  Entity* e = entity_.get();
  // Out of view nothing is updated and the caches stay old, so the first frame back in view picks
  // up every difference at once.
  if (!local || !e || !text || !e->isInCameraView) return;
  Player* player = AsPlayer(e);
  if (player) {
    if (e->state() != kIdle) {
      transform().SetLocalPosition(positionNormal);
    } else if (sidePos) {
      Show(guildName, false);
    } else if (scene().Get<GameSwitches>().guildName && guildName && !guildName->activeSelf()) {
      Show(guildName, true);
    }
    // An idle player standing for several characters shows a count, such as "3 Characters", in
    // place of the name. Clearing the cached name makes the comparison below fail once the group
    // ends, so the real name is rebuilt. The early return leaves the grade, VIP and level caches
    // alone, and their changes are caught up then too.
    if (e->state() == kIdle && countPlayer > 1) {
      if (countPlayer != cacheCountPlayer_) {
        text->text = std::to_string(countPlayer) + " Characters";
        cacheCountPlayer_ = countPlayer;
        cacheName_.clear();
      }
      return;
    }
    // Reset so that a later group writes its text again even if it has the same count as the last
    // one.
    cacheCountPlayer_ = -1;
    // The first pass must run whatever the caches start with, or a player whose values equal those
    // defaults would never be coloured.
    if (first_ || player->grade.get() != cacheGrade_ || player->vip.get() != cacheVIP_) {
      first_ = false;
      cacheGrade_ = player->grade.get();
      cacheVIP_ = player->vip.get();
      // Four entries are enough, since PlayerGradeColour returns 0 for anything outside 1 to 3.
      const Color32 grades[] = {colorGrade0, colorGrade1, colorGrade2, colorGrade3};
      text->settings.color = grades[PlayerGradeColour(cacheGrade_)];
      // A VIP's gradient takes the place of the grade colour, so the base colour set just above is
      // reset before the gradient is chosen.
      text->enableVertexGradient = cacheVIP_ == kVip;
      if (text->enableVertexGradient) {
        text->settings.color = Color32{};
        text->colorGradient =
            AchievementLevel(*player, kVipAchievement) >= kSuperVipLevel ? colorSuperVIP : colorVIP;
      }
    }
  }
  const std::string name = player ? player->nameShow.get() : e->gameObject().name();
  bool rebuild = false;
  if (name != cacheName_) {
    cacheName_ = name;
    rebuild = true;
  }
  // The scaled level depends on the local player's level, so a level gained by the local player
  // can rebuild other entities' plates.
  if (const int32_t level = e->GetLevelScale(local->level); level != cacheLevel_) {
    cacheLevel_ = level;
    rebuild = true;
  }
  if (rebuild) Rebuild();
  // Judged on the scaled level, not the monster's own: a monster scaled to 40 against a local
  // level of 25 is 15 above, index 4, colorGrade4.
  if (e->kind() == EntityKind::Monster && local->level != cacheLevelPlayer_) {
    cacheLevelPlayer_ = local->level;
    const Color32 colours[] = {colorGrade0, colorGrade1, colorGrade2, colorGrade3, colorGrade4};
    text->settings.color = colours[MonsterDifficultyColour(local->level, e->GetLevelScale(local->level))];
  }
}

// LateUpdate has already checked entity_, which is dereferenced here without a test. Both the own
// level and the cached scaled level are handed over, and showName decides which one appears.
void UIInGameName::Rebuild() {
  const Entity& e = *entity_;
  const Player* player = AsPlayer(entity_.get());
  const uint8_t admin = player ? player->adminLevel.get() : 0;
  text->text = NamePlateText(showName, cacheName_, admin, e.level, cacheLevel_);
}

// --- Bars

void UIInGameHealthBar::Start() { entity_ = gameObject().GetComponentInParent<Entity>(true); }

void UIInGameHealthBar::LateUpdate() {
  Entity* e = entity_.get();
  if (!e || !Local(scene())) return;
  Player* player = AsPlayer(e);
  // A player with merchant time left shows no bar. The whole object goes inactive, and this method
  // does not bring it back.
  if (player && player->timeEndMerchant.get() > 0) {
    gameObject().SetActive(false);
    return;
  }
  if (e->healthPct.get() != cacheHealth_) {
    cacheHealth_ = e->healthPct.get();
    SetFill(scale, cacheHealth_ / 100.f);
    if (player) SetFill(scale2, cacheHealth_ / 100.f);
  }
  if (player && e->manaPct.get() != cacheMana_) {
    cacheMana_ = e->manaPct.get();
    SetFill(scaleMana, cacheMana_ / 100.f);
  }
  // Set on each update without a cache, because the monster can change target while its health
  // stays the same. Red means it is targeting the local player.
  if (e->kind() == EntityKind::Monster && imageBar) {
    imageBar->color = e->target() == Local(scene()) ? colorRed : colorGreen;
  }
}

void HideOnDeath::Start() { entity_ = gameObject().GetComponentInParent<Entity>(true); }

void HideOnDeath::LateUpdate() {
  Entity* e = entity_.get();
  if (!e) return;
  // Each later test can only turn this off, so a dead entity stays hidden whatever the options
  // say.
  bool shown = e->health() > 0 && e->state() != kDead;
  if (shown && alsoFullHeath && e->health() >= e->healthMax()) shown = false;
  if (shown && hideInBattleRoyal) {
    // The area flags are a bit set: only the battle royal bit is tested, and other zones set
    // beside it make no difference.
    if (Player* p = AsPlayer(e); p && (p->flagArea.get() & kBattleRoyalZone) != 0) shown = false;
  }
  // The renderers are switched on only at the step from hidden to shown, since activating the
  // panel does not by itself enable a renderer that was disabled. While the panel stays active
  // they are left alone.
  if (shown && panel && !panel->activeSelf()) {
    panel->SetActive(true);
    for (auto* r : panel->GetComponentsInChildren<Renderer>(true)) r->SetEnabled(true);
  } else if (!shown) {
    Show(panel, false);
  }
}

void UIHideOnFullLife::Start() { entity_ = gameObject().GetComponentInParent<Entity>(true); }

void UIHideOnFullLife::LateUpdate() {
  Entity* e = entity_.get();
  if (!e || e->health() == cacheHealth_) return;
  cacheHealth_ = e->health();
  // Strictly below the maximum: 199 of 200 shows the object, 200 of 200 hides it.
  Show(hideGob, cacheHealth_ < e->healthMax());
}

void HealthIndicator::Start() {
  // An entity assigned beforehand wins over the search through the parents.
  if (!m_Entity) m_Entity = gameObject().GetComponentInParent<Entity>(true);
}

void HealthIndicator::LateUpdate() {
  Entity* e = m_Entity.get();
  if (!e || !Local(scene())) return;
  // Returning here leaves the cached percentages as they were. After a revival from 5 to 100
  // percent the comparison below sees the difference and refills the bar.
  if (e->healthPct.get() == 0) {
    Show(m_Panel, false);
    return;
  }
  if (m_Panel && !m_Panel->activeSelf()) {
    m_Panel->SetActive(true);
    for (auto* r : m_Panel->GetComponentsInChildren<Renderer>(true)) r->SetEnabled(true);
  }
  if (e->healthPct.get() != CacheHealthPct_) {
    CacheHealthPct_ = e->healthPct.get();
    SetFill(m_FillBar, CacheHealthPct_ / 100.f);
  }
  if (m_FillBarMana && e->manaPct.get() != CacheManaPct_) {
    CacheManaPct_ = e->manaPct.get();
    SetFill(m_FillBarMana, CacheManaPct_ / 100.f);
  }
}

void PetLevel::Start() {
  if (!text) text = GetComponent<TextRenderer>();
  if (!owner) owner = gameObject().GetComponentInParent<Player>(true);
}

void PetLevel::LateUpdate() {
  if (!text || !owner) return;
  // Owner-only state: other clients keep the default.
  const int32_t level = owner->currentPetLevel();
  if (level == lvlCache_) return;
  lvlCache_ = level;
  text->text = "Lv." + std::to_string(level);
}

void KeepUpright::LateUpdate() {
  Transform& t = transform();
  // The identity rotation in world space cancels whatever the parents turned. It is set before the
  // matrix is read, so the mirror test sees the upright object.
  t.SetRotation(Quat(1, 0, 0, 0));
  // A parent mirrored by a negative scale leaves the plane's determinant negative: mirror back on x.
  const Mat4& m = t.localToWorld();
  // With a parent scaled -1 on x and this object at 1, the determinant is negative and x becomes
  // -1. The product is then positive, so the next frame does not flip it back.
  if (m[0][0] * m[1][1] - m[0][1] * m[1][0] < 0) {
    const Vec3 s = t.localScale();
    t.SetLocalScale({-s.x, s.y, s.z});
  }
}

namespace {
/// The eight directions of an outline, clockwise from above.
constexpr Vec2 kOutline[8] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
}  // namespace

void TextOutline::Start() {
  text_ = GetComponent<TextRenderer>();
  if (!text_) return;
  // The copies are children of the text, so they move with it, and sit one order lower in the same
  // layer so that they draw behind it. Without a text none are made.
  for (int i = 0; i < 8; ++i) {
    GameObject& o = scene().CreateObject("outline", &transform());
    auto& copy = o.AddComponent<TextRenderer>();
    copy.sortingLayer = text_->sortingLayer;
    copy.orderInLayer = text_->orderInLayer - 1;
    copies_.emplace_back(&copy);
  }
}

void TextOutline::LateUpdate() {
  if (!text_) return;
  // The offset is in screen pixels: world units through the world camera's zoom, then this object's
  // units through its size. With no camera yet, a screen pixel counts as an art pixel.
  float size = pixelSize;
  // One side over the limit is enough to double the outline.
  if (doubleOnLargeScreens) {
    const Vec2 screen = scene().Get<Screen>().pixelSize();
    if (screen.x > largeScreen || screen.y > largeScreen) size *= 2;
  }
  const CameraComponent* camera = scene().Get<Players>().camera.get();
  const float ppu = camera ? camera->camera.PixelsPerUnit() : 0;
  // For example, 1 pixel at 32 pixels per unit on an object scaled 0.5 gives 1 / 32 / 0.5 = 0.0625
  // local units, which shows as one pixel again.
  size /= ppu > 0 ? ppu : kPixelsPerUnit;
  const Mat4& m = transform().localToWorld();
  // The root of the determinant is the geometric mean of the two axis scales, so 2 and 8 give 4. A
  // zero or non-finite scale skips the division, which would otherwise spoil the offset.
  const float scale = std::sqrt(std::abs(m[0][0] * m[1][1] - m[0][1] * m[1][0]));
  if (scale > 0 && std::isfinite(scale)) size /= scale;
  TextSettings settings = text_->settings;
  settings.color = outlineColor;
  // The text's fade is folded into the outline colour: alpha 200 at a text alpha of 0.5 becomes
  // 100. The copies keep their own alpha at 1 so the fade is not applied twice, and a fade also
  // shows up in the settings comparison below.
  settings.color.a = static_cast<uint8_t>(outlineColor.a * text_->alpha);
  if (size == givenOffset_ && settings == givenSettings_ && text_->text == givenText_) return;
  givenText_ = text_->text;
  givenSettings_ = settings;
  givenOffset_ = size;
  for (size_t i = 0; i < copies_.size(); ++i) {
    TextRenderer* copy = copies_[i].get();
    // A copy may have been destroyed on its own; the others are still updated.
    if (!copy) continue;
    copy->text = givenText_;
    copy->settings = settings;
    copy->alpha = 1;
    copy->transform().SetLocalPosition({kOutline[i] * size, 0});
  }
}

// --- Monster marks

void UIDungeonIndicator::Start() { monster_ = gameObject().GetComponentInParent<Monster>(true); }

void UIDungeonIndicator::LateUpdate() {
  Monster* m = monster_.get();
  if (!m || !m->isInCameraView || !rendererSprite || m->dungeonMod.get() == cacheDungeon_) return;
  // Stored before the range check, so an unknown mode warns once per change and not on each frame.
  cacheDungeon_ = m->dungeonMod.get();
  // The mode comes from the server: a mode with no picture shows none, and says so once.
  const int64_t index = int64_t(cacheDungeon_) - 1;
  // Mode 1 takes sprite[0]. Mode 0 gives index -1, which clears the picture without a warning.
  if (cacheDungeon_ != 0 && (index < 0 || index >= int64_t(sprite.size()))) {
    spdlog::warn("dungeon mode {} has no picture", cacheDungeon_);
  }
  rendererSprite->sprite = index >= 0 && index < int64_t(sprite.size()) ? sprite[size_t(index)] : nullptr;
}

void UIElem::Start() {
  const Monster* m = gameObject().GetComponentInParent<Monster>(true);
  if (!m || !rendererS) return;
  // The element is a direct index, without the offset of one that the dungeon modes use; it is
  // read once, here.
  const auto index = static_cast<size_t>(m->element.get());
  if (index >= spriteElem.size()) {
    spdlog::warn("element {} has no picture", index);
    rendererS->sprite = nullptr;
    return;
  }
  rendererS->sprite = spriteElem[index];
}

// --- Order markers

void IndicatorEnemy::LateUpdate() {
  Player* local = Local(scene());
  Entity* target = local ? local->target() : nullptr;
  // The marker lasts only while the local player has a living target it may attack. The return
  // matters, as target can be null at this point.
  if (!target || target->health() <= 0 || !local->CanAttack(target)) {
    scene().Destroy(gameObject());
    return;
  }
  transform().SetPosition(target->transform().position());
}

void IndicatorPoint::LateUpdate() {
  Player* local = Local(scene());
  if (!local) {
    scene().Destroy(gameObject());
    return;
  }
  Entity* target = local->target();
  // For currentClass 0, taking a monster as target ends the move marker even before the point is
  // reached.
  if (local->currentClass.get() == 0 && target && target->kind() == EntityKind::Monster) {
    scene().Destroy(gameObject());
    return;
  }
  const Vec2 at(local->transform().position());
  // Distance is measured on x and y only, so depth does not count. The marker goes as soon as the
  // NPC is within reach, whether or not an opener is set, which ends this check and keeps the
  // dialogue from being opened again by it.
  if (target && target->kind() == EntityKind::Npc &&
      glm::distance(at, Vec2(target->transform().position())) <= kNpcReach) {
    if (auto& opener = scene().Get<NpcDialogueOpener>().open) opener(*target);
    scene().Destroy(gameObject());
    return;
  }
  if (SamePoint(at, Vec2(transform().position()))) scene().Destroy(gameObject());
}

void UIHideWhenNoPlayer::Update() {
  const bool none = Local(scene()) == nullptr;
  // Acts only when the local player appears or disappears; first_ forces one pass so the starting
  // state is applied too.
  if (!first_ && none == cache) return;
  first_ = false;
  cache = none;
  CameraMMO2D* camera = cameraMMO2D.get();
  // The anchor's parent is what gets switched, not the anchor itself; an anchor without a parent
  // switches nothing.
  GameObject* anchorParent = pointCamera && pointCamera->transform().parent()
                                 ? &pointCamera->transform().parent()->gameObject()
                                 : nullptr;
  if (anchorParent) anchorParent->SetActive(none);
  if (!camera) return;
  // Back in the world the camera follows the local player again, not the login view's anchor.
  if (none) {
    camera->target = pointCamera;
  } else if (camera->target.get() == pointCamera.get()) {
    camera->target = Ref<GameObject>();
  }
  // The density component assigned to the camera is preferred, with the one on the camera's own
  // object as fallback.
  if (PixelDensityCamera* d =
          camera->pixelDensity ? camera->pixelDensity.get() : camera->GetComponent<PixelDensityCamera>()) {
    d->pixelsToUnitsHorizontal = none ? kLoginDensity : kWorldDensity;
  }
}

void RegisterWorldIndicators(ContentRegistry& r) {
  r.RegisterComponent<UIInGameName>("UIInGameName");
  r.RegisterComponent<UIInGameHealthBar>("UIInGameHealthBar");
  r.RegisterComponent<HideOnDeath>("HideOnDeath");
  r.RegisterComponent<HealthIndicator>("HealthIndicator");
  r.RegisterComponent<PetLevel>("PetLevel");
  r.RegisterComponent<TextOutline>("TextOutline");
  r.RegisterComponent<KeepUpright>("KeepUpright");
  r.RegisterComponent<UIHideOnFullLife>("UIHideOnFullLife");
  r.RegisterComponent<UIDungeonIndicator>("UIDungeonIndicator");
  r.RegisterComponent<UIElem>("UIElem");
  r.RegisterComponent<IndicatorEnemy>("IndicatorEnemy");
  r.RegisterComponent<IndicatorPoint>("IndicatorPoint");
  r.RegisterComponent<UIHideWhenNoPlayer>("UIHideWhenNoPlayer");
}

}  // namespace ambrel
