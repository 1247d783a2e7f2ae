/*
 * Runs the on-screen controls for skills, potions, runes, pick-up, sprint and the joysticks.
 * Skill, potion and rune buttons repaint themselves in Update from the local player's state; a
 * click sends a command and leaves the counts and cooldowns shown as they are. Aiming goes through
 * the shared flags spellSelect and runeSelect in Players, which a click raises and
 * UnselectPosition lowers. Potion and rune choices are kept in SettingsStore under a key per
 * character.
 */
#include "game/hud/actions/action_controls.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/content/prefabs.h"
#include "engine/content/registry.h"
#include "engine/platform/settings_store.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "game/common/list_rows.h"
#include "game/common/name_key.h"
#include "game/hud/common/show.h"
#include "game/hud/login/startup_settings.h"
#include "game/items/inventory/player_inventory.h"
#include "game/model/catalogues.h"
#include "game/model/entity/item_drop.h"
#include "game/model/item_definitions.h"
#include "game/model/skill_definition.h"
#include "game/net/player_calls.h"
#include "game/player/player.h"
#include "game/player/player_actions.h"
#include "replication/net/network_identity.h"

namespace ambrel {

namespace {

constexpr uint8_t kMage = 2;

/// The local player, held in `cache` once found; null while there is none.
Player* Local(Scene& scene, Ref<Player>& cache) {
  Player* local = scene.Get<Players>().localPlayer.get();
  if (cache.get() != local) cache = local;
  return local;
}

void SetInteractable(const Ref<Button>& button, bool on) {
  if (button) button->interactable = on;
}

/// Shows the picture, or hides its image while there is none rather than draw a blank box.
void SetSprite(const Ref<UIImage>& image, const Sprite* sprite) {
  if (!image) return;
  image->sprite = sprite;
  if (image->gameObject().activeSelf() != (sprite != nullptr))
    image->gameObject().SetActive(sprite != nullptr);
}

void SetCount(const Ref<Text>& label, int32_t n) {
  if (label) label->text = n > 0 ? std::to_string(n) : std::string();
}

const Sprite* First(const std::vector<const Sprite*>& sprites) {
  return sprites.empty() ? nullptr : sprites[0];
}

/// The per-character settings key: the prefix and the player's id in decimal.
std::string CharacterKey(const char* prefix, const Player& player) {
  return prefix + std::to_string(player.id.get());
}

const ScriptableItem* FindItem(const std::string& name) {
  return Catalogues::Get().FindItem(GetStableHashCode(name));
}

}  // namespace

// --- Skill buttons.

bool& UILaunchSkill::selectFlag() {
  // The reference points into Players, so buttons with the same spell2 value share one flag:
  // clearing it through one of them clears it for the others.
  Players& players = scene().Get<Players>();
  return spell2 ? players.runeSelect : players.spellSelect;
}

void UILaunchSkill::Update() {
  Player* p = Local(scene(), player);
  if (!p) return;
  const int32_t o = offset();
  if (o >= 2 && switchSpecialSpell) {
    const bool elsewhere = p->currentClass != p->currentSpecialSpellClass();
    if (!switchSpecialSpell->activeSelf() && elsewhere) switchSpecialSpell->SetActive(true);
    if (switchSpecialSpell->activeSelf() && !elsewhere) switchSpecialSpell->SetActive(false);
  }
  Show(selectPosition, selectFlag());
  const SyncListSkill& skills = p->skills();
  // One list holds the skills of the classes in blocks of kSkillsPerClass: class 2 with offset 1
  // reads entry 2 * kSkillsPerClass + 1. A list too short for the index leaves the button disabled
  // and without a picture.
  const size_t index =
      static_cast<size_t>(p->currentClass) * Player::kSkillsPerClass + static_cast<size_t>(o);
  if (index >= skills.size()) {
    SetInteractable(button, false);
    SetSprite(image, nullptr);
    return;
  }
  const ScriptableSkill* data = Catalogues::Get().FindSkill(skills[index].hash);
  const bool ready = data && p->CastCheckSelf(skills[index]);
  SetInteractable(button, ready);
  // The cooldown picture stands for any failed CastCheckSelf, whatever the reason; a skill the
  // catalogue lacks hides the image.
  SetSprite(image, !data ? nullptr : ready ? data->image : data->imageCooldown);
}

void UILaunchSkill::SpellLaunch() {
  Player* p = Local(scene(), player);
  if (!p) return;
  const int32_t o = offset();
  // Plain mage skills need a point. Without a target, or with mageDirect off, the click only
  // raises spellSelect and sends nothing; otherwise the target's position goes out first and the
  // cast follows in the same click.
  if (p->currentClass == kMage && !spell2 && !spell3) {
    Entity* aimed = p->target();
    if (!aimed || !scene().Get<PlayerHud>().mageDirect) {
      // The next tap, or a second finger, chooses the point.
      scene().Get<Players>().spellSelect = true;
      return;
    }
    p->Send(CmdSetPosSelect, aimed->position2());
  }
  TryUseSpell(*p, o);
}

void UILaunchSkill::SwitchSpecialSpell() {
  Player* p = Local(scene(), player);
  if (p && p->currentClass != p->currentSpecialSpellClass()) p->Send(CmdChangeSpellClassToCurrent);
}

void UILaunchSkill::UnselectPosition() { selectFlag() = false; }

// --- Potion slots.

int32_t UIPotionSlot::count(const Player& p) const { return p.potionHealth(); }
void UIPotionSlot::Send(Player& p) const { p.Send(CmdUseHealthPotion); }
int32_t UIPotionManaSlot::count(const Player& p) const { return p.potionMana(); }
void UIPotionManaSlot::Send(Player& p) const { p.Send(CmdUseManaPotion); }

// The health and mana slots share this code and supply their own count and Send. A slot is usable
// with at least one potion and no cooldown left.
void UIPotionSlotBase::Update() {
  Player* p = Local(scene(), player);
  if (!p) return;
  const float remaining = ItemCooldownLeft(*p, cooldownCategory());
  const int32_t n = count(*p);
  amountPotion = n;
  const bool usable = n > 0 && remaining == 0;
  SetInteractable(button, usable);
  SetSprite(image, usable ? First(images) : First(imagesCooldown));
  if (n != amountPotionCache) {
    amountPotionCache = n;
    SetCount(text, n);
  }
}

void UIPotionSlotBase::UsePotion() {
  // The command names no potion: the server chooses which is drunk.
  if (Player* p = Local(scene(), player)) Send(*p);
}

std::string UIPotionSlotBase::SettingsKey() const {
  // An empty key means there is no player; the callers then skip the store rather than write under
  // a key that belongs to no character.
  const Player* p = scene().Get<Players>().localPlayer.get();
  return p ? CharacterKey(settingsPrefix(), *p) : std::string();
}

void UIPotionSlotBase::Bind(const std::string& item) {
  potionName = item;
  // The name is taken in any case, but the bound item changes only when the catalogue has a potion
  // of that name.
  if (const auto* potion = dynamic_cast<const PotionItem*>(FindItem(item))) scriptableItem = potion;
}

void UIPotionSlotBase::SetItem(const std::string& item) {
  SettingsStore* settings = scene().Find<SettingsStore>();
  const std::string key = SettingsKey();
  if (settings && !key.empty()) settings->SetString(key, item);
  Bind(item);
}

void UIPotionSlotBase::SetItemStart() {
  SettingsStore* settings = scene().Find<SettingsStore>();
  const std::string key = SettingsKey();
  const std::string& fallback = defaultItem;
  Bind(settings && !key.empty() ? settings->GetString(key, fallback) : fallback);
  itemSet = true;
}

// --- Rune slot.

void UIRuneSlot::OnEnable() {
  // Without a local player nothing is loaded and the slot stays as it was. Otherwise SetItem also
  // writes the value just read back under the same key.
  Player* p = Local(scene(), player);
  if (!p) return;
  SettingsStore* settings = scene().Find<SettingsStore>();
  SetItem(settings ? settings->GetString(CharacterKey("_runeSlot_", *p), "") : std::string());
}

void UIRuneSlot::SetItem(const std::string& item) {
  const Player* p = scene().Get<Players>().localPlayer.get();
  SettingsStore* settings = scene().Find<SettingsStore>();
  if (p && settings) settings->SetString(CharacterKey("_runeSlot_", *p), item);
  runeName = item;
  Show(panel, false);
  // An unknown name, or another kind of item, keeps the previous binding with the slot hidden.
  if (const auto* rune = dynamic_cast<const RuneItem*>(FindItem(item))) {
    scriptableItem = rune;
    Show(panel, true);
  }
}

void UIRuneSlot::Update() {
  Player* p = Local(scene(), player);
  if (!p || !scriptableItem) return;
  // The button's own press and release time the long press.
  const bool held = button && button->pressed();
  // onPress is -1 while idle and counts seconds while held; a press sets it to 0 and adds the
  // first deltaTime in the same frame.
  if (held && !buttonHeld_) OnPress();
  if (!held && buttonHeld_) OnUnPress();
  buttonHeld_ = held;
  if (onPress >= 0) onPress += scene().time().deltaTime;
  // Going back to -1 stops the count, so one press opens the list once. The pressed mark stays
  // until UseRune consumes it or the next press clears it.
  if (onPress > kLongPressSeconds && !pressed) {
    OpenList();
    pressed = true;
    onPress = -1;
  }
  const RuneItem& rune = *scriptableItem;
  const float remaining = ItemCooldownLeft(*p, kRuneCooldown);
  const int32_t n = GetItemAmountInInventory(*p, rune.name);
  amountRune = n;
  SetInteractable(button, remaining == 0 && n >= 1 && p->ManaPercent() >= rune.manaPct);
  // A rune without a cooldown has nothing left to show, not a division by zero.
  if (cooldownImage)
    cooldownImage->fillAmount = rune.cooldown > 0 ? std::clamp(remaining / rune.cooldown, 0.f, 1.f) : 0.f;
  SetSprite(image, rune.image);
  if (n != amoutRuneCache) {
    amoutRuneCache = n;
    SetCount(text, n);
  }
}

void UIRuneSlot::OnPress() {
  pressed = false;
  onPress = 0;
}

void UIRuneSlot::OnUnPress() { onPress = -1; }

std::vector<const RuneItem*> UIRuneSlot::ChoiceRunes() const {
  std::vector<const RuneItem*> runes;
  const Player* p = scene().Get<Players>().localPlayer.get();
  if (!p) return runes;
  // Keeps inventory order and offers a rune lying in several slots once; the bound rune is left
  // out, as choosing it would change nothing.
  for (const ItemSlot& slot : p->inventory) {
    if (slot.amount < 1) continue;
    const auto* rune = dynamic_cast<const RuneItem*>(Catalogues::Get().FindItem(slot.item.hash));
    if (!rune || rune == scriptableItem) continue;
    if (std::find(runes.begin(), runes.end(), rune) == runes.end()) runes.push_back(rune);
  }
  return runes;
}

size_t UIRuneSlot::optionRows() const {
  // There is no separate open flag: the list counts as open while it has rows, which UseRune
  // relies on. With no other rune to offer, a long press leaves it closed.
  return transformOptions ? transformOptions->transform().children().size() : 0;
}

void UIRuneSlot::OpenList() {
  Prefabs* prefabs = scene().Find<Prefabs>();
  if (!transformOptions || !option || !prefabs) return;
  const Player* p = scene().Get<Players>().localPlayer.get();
  const std::vector<const RuneItem*> runes = ChoiceRunes();
  Transform& parent = transformOptions->transform();
  BalancePrefabs(
      scene(), [&](Transform& at) -> GameObject& { return prefabs->Instantiate(*option, &at); },
      static_cast<int>(runes.size()), parent);
  const auto& rows = parent.children();
  for (size_t i = 0; i < runes.size() && i < rows.size(); ++i) {
    auto* row = rows[i]->gameObject().GetComponent<UISlotRuneList>();
    if (!row) continue;
    // The listener below keeps this copy by value, since it runs after this function has returned.
    const std::string name = runes[i]->name;
    SetSprite(row->image, runes[i]->image);
    if (row->amount) row->amount->text = std::to_string(p ? GetItemAmountInInventory(*p, name) : 0);
    if (!row->button) continue;
    // A row kept from an earlier opening still has its old listener, which would choose a rune the
    // row no longer shows.
    row->button->onClick.ClearCodeListeners();
    row->button->onClick.Connect(this, [this, name] {
      CloseList();
      for (const Ref<UIRuneSlot>& slot : {uiRuneSlot, uiRuneSlot2}) {
        if (slot) slot->SetItem(name);
      }
    });
  }
}

void UIRuneSlot::CloseList() {
  if (!transformOptions) return;
  BalancePrefabs(
      scene(), [](Transform& at) -> GameObject& { return at.gameObject(); }, 0,
      transformOptions->transform());
}

void UIRuneSlot::UseRune() {
  // Ends the timing here too, so it makes no difference whether the click or Update notices the
  // release first.
  onPress = -1;
  // The release that ends a long press uses nothing, and a click with the list open only closes it.
  if (pressed) {
    pressed = false;
    return;
  }
  if (optionRows() > 0) {
    CloseList();
    return;
  }
  Player* p = Local(scene(), player);
  if (!p || runeName.empty()) return;
  if (audioSound) audioSound->Play();
  p->Send(CmdUseRune, runeName);
  // This is the flag a spell2 skill button shows and clears; kNoAimRune is the one rune that
  // leaves it alone.
  if (runeName != kNoAimRune) scene().Get<Players>().runeSelect = true;
}

// --- Pick-up and sprint.

void UIInteraction::Start() {
  // The player's pick-up key presses this button while it is shown.
  PlayerHud& hud = scene().Get<PlayerHud>();
  Ref<UIInteraction> self = this;
  // The hook is stored in PlayerHud and not in this component, so it holds a Ref and tests it
  // before use; OnDestroy removes it and lowers pickupShown.
  hud.interact = [self] {
    if (self) self->Interact();
  };
}

void UIInteraction::OnDestroy() {
  PlayerHud& hud = scene().Get<PlayerHud>();
  hud.interact = nullptr;
  hud.pickupShown = false;
}

ItemDrop* UIInteraction::FindDrop() const {
  const Player* p = scene().Get<Players>().localPlayer.get();
  if (!p) return nullptr;
  const NetworkIdentity* identity = p->identity();
  const uint32_t self = identity ? identity->netId() : 0;
  // Takes the first drop in list order closer than kReach, not the nearest. An attribution of 0 is
  // open to everyone, another must equal the player's netId; a player without an identity counts
  // as 0 and finds only open drops.
  for (ItemDrop* drop : scene().Get<ItemDrops>().onlineItemDrop) {
    if (!drop) continue;
    const uint32_t owner = drop->playerAttribution;
    if (owner != 0 && owner != self) continue;
    const Vec2 at(drop->transform().position());
    if (glm::distance(at, p->position2()) < kReach) return drop;
  }
  return nullptr;
}

void UIInteraction::Update() {
  if (!Local(scene(), player)) return;
  // This is the same search Interact runs, so the button shows while a press would find something.
  const bool found = FindDrop() != nullptr;
  if (Panel && Panel->activeSelf() != found) Panel->SetActive(found);
  scene().Get<PlayerHud>().pickupShown = found;
}

void UIInteraction::Interact() {
  Player* p = Local(scene(), player);
  if (!p) return;
  // Searched again at the press, because the drop Update saw may be gone by now.
  if (ItemDrop* drop = FindDrop()) p->Send(CmdItemPickup, RefTo(drop->identity()));
}

void UISprint::Update() { Local(scene(), player); }

void UISprint::Sprint() {
  if (Player* p = Local(scene(), player)) p->Send(CmdSprint);
}

// --- Joysticks.

UIJoystick* UIJoystick::Find(Scene& scene) {
  for (GameObject* root : scene.roots())
    if (auto* holder = root->GetComponentInChildren<UIJoystick>(true)) return holder;
  return nullptr;
}

namespace {
void PlaceLike(RectTransform& moved, const RectTransform& anchor) {
  moved.anchorMin = anchor.anchorMin;
  moved.anchorMax = anchor.anchorMax;
  moved.pivot = anchor.pivot;
  moved.anchoredPosition = anchor.anchoredPosition;
}
}  // namespace

void UIJoystick::Update() {
  // After every Start: the joystick's own shows it on phones, and the stored choice can only hide it.
  if (!choiceApplied_) {
    choiceApplied_ = true;
    if (!scene().Get<GameSwitches>().joystickPanel) Show(panel, false);
  }
  // The layout follows the panel's present state rather than the stored choice, so showing or
  // hiding the panel later moves the chat and swaps the potion bars on the next Update.
  const bool withJoystick = panel && panel->activeSelf();
  const Ref<RectTransform>& place = withJoystick ? posChatWithJoystick : posChatWithoutJoystick;
  if (chatScrollView && place) PlaceLike(*chatScrollView, *place);
  Show(potionBarWithJoystick, withJoystick);
  Show(potionBarWithoutJoystick, !withJoystick);
  if (floatingJoystick && floatingJoystick->gameObject().activeInHierarchy())
    scene().Get<Players>().joystick = floatingJoystick->direction();
}

void SpellJoystick::Start() { Show(background, false); }

void SpellJoystick::Update() {
  if (!stick) return;
  // Turning interactable off in mid-drag makes the next Update let go of the stick.
  if (!interactable && stick->held()) Centre();
  const Canvas* canvas = gameObject().GetComponentInParent<Canvas>(true);
  const float scale = canvas ? canvas->scaleFactor() : 1.f;
  if (const auto* box = GetComponent<RectTransform>()) {
    // The stick works in scaled pixels, the rect in canvas units: at scale 2 a w of 100 gives a
    // radius of 100, and a handle offset of 60 pixels comes back below as 30 units.
    stick->center = box->rect().center() * scale;
    stick->radius = box->rect().w / 2 * scale;
  }
  if (!handle || scale <= 0) return;
  const Vec2 at = stick->handleOffset() / scale;
  if (handle->anchoredPosition != at) handle->anchoredPosition = at;
}

void SpellJoystick::OnPointerDown(const PointerEventData&) {
  if (!interactable) return;
  Show(background, true);
  wasCancel = false;
}

void SpellJoystick::OnPointerUp(const PointerEventData&) {
  // After Cancel, lifting the finger from the same press must not count as a release; the next
  // accepted press resets wasCancel.
  if (!wasCancel) releaseJoystick = true;
  Show(background, false);
  Centre();
}

void SpellJoystick::Cancel() {
  wasCancel = true;
  Show(background, false);
  Centre();
}

void SpellJoystick::Centre() {
  if (stick) stick->Release();
}

void RegisterActionControls(ContentRegistry& r) {
  // Content refers to the components by these strings, so renaming a class must leave them
  // unchanged. The potion slots are registered as their two concrete kinds, not as the shared
  // base.
  r.RegisterComponent<UILaunchSkill>("UILaunchSkill");
  r.RegisterComponent<UIPotionSlot>("UIPotionSlot");
  r.RegisterComponent<UIPotionManaSlot>("UIPotionManaSlot");
  r.RegisterComponent<UISlotRuneList>("UISlotRuneList");
  r.RegisterComponent<UIRuneSlot>("UIRuneSlot");
  r.RegisterComponent<UIInteraction>("UIInteraction");
  r.RegisterComponent<UISprint>("UISprint");
  r.RegisterComponent<UIJoystick>("UIJoystick");
  r.RegisterComponent<SpellJoystick>("SpellJoystick");
}

}  // namespace ambrel
