/*
 * Drives the PvP part of the HUD from the local player's state, with Update methods that poll the
 * player and touch a panel, sprite or label mostly when a cached or shown value differs. Button
 * handlers change nothing on the player themselves: they send a command, and the new state appears
 * once the player reports it. Battle-royal data arrives the other way, through BattleRoyalViews,
 * where UIBattleRoyal and VisualSafeArea publish callbacks and a circle in Start and withdraw them
 * in OnDestroy. UICameraViewer borrows the camera in OnEnable and must give it back in OnDisable.
 */
#include "game/hud/pvp/pvp_widgets.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/content/registry.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene.h"
#include "game/common/interval_text.h"
#include "game/hud/common/show.h"
#include "game/hud/login/startup_settings.h"
#include "game/hud/pvp/safe_zone_renderer.h"
#include "game/hud/status/status_widgets.h"
#include "game/net/player_calls.h"
#include "game/player/player.h"
#include "game/player/player_zones.h"
#include "game/player/pvp_rules.h"
#include "game/world/camera_mmo.h"
#include "game/world/pixel_density_override.h"

namespace ambrel {
namespace {

constexpr int32_t kHighestColourLevel = 5;
constexpr double kSecondsPerHour = 3600;

// Clamps to the nearest int64_t limit, because narrowing an out-of-range value directly would give
// a meaningless price.
int64_t Saturate(__int128 v) {
  if (v > std::numeric_limits<int64_t>::max()) return std::numeric_limits<int64_t>::max();
  if (v < std::numeric_limits<int64_t>::min()) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(v);
}

/// level x 150 x 3^power in 64 bits, saturating.
int64_t PriceAt(int32_t level, int32_t power) {
  // Widened before the multiplication, so the product is formed in 128 bits.
  __int128 v = static_cast<__int128>(level) * kPvpPricePerLevel;
  for (int32_t i = 0; i < power; ++i) {
    v *= 3;
    // Stops at the first step outside 64 bits. The value was in range before the step, so tripling
    // it cannot overflow 128 bits, whereas going on with a large power eventually would.
    if (v > std::numeric_limits<int64_t>::max() || v < std::numeric_limits<int64_t>::min())
      return Saturate(v);
  }
  return Saturate(v);
}

// Assigns only a differing text, so callers can run it every frame; an unset label is skipped.
void SetLabel(const Ref<Text>& label, const std::string& value) {
  if (label && label->text != value) label->text = value;
}

}  // namespace

const Sprite* SpriteFor(const std::vector<const Sprite*>& sprites, int64_t index, const char* table) {
  // The sign is tested before the cast, since a negative index would turn into a huge unsigned
  // one.
  if (index >= 0 && static_cast<uint64_t>(index) < sprites.size()) return sprites[static_cast<size_t>(index)];
  spdlog::warn("{}: no sprite for the value {} (the table holds {})", table, index, sprites.size());
  return nullptr;
}

int64_t PvpBountyLabelValue(int32_t level, int32_t pvpLvl) {
  if (pvpLvl <= 0) return 0;
  // The price's step up from the level below: a for the first, a x 3^(L-1) - a x 3^(L-2) = 2a x 3^(L-2)
  // after, worked out as one product so that a saturated price never cancels itself out.
  if (pvpLvl == 1) return PriceAt(level, 0);
  // For level 10 and pvpLvl 3 the base is 1500, PriceAt(10, 1) is 4500 and the label 9000, the
  // same as 13500 - 4500. The doubling is done in 128 bits because PriceAt may already sit at the
  // 64-bit limit.
  return Saturate(static_cast<__int128>(PriceAt(level, pvpLvl - 2)) * 2);
}

std::string PvpBountyText(int32_t level, int32_t pvpLvl) {
  return pvpLvl > 0 ? std::to_string(PvpBountyLabelValue(level, pvpLvl)) : std::string();
}

std::string PvpCountdownText(double seconds) {
  // The magnitude decides, so -3600 takes the long form just as 3600 does, while 3599.9 stays in
  // the short one. A NaN or infinite time goes to the short formatter.
  if (std::isfinite(seconds) && std::abs(seconds) >= kSecondsPerHour)
    return IntervalHoursMinutesSeconds(seconds);
  return IntervalMinutesSeconds(seconds);
}

// --- PvP state.

void UIPvpButton::Update() {
  const GameSwitches& switches = scene().Get<GameSwitches>();
  // The box marks the opt-out, so its check is visible while the pvpPanel switch is off.
  if (Shown(panelPopupPvp)) Show(checkDisablePvpPanel, !switches.pvpPanel);
  Player* p = LocalPlayer(scene());
  if (!p || p->pvpState() == cachePvpState) return;
  // Cached before the sprite lookup, so a state without a sprite logs once per change instead of
  // every frame; the previous picture then stays.
  cachePvpState = p->pvpState();
  const Sprite* sprite = SpriteFor(sprites, cachePvpState, "UIPvpButton.sprites");
  if (image && sprite) image->sprite = sprite;
}

void UIPvpButton::ChangePvpState() {
  Player* p = LocalPlayer(scene());
  if (!p) return;
  // With the switch on, the click only opens the panel, and the command goes out later from
  // UIPvpStateChoice::Choose. With it off, the state change is requested at once.
  if (scene().Get<GameSwitches>().pvpPanel) {
    Show(panelPopupPvp, true);
    return;
  }
  p->Send(CmdChangePvpState);
}

void UIPvpButton::ChangePvpStateValue(int32_t value) {
  // The command carries one byte, so only the low eight bits survive: 256 would be sent as 0.
  if (Player* p = LocalPlayer(scene())) p->Send(CmdChangePvpStateValue, static_cast<uint8_t>(value & 0xFF));
}

void UIPvpButton::DisablePvpPanel() {
  GameSwitches& switches = scene().Get<GameSwitches>();
  // The switch takes effect for the running scene even when there is no settings store to keep it.
  switches.pvpPanel = !switches.pvpPanel;
  if (SettingsStore* settings = scene().Find<SettingsStore>())
    settings->SetInt("PvpPanel", switches.pvpPanel ? 1 : 0);
}

void UIPvpStateChoice::Choose() {
  if (!button) return;
  button->ChangePvpStateValue(value);
  Show(button->panelPopupPvp, false);
}

void UIPvpStateChoice::DisablePvpPanel() {
  if (button) button->DisablePvpPanel();
}

void UIActivePvp::Active() {
  if (Player* p = LocalPlayer(scene())) p->Send(CmdActivePvp);
}

// --- Timers.

Color32 UIPvpTimer::ColorForLevel(int32_t pvpLvl) const {
  const Color32 colours[] = {colorLvl0, colorLvl1, colorLvl2, colorLvl3, colorLvl4, colorLvl5};
  // The clamp keeps the index inside the six entries: level 7 uses colorLvl5 and a negative level
  // colorLvl0.
  return colours[std::clamp(pvpLvl, 0, kHighestColourLevel)];
}

void UIPvpTimer::Update() {
  Player* p = LocalPlayer(scene());
  if (!p) return;
  const int32_t level = p->pvpLvl.get();
  // The cache starts at -1, so a first level of 0 still sets the label and the icon's colour.
  if (level != cachePvpLevel) {
    SetLabel(bountyIndicator, PvpBountyText(p->level.get(), level));
    cachePvpLevel = level;
    if (iconPK) iconPK->color = ColorForLevel(level);
  }
  const double outlaw = pvpTimer(*p);
  const bool pk = outlaw > 0;
  if (pk != cachePvpTimer) {
    cachePvpTimer = pk;
    Show(panelPk, pk);
  }
  // The hit stamp is compared with network time as a moment ahead: a stamp of 130 at time 118
  // leaves 12 seconds, and the panel closes once the difference is no longer positive.
  const double combat = p->lastPvpHitAttack() - p->NetworkTime();
  const bool hit = combat > 0;
  if (hit != cacheHitPvpTimer) {
    cacheHitPvpTimer = hit;
    Show(panelPvpHit, hit);
  }
  // Runs after the panels are switched and only while a timer is running, so an expired countdown
  // is never written.
  if (pk) SetLabel(textPk, PvpCountdownText(outlaw));
  if (hit) SetLabel(textPvpHit, PvpCountdownText(combat));
}

// --- Arena.

void UIArenaButton::Update() {
  Player* p = LocalPlayer(scene());
  if (!p) return;
  if (Shown(panel) != p->inQueueForArena()) Show(panel, p->inQueueForArena());
}

// Enabling the button counts as having seen the call: the flag is cleared, and Update hides the
// notice until it is set again.
void UIButtonArenaPvp::OnEnable() { scene().Get<ArenaCalls>().arenaIsCalling = false; }

void UIButtonArenaPvp::Update() { Show(notificationOk, scene().Get<ArenaCalls>().arenaIsCalling); }

void UICallArena::Awake() {
  // A failed call closes the panel through the signal, without the player doing anything.
  scene().Get<ArenaCalls>().callFailed.Connect(this, [this] { gameObject().SetActive(false); });
}

void UICallArena::OnEnable() {
  // Only a match that calls can be accepted: a panel opened any other way sends nothing.
  if (!scene().Get<ArenaCalls>().arenaIsCalling) return;
  if (Player* p = LocalPlayer(scene())) AcceptArenaCall(*p);
}

// --- Battle royal.

void UIBattleRoyal::Start() {
  BattleRoyalViews& views = scene().Get<BattleRoyalViews>();
  // Both callbacks capture this object, so OnDestroy has to clear them or a later event would call
  // into a destroyed widget.
  views.updateAlive = [this](int32_t alive, int32_t total) { UpdateAlive(alive, total); };
  views.addKill = [this](const std::string& killer, const std::string& killed) { AddKill(killer, killed); };
}

void UIBattleRoyal::OnDestroy() {
  if (BattleRoyalViews* views = scene().Find<BattleRoyalViews>()) {
    views->updateAlive = nullptr;
    views->addKill = nullptr;
  }
}

void UIBattleRoyal::Update() {
  Player* p = LocalPlayer(scene());
  if (!p) return;
  const bool in = inBattleRoyal(*p);
  if (Shown(panel) && !in) Show(panel, false);
  // On entry the old match's texts are wiped; the dashes stand until UpdateAlive brings figures.
  if (!Shown(panel) && in) {
    Show(panel, true);
    SetLabel(textAlive, "Alive: -/-");
    for (const auto& line : textKill) SetLabel(line, "");
  }
}

void UIBattleRoyal::UpdateAlive(int32_t alive, int32_t total) {
  SetLabel(textAlive, AliveText(alive, total));
}

void UIBattleRoyal::AddKill(const std::string& killer, const std::string& killed) {
  // Also protects the loop below, where size() - 1 would wrap around on an empty list.
  if (textKill.empty()) return;
  // Goes from the bottom up so that each line takes its neighbour's old text: A, B, C becomes A,
  // A, B, and then the new kill replaces the first. Top-down would copy A into every line.
  for (size_t i = textKill.size() - 1; i > 0; --i)
    if (textKill[i] && textKill[i - 1]) textKill[i]->text = textKill[i - 1]->text;
  SetLabel(textKill.front(), killer + " kill " + killed);
}

// --- The safe zone.

void VisualSafeArea::Awake() {
  if (!safeZoneMaterial) safeZoneMaterial = GetComponent<SpriteRenderer>();
}

void VisualSafeArea::Start() {
  // Hands out the address of a member, which is valid only as long as this component lives.
  scene().Get<BattleRoyalViews>().safeArea = &circle_;
  ResetRedArea();
}

void VisualSafeArea::OnDestroy() {
  // Withdraws the pointer only if it is still this circle, so another area that has published its
  // own keeps it.
  if (BattleRoyalViews* views = scene().Find<BattleRoyalViews>(); views && views->safeArea == &circle_)
    views->safeArea = nullptr;
}

void VisualSafeArea::Update() {
  circle_.Step(scene().time().deltaTime);
  // TakeChange reads and clears the mark, so the material is rewritten only after a step that
  // altered the circle.
  if (circle_.TakeChange()) Apply();
}

void VisualSafeArea::UpdateVisualWithTimer(float oldRadius, Vec2 oldPoint, float newRadius, Vec2 newPoint,
                                           float newSpeed) {
  circle_.UpdateVisualWithTimer(oldRadius, oldPoint, newRadius, newPoint, newSpeed);
  Apply();
}

void VisualSafeArea::ResetRedArea() {
  circle_.ResetRedArea();
  Apply();
}

Vec4 VisualSafeArea::shown() const {
  if (!safeZoneMaterial || !safeZoneMaterial->sharedMaterial) return Vec4{0, 0, 0, 0};
  return safeZoneMaterial->sharedMaterial->params;
}

void VisualSafeArea::Apply() {
  // Drops any pending change mark, since the current circle is written here and Update need not
  // repeat it.
  circle_.TakeChange();
  if (!safeZoneMaterial) return;
  if (!safeZoneMaterial->sharedMaterial) safeZoneMaterial->sharedMaterial = std::make_shared<Material>();
  // With an offset of (0.5, 0.5), a centre at (400, 200) becomes (5.5, 3) and a radius of 80
  // becomes 1. The offset moves the centre but never the radius.
  const Vec2 c = circle_.center() * kWorldScale + offset;
  // The zone's own renderer places the world in the same units, so the circle lands where it is meant.
  if (auto* zone = dynamic_cast<SafeZoneRenderer*>(safeZoneMaterial.get())) {
    zone->materialScale = kWorldScale;
    zone->materialOrigin = offset;
  }
  safeZoneMaterial->sharedMaterial->params = Vec4{c.x, c.y, circle_.radius() * kWorldScale, 0};
}

// --- The viewer.

void UICameraViewer::OnEnable() {
  // A second enable without a disable would push another density override and record the aim
  // itself as the target to restore.
  if (applied_) return;
  Player* p = LocalPlayer(scene());
  if (p) positionCache = p->transform().position();
  if (pixelDensity) {
    overrideToken_ = OverridesOf(*pixelDensity).Push(kHorizontal, kVertical);
    if (auto* follow = pixelDensity->GetComponent<CameraMMO2D>()) {
      // The aim object is created once and reused each time the viewer opens.
      if (!aim_) aim_ = &scene().CreateObject("ViewerAim");
      aim_->transform().SetPosition({position.x, position.y, 0});
      followedBefore_ = follow->target;
      follow->target = aim_;
    }
  }
  applied_ = true;
}

void UICameraViewer::OnDisable() {
  if (!applied_) return;
  if (pixelDensity) {
    OverridesOf(*pixelDensity).Pop(overrideToken_);
    // The old target comes back only if the camera still follows the aim, so a target set by other
    // code in the meantime is kept.
    if (auto* follow = pixelDensity->GetComponent<CameraMMO2D>(); follow && follow->target == aim_)
      follow->target = followedBefore_;
  }
  applied_ = false;
}

void UICameraViewer::Update() {
  if (aim_) aim_->transform().SetPosition({position.x, position.y, 0});
  Player* p = LocalPlayer(scene());
  // Measured in x and y from where the player stood on opening: exactly 2 units away keeps the
  // viewer, (1.5, 1.5) is about 2.12 and closes it. Losing the player closes it too.
  if (!p || glm::distance(Vec2(p->transform().position()), Vec2(positionCache)) > kLeaveDistance)
    gameObject().SetActive(false);
}

// Registers each component under its class name, including SafeZoneRenderer, which is implemented
// apart from these widgets.
void RegisterPvpWidgets(ContentRegistry& r) {
  r.RegisterComponent<UIPvpButton>("UIPvpButton");
  r.RegisterComponent<UIPvpStateChoice>("UIPvpStateChoice");
  r.RegisterComponent<UIActivePvp>("UIActivePvp");
  r.RegisterComponent<UIPvpTimer>("UIPvpTimer");
  r.RegisterComponent<UIArenaButton>("UIArenaButton");
  r.RegisterComponent<UIButtonArenaPvp>("UIButtonArenaPvp");
  r.RegisterComponent<UICallArena>("UICallArena");
  r.RegisterComponent<UIBattleRoyal>("UIBattleRoyal");
  r.RegisterComponent<SafeZoneRenderer>("SafeZoneRenderer");
  r.RegisterComponent<VisualSafeArea>("VisualSafeArea");
  r.RegisterComponent<UICameraViewer>("UICameraViewer");
}

}  // namespace ambrel
