/*
 * Feeds the status HUD: each frame the widgets look up the local player, hide or idle without one,
 * and copy its figures into sliders, labels and panels, with the wording left to the readouts
 * functions. Caches and the SetSlider and SetText helpers keep unchanged values from being written
 * again. Button handlers look the player up anew and send commands. UIMiniMap changes camera
 * settings that it must restore on disable, and UIHideCanvas shares the HUD's visibility and photo
 * mode with the rest of the game through HudHider and PlayerHud.
 */
#include "game/hud/status/status_widgets.h"

#include <spdlog/spdlog.h>

#include "engine/content/prefabs.h"
#include "engine/content/registry.h"
#include "engine/platform/platform.h"
#include "engine/scene/scene.h"
#include "game/common/list_rows.h"
#include "game/hud/common/show.h"
#include "game/hud/login/startup_settings.h"
#include "game/hud/login/ui_login.h"
#include "game/hud/status/fold_when_short.h"
#include "game/hud/status/readouts.h"
#include "game/hud/status/ui_hide_canvas.h"
#include "game/model/catalogues.h"
#include "game/model/skill_definition.h"
#include "game/net/player_calls.h"
#include "game/player/player.h"
#include "game/world/pixel_density_override.h"
#include "replication/net/network_client.h"

namespace ambrel {

namespace {

/// A party holds at most this many members.
constexpr size_t kPartyCapacity = 15;
/// The most potions of each kind a player carries.
constexpr int32_t kMaxPotions = 10;

// Skips an unset slider and an equal value, so SetValue runs only on a real change.
void SetSlider(const Ref<Slider>& slider, float value) {
  if (slider && slider->value != value) slider->SetValue(value);
}
void SetText(const Ref<Text>& label, std::string value) {
  if (label && label->text != value) label->text = std::move(value);
}

/// The Normal experience of the owner's list and its share of the level's maximum.
int64_t NormalExperience(const Player& p) {
  // Entry 0 is taken as the Normal experience; an empty list reads as 0.
  const auto& list = p.skillExperienceList();
  return list.size() > 0 ? list[0].experience : 0;
}
float NormalExperiencePercent(const Player& p) {
  const auto& list = p.skillExperienceList();
  if (list.size() == 0) return 0;
  const int64_t max = Entity::GetExperienceTypeMax(list[0].level, ExperienceType::Normal);
  const int64_t xp = list[0].experience;
  // Both sides become float before dividing, as 250 / 1000 in integers would be 0 rather than
  // 0.25. The test on max avoids a division by zero.
  return xp == 0 || max == 0 ? 0.f : static_cast<float>(xp) / static_cast<float>(max);
}

/// The pet in use's experience over its level's maximum; 0 without pet, experience or maximum.
float PetExperiencePercent(const Player& p) {
  const auto& name = p.currentPetName.get();
  if (!name || name->empty()) return 0;
  for (const PetData& pet : p.listPet()) {
    // The pet is found by name, and the first match supplies the figures.
    if (pet.namePet != *name) continue;
    // A pet's level maximum is looked up with the Warrior type, not the Normal type used for the
    // player.
    const int64_t max = Entity::GetExperienceTypeMax(pet.level, ExperienceType::Warrior);
    return pet.xp == 0 || max == 0 ? 0.f : static_cast<float>(pet.xp) / static_cast<float>(max);
  }
  return 0;
}

/// The definition of a buff the server named; null (and one log line) for a key no catalogue has.
const ScriptableSkill* BuffDefinition(const Buff& buff) {
  const ScriptableSkill* skill = Catalogues::Get().FindSkill(buff.hash);
  if (!skill) spdlog::warn("no skill with hash {} for a buff", buff.hash);
  return skill;
}

/// Fills the buff slots under `parent` from the entity's buffs: icon, and time shown as elapsed (own
/// buffs) or remaining (the target's).
void ShowBuffs(Scene& scene, const Entity& entity, Transform& parent, const ContentTemplate* slot,
               bool elapsed) {
  Prefabs* prefabs = scene.Find<Prefabs>();
  if (!slot || !prefabs) return;
  const int count = static_cast<int>(entity.buffs.size());
  BalancePrefabs(
      scene, [&](Transform& at) -> GameObject& { return prefabs->Instantiate(*slot, &at); }, count, parent);
  const double now = entity.NetworkTime();
  // Read after BalancePrefabs, which may have added or removed slots under the parent.
  const auto& rows = parent.children();
  // Bounded by the rows as well as the buffs, so a parent with fewer slots than buffs is not read
  // past its end.
  for (int i = 0; i < count && i < static_cast<int>(rows.size()); ++i) {
    auto* view = rows[size_t(i)]->gameObject().GetComponent<UIBuffSlot>();
    if (!view) continue;
    const Buff& buff = entity.buffs[size_t(i)];
    const ScriptableSkill* skill = BuffDefinition(buff);
    if (view->image) {
      view->image->color = Color32{255, 255, 255, 255};
      // A slot can be reused for another buff, so an unknown skill clears the picture instead of
      // leaving the previous one.
      view->image->sprite = skill ? skill->image : nullptr;
    }
    if (!view->slider) continue;
    // The cast gives null both for an unknown skill and for one that is not a BuffSkill; either
    // way the full time becomes 0.
    const auto* timed = dynamic_cast<const BuffSkill*>(skill);
    const float full = timed ? timed->buffTime.Get(buff.level) : 0.f;
    const float remaining = buff.BuffTimeRemaining(now);
    if (elapsed) {
      // A buff without an end or a known length has no elapsed share, so its bar stays at 0 of 1.
      // A 30-second buff with 12 seconds left shows 18 of 30.
      const bool endless = remaining == Buff::kEndless || full <= 0;
      view->slider->maxValue = endless ? 1.f : full;
      SetSlider(view->slider, endless ? 0.f : full - remaining);
    } else {
      // The target's bar shows what is left, so the same buff reads 12 here. The maximum falls
      // back to 1 when the length is unknown.
      view->slider->maxValue = full > 0 ? full : 1.f;
      view->slider->minValue = -1;
      SetSlider(view->slider, remaining);
    }
  }
}

}  // namespace

// Null while there is no local player, so callers test the result before using it.
Player* LocalPlayer(Scene& scene) { return scene.Get<Players>().localPlayer.get(); }

void UIHealthMana::Update() {
  Player* p = LocalPlayer(scene());
  if (!p) {
    // Makes the server name be read again when the next player appears.
    setServer = false;
    Show(panel, false);
    return;
  }
  // The login's server name is copied once per player; a missing login screen is not asked again
  // until then.
  if (!setServer) {
    if (UILogin* login = UILogin::Find(scene())) SetText(serverName, login->serverName);
    setServer = true;
  }
  Show(panel, true);
  const bool pet = p->currentPetName.get().has_value() && !p->currentPetName.get()->empty();
  Show(panelPetXP, pet);
  if (pet) {
    // The cache holds the share rather than the raw experience, so a new level or another pet also
    // moves the bar.
    if (const float pct = PetExperiencePercent(*p); pct != xpPetPctCache) {
      xpPetPctCache = pct;
      SetSlider(xpPetSlider, pct);
    }
  }
  // Either figure changes both the bar and the text, so a new maximum alone refreshes them too.
  if (p->health() != healthCache || p->healthMax() != healthCacheMax) {
    healthCache = p->health();
    healthCacheMax = p->healthMax();
    SetSlider(healthSlider, p->HealthPercent());
    SetText(healthStatus, HealthStatusText(healthCache, healthCacheMax));
  }
  if (p->mana() != manaCache) {
    manaCache = p->mana();
    SetSlider(manaSlider, p->ManaPercent());
  }
  if (const int64_t xp = NormalExperience(*p); xp != xpCache) {
    xpCache = xp;
    SetSlider(xpSlider, NormalExperiencePercent(*p));
  }
}

void UIBuffs::Update() {
  Player* p = LocalPlayer(scene());
  Show(panel, p != nullptr);
  if (p && panel) ShowBuffs(scene(), *p, panel->transform(), slotPrefab, true);
}

void UITarget::Update() {
  Player* p = LocalPlayer(scene());
  Entity* target = p ? p->target() : nullptr;
  // Targeting oneself counts as having no target.
  if (!target || target == p) {
    Show(panel, false);
    return;
  }
  Show(panel, true);
  SetSlider(healthSlider, target->HealthPercent());
  SetText(nameText, target->gameObject().name());
  if (buffsPanel) ShowBuffs(scene(), *target, buffsPanel->transform(), slotPrefab, false);
  // The kind check is what makes the static_cast valid; for anything but a player the two buttons
  // are hidden.
  auto* other = target->kind() == EntityKind::Player ? static_cast<Player*>(target) : nullptr;
  if (tradeButton) tradeButton->gameObject().SetActive(other != nullptr);
  if (partyInviteButton) partyInviteButton->gameObject().SetActive(other != nullptr);
  if (!other) return;
  if (tradeButton) {
    // Both alive and neither trading already: the trade rules have the last word on the server.
    tradeButton->interactable = p->health() > 0 && other->health() > 0 &&
                                p->tradeStatus.get() == TradeStatus::Free &&
                                other->tradeStatus.get() == TradeStatus::Free;
  }
  if (partyInviteButton) {
    const Party& mine = p->party.get();
    // An id of 0 or less means no party, whose member list is then ignored. With a party, 14
    // members leave room and 15 do not.
    const bool roomInMine = mine.partyId <= 0 || mine.members.size() < kPartyCapacity;
    // Besides room on this side, the target must have no party and the player's wait between risky
    // actions must be over.
    partyInviteButton->interactable =
        roomInMine && other->party.get().partyId <= 0 && p->NetworkTime() >= p->nextRiskyActionTime();
  }
}

namespace {
// Works out the target again at the click, since it may have changed since the last Update. A
// non-null result also implies a local player, which is why Trade and InviteToParty use
// LocalPlayer without a test.
Player* TargetPlayer(Scene& scene) {
  Player* p = LocalPlayer(scene);
  Entity* t = p ? p->target() : nullptr;
  return t && t != p && t->kind() == EntityKind::Player ? static_cast<Player*>(t) : nullptr;
}
}  // namespace

void UITarget::Trade() {
  if (Player* other = TargetPlayer(scene())) LocalPlayer(scene())->Send(CmdTradeRequestSend, other->id.get());
}

void UITarget::InviteToParty() {
  if (Player* other = TargetPlayer(scene())) LocalPlayer(scene())->Send(CmdPartyInvite, other->id.get());
}

void UITargetHealth::Update() {
  Player* p = LocalPlayer(scene());
  Entity* target = p ? p->target() : nullptr;
  // NPCs and door monsters get no health panel, even while targeted.
  const bool shown = target && target->kind() != EntityKind::Npc && !target->isDoorMonster;
  Show(panel, shown);
  if (!shown) return;
  if (target->healthPct.get() != cacheHealth) {
    cacheHealth = target->healthPct.get();
    SetSlider(healthTarget, target->HealthPercent());
  }
  if (const int32_t level = target->GetLevelScale(p->level); level != levelCache) {
    levelCache = level;
    // Harvest nodes and guild crystals show an X in place of a level.
    SetText(textLevel, target->IsHarvestNode() || target->isGuildCrystal ? "X" : std::to_string(level));
  }
}

void UIRespawn::Update() {
  Player* p = LocalPlayer(scene());
  if (!p || p->health() != 0) {
    if (Shown(panel)) {
      // Forgets the length of the last countdown, so the next death measures its own.
      timeTotal = -1;
      Show(panel, false);
    }
    return;
  }
  const double now = p->NetworkTime();
  SetText(xpLoose, "You lost " + std::to_string(p->looseXp()) + " experience points");
  // The time left when death is first noticed becomes the full length. With the timer at 130 and
  // now at 120 that is 10 seconds, so at 126 the slider stands at 0.6. If the timer has already
  // passed, the length is not positive and RespawnProgress returns 1.
  if (timeTotal <= 0) timeTotal = p->timerRespawn() - now;
  Show(panel, true);
  SetSlider(slider, RespawnProgress(p->timerRespawn(), now, timeTotal));
  // The button appears at the moment the countdown runs out, by the same network time that drives
  // the slider.
  Show(respawnButton, p->timerRespawn() <= now);
}

void UIRespawn::Revive() {
  if (Player* p = LocalPlayer(scene())) p->Send(CmdRevive);
}
void UIRespawn::Respawn() {
  if (Player* p = LocalPlayer(scene())) p->Send(CmdRespawn);
}

void UIPotionCount::Update() {
  Player* p = LocalPlayer(scene());
  if (!p) return;
  // One component serves both kinds of potion, chosen by its mana setting.
  const int32_t n = mana ? p->potionMana() : p->potionHealth();
  if (n == cache) return;
  cache = n;
  SetText(count, PotionCountText(n, kMaxPotions));
}

void UIGold::Update() {
  if (Player* p = LocalPlayer(scene())) SetText(Value, std::to_string(p->gold()));
}

void UIGps::Update() {
  if (Player* p = LocalPlayer(scene())) SetText(text, GpsText(Vec2(p->transform().position())));
}

void UIPortrait::Update() { Show(panel, LocalPlayer(scene()) != nullptr); }

void UISwitchButton::EnableDisable() { Show(m_Panel, !Shown(m_Panel)); }

namespace {
double RoundTrip(Scene& scene) {
  const NetworkClient* client = scene.Find<NetworkClient>();
  // Without a network client the round trip reads as 0.
  return client ? client->clock().roundTrip() : 0;
}
}  // namespace

void UIFps::Update() {
  if (!m_Player) m_Player = LocalPlayer(scene());
  // Shown with a player, while the options keep the readout on.
  if (!m_Player || !scene().Get<GameSwitches>().showFps) {
    Show(m_Panel, false);
    return;
  }
  Show(m_Panel, true);
  // Unscaled time, so slowing or pausing the game clock does not distort the frame rate.
  const float frame = scene().time().unscaledDeltaTime;
  // Moves the average a fixed fraction of the way toward the latest frame, so a single slow frame
  // barely shows.
  m_DeltaTime += (frame - m_DeltaTime) * kSmoothing;
  // The average takes in each frame, but the text changes only every kFramesPerRefresh frames,
  // which keeps it readable.
  if (++fpsCounter < kFramesPerRefresh) return;
  fpsCounter = 0;
  SetText(text, FpsText(m_DeltaTime, RoundTrip(scene()), frame));
}

void UILatency::Update() {
  const double rtt = RoundTrip(scene());
  const LatencyGrade grade = GradeLatency(rtt, goodThreshold, okayThreshold);
  // Exactly one of the three marks is shown, as the grade has a single value.
  Show(gobGood, grade == LatencyGrade::Good);
  Show(gobOkay, grade == LatencyGrade::Okay);
  Show(gobBad, grade == LatencyGrade::Bad);
  SetText(latencyText, LatencyText(rtt));
}

void UIMiniMap::OnEnable() {
  // Applying twice would save the map's own culling mask as the one to restore and lose the first
  // override token.
  if (applied_) return;
  if (camera) {
    cullingMaskCache = camera->camera.cullingMask;
    camera->camera.cullingMask = kMapLayers;
  }
  if (pixelDensity) overrideToken_ = OverridesOf(*pixelDensity).Push(kMapHorizontal, kMapVertical);
  applied_ = true;
}

void UIMiniMap::OnDisable() {
  // Undoes only what OnEnable applied, so a disable without a matching enable leaves the camera
  // alone.
  if (!applied_) return;
  if (camera) camera->camera.cullingMask = cullingMaskCache;
  if (pixelDensity) OverridesOf(*pixelDensity).Pop(overrideToken_);
  applied_ = false;
}

void UIMiniMap::Update() {
  // The map does not outlive the player: it deactivates its own object.
  if (!LocalPlayer(scene())) gameObject().SetActive(false);
}

void DailyMissionTimer::Update() {
  Player* p = LocalPlayer(scene());
  if (p && p->nextTimeDaily() > p->NetworkTime()) {
    // Remembers that a countdown is on the label, so the text is cleared once when the time passes
    // and not on every frame after.
    cache = true;
    SetText(text, DailyCountdownText(p->nextTimeDaily() - p->NetworkTime()));
  } else if (cache) {
    SetText(text, "");
    cache = false;
  }
}

void EnableLevelMin::OnEnable() {
  Player* p = LocalPlayer(scene());
  if (!p) return;
  // Evaluated only on enabling, so a level gained while this is open counts at the next opening.
  // With lvlMin 20, level 19 shows the panel and locks the button, and level 20 undoes both.
  if (!Shown(panel) && p->level < lvlMin) {
    if (button) button->interactable = false;
    Show(panel, true);
  } else if (Shown(panel) && p->level >= lvlMin) {
    if (button) button->interactable = true;
    Show(panel, false);
  }
}

void ExternalLink::OnButtonClick() {
  const Platform* platform = scene().Find<Platform>();
  if (!platform) return;
  const BuildKind kind = platform->kind();
  // The order matters: an iPhone with its own link takes it, then any platform but Android takes
  // the desktop store link if there is one. Android, and whatever is left, uses the plain link.
  if (haveLinkiOS && kind == BuildKind::kIPhone) {
    platform->OpenLink(linkiOS);
  } else if (kind != BuildKind::kAndroid && !linkDesktopStore.empty()) {
    platform->OpenLink(linkDesktopStore);
  } else {
    platform->OpenLink(link);
  }
}

void UIImageMouseoverColor::OnPointerEnter(const PointerEventData&) {
  if (!image) return;
  // Taken at each entry, so leaving restores the colour the image had just before the highlight.
  defaultColor = image->color;
  image->color = highlightColor;
}

void UIImageMouseoverColor::OnPointerExit(const PointerEventData&) {
  if (image) image->color = defaultColor;
}

void UIDisablePanel::Update() { Show(Panel, LocalPlayer(scene()) != nullptr); }

// --- UIHideCanvas

void UIHideCanvas::Awake() {
  // Only the instance marked GUI becomes the shared hider that HideAll and HudShown consult.
  if (GUI) scene().Get<HudHider>().singleton = this;
}

void UIHideCanvas::Update() {
  if (!canvasGroup) return;
  CanvasGroup& g = *canvasGroup;
  if (GUI) {
    // What the local player's input and update read of the HUD and of the switches.
    PlayerHud& hud = scene().Get<PlayerHud>();
    const GameSwitches& switches = scene().Get<GameSwitches>();
    // A tap that walks the player clears the shared flag: photo mode ends with it.
    if (photoMode && !hud.photoMode) photoMode = false;
    // Uses the alpha left by the previous pass, since panelList is examined further down; a panel
    // opened now is reflected here on the next Update.
    hud.shown = !photoMode && g.alpha == 1;
    hud.photoMode = photoMode;
    hud.mageDirect = switches.mageDirect;
    hud.guildName = switches.guildName;
  }
  // Photo mode overrides the panel logic. When it ends with no listed panel open, the alpha of 0
  // makes the last branch below bring the HUD back.
  if (photoMode) {
    g.alpha = 0;
    g.interactable = g.blocksRaycasts = false;
    return;
  }
  atLeastOne = false;
  for (const auto& p : panelList) atLeastOne = atLeastOne || Shown(p);
  // The alpha doubles as the remembered state, so each switch happens once, on the first panel
  // opening or the last one closing. In between, panelListShow is left untouched and other code
  // may hide its entries.
  if (atLeastOne && g.alpha == 1) {
    g.alpha = 0;
    g.interactable = g.blocksRaycasts = false;
    for (const auto& o : panelListShow) Show(o, true);
  } else if (!atLeastOne && g.alpha == 0) {
    g.alpha = 1;
    g.interactable = g.blocksRaycasts = true;
    for (const auto& o : panelListShow) Show(o, false);
  }
}

void UIHideCanvas::ActivePhotoMode() {
  photoMode = true;
  // The shared flag must be raised together with the local one; otherwise the next Update would
  // take the cleared flag for a tap and end photo mode at once.
  if (GUI) scene().Get<PlayerHud>().photoMode = true;
}

void UIHideCanvas::HideAll(Scene& scene) {
  if (UIHideCanvas* hider = scene.Get<HudHider>().singleton.get()) {
    // Hides the objects that stand in while the HUD is away; it does not touch the canvas group.
    for (const auto& o : hider->panelListShow) Show(o, false);
  }
}

bool UIHideCanvas::HudShown(Scene& scene) {
  const UIHideCanvas* hider = scene.Get<HudHider>().singleton.get();
  // With no hider or canvas group nothing can be hiding the HUD, so it counts as shown.
  return !hider || !hider->canvasGroup || hider->canvasGroup->alpha == 1;
}

// Also registers UIFoldWhenShort and UIDelivery, whose behaviour is not implemented among the
// widgets above.
void RegisterStatusWidgets(ContentRegistry& r) {
  r.RegisterComponent<UIHealthMana>("UIHealthMana");
  r.RegisterComponent<UIBuffSlot>("UIBuffSlot");
  r.RegisterComponent<UIBuffs>("UIBuffs");
  r.RegisterComponent<UITarget>("UITarget");
  r.RegisterComponent<UITargetHealth>("UITargetHealth");
  r.RegisterComponent<UIRespawn>("UIRespawn");
  r.RegisterComponent<UIPotionCount>("UIPotionCount");
  r.RegisterComponent<UIGold>("UIGold");
  r.RegisterComponent<UIGps>("UIGps");
  r.RegisterComponent<UIPortrait>("UIPortrait");
  r.RegisterComponent<UISwitchButton>("UISwitchButton");
  r.RegisterComponent<UIFps>("UIFps");
  r.RegisterComponent<UILatency>("UILatency");
  r.RegisterComponent<UIMiniMap>("UIMiniMap");
  r.RegisterComponent<UIFoldWhenShort>("UIFoldWhenShort");
  r.RegisterComponent<UIHideCanvas>("UIHideCanvas");
  r.RegisterComponent<DailyMissionTimer>("DailyMissionTimer");
  r.RegisterComponent<EnableLevelMin>("EnableLevelMin");
  r.RegisterComponent<ExternalLink>("ExternalLink");
  r.RegisterComponent<UIDelivery>("UIDelivery");
  r.RegisterComponent<UIImageMouseoverColor>("UIImageMouseoverColor");
  r.RegisterComponent<UIDisablePanel>("UIDisablePanel");
}

}  // namespace ambrel
