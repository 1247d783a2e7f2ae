/*
 * Dresses a player's figure on clients from its replicated state: class, colours, worn visuals,
 * weapons, auras, pet and mount. Awake checks the slot layout and connects the refresh hooks;
 * Start, on a client, loads the skulls, listens to the two equipment lists and draws everything
 * once. RefreshLocation picks the sprites of one slot, and UpdateColors packs the checked palette
 * indexes into one colour shared by the body renderers. The refresh methods return at once while
 * broken_ is set, which Awake clears only after its checks.
 */
#include "game/player/appearance.h"

#include <spdlog/spdlog.h>
#include <algorithm>

#include "engine/content/prefabs.h"
#include "engine/scene/scene.h"
#include "game/common/name_key.h"
#include "game/model/catalogues.h"
#include "game/model/item_definitions.h"
#include "game/model/other_definitions.h"
#include "game/model/skill_definition.h"
#include "game/net/session/network_manager_mmo.h"
#include "game/player/appearance_followers.h"
#include "game/player/player.h"
#include "game/player/sub_animation.h"

namespace ambrel {

namespace {

constexpr Color32 kWhite{255, 255, 255, 255};
constexpr std::string_view kHat = "Hat", kHead = "Head", kArmor = "Armor", kBack = "Back";

/// The colour variables of a class: 0 Warrior, 1 Hunter, 2 Mage, any other the Priest.
struct ClassColorVars {
  // References, not copies, so that UpdateColors can reset the player's own variables through
  // them.
  SyncVar<uint8_t>& color1;
  SyncVar<uint8_t>& color2;
  SyncVar<uint8_t>& color3;
};

ClassColorVars ColorsOf(Player& p) {
  switch (p.currentClass.get()) {
    case 0:
      return {p.color1Warrior, p.color2Warrior, p.color3Warrior};
    case 1:
      return {p.color1Hunter, p.color2Hunter, p.color3Hunter};
    case 2:
      return {p.color1Mage, p.color2Mage, p.color3Mage};
    default:
      return {p.color1Priest, p.color2Priest, p.color3Priest};
  }
}

const WeaponItem* WeaponIn(const ItemSlot& slot) {
  // An amount of 0 means no weapon, whatever item the slot still names. Casting a null pointer
  // gives null, so an item without data ends the same way as one of another kind.
  return slot.amount > 0 ? dynamic_cast<const WeaponItem*>(slot.item.FindData()) : nullptr;
}

void Show(const Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

const std::optional<std::string>& Name(const SyncVar<std::optional<std::string>>& var) { return var.get(); }

}  // namespace

// Replaces each index outside its palette with 0 and flags it, leaving the other two alone. With
// ten outfit colours and no grade, color1 = 12 becomes 0 with reset1 set, while color2 = 3 stays.
// An empty palette resets its index too, and then even 0 names no colour, so a caller must still
// compare with the size before reading the palette.
CheckedColors CheckColors(uint8_t color1, uint8_t color2, uint8_t skin, bool graded,
                          const Palettes& palettes) {
  CheckedColors out{color1, color2, skin};
  // Graded outfit indexes travel shifted into the second palette's range, which must stay in a byte.
  const size_t outfitSize = graded
                                ? std::min<size_t>(palettes.paletteColor2.size(), 256 - kSecondPaletteOffset)
                                : palettes.paletteColor1.size();
  if (out.color1 >= outfitSize) out = {0, out.color2, out.skin, true, out.reset2, out.resetSkin};
  if (out.color2 >= outfitSize) out = {out.color1, 0, out.skin, out.reset1, true, out.resetSkin};
  if (out.skin >= palettes.paletteColorSkin.size())
    out = {out.color1, out.color2, 0, out.reset1, out.reset2, true};
  const int shift = graded ? kSecondPaletteOffset : 0;
  // The casts lose nothing: a graded index is at most 255 minus the offset, so the sum stays
  // within 255.
  out.index1 = static_cast<uint8_t>(out.color1 + shift);
  out.index2 = static_cast<uint8_t>(out.color2 + shift);
  return out;
}

// Returns the problem as text, empty when there is none. It needs no catalogue, so Awake can run
// it as well as the template check.
std::string PlayerAppearance::CheckSlots() const {
  const auto slotIs = [this](int index, std::string_view category) {
    // A list that is too short fails the test here instead of being read past its end.
    return index < static_cast<int>(visualInfo.size()) && visualInfo[index].requiredCategory == category;
  };
  if (!slotIs(kArmorSlot, kArmor) || !slotIs(kHatSlot, kHat) || !slotIs(kHeadSlot, kHead))
    return "the appearance slots must start with Armor, Hat and Head";
  if (skullsPvp.empty()) return "at least one skull is needed in skullsPvp";
  return {};
}

std::string PlayerAppearance::CheckTemplate(
    const std::function<const ScriptableItem*(std::string_view)>& findItem) const {
  if (std::string problem = CheckSlots(); !problem.empty()) return problem;
  // An unknown name and an item of another kind give the same answer, since casting a null pointer
  // gives null.
  for (const std::string& name : skullsPvp)
    if (!dynamic_cast<const VisualEquipmentItem*>(findItem(name)))
      return fmt::format("skull '{}' is not a visual item", name);
  return {};
}

std::string PlayerAppearance::CheckTemplate(const Catalogues& catalogues) const {
  // Names are looked up by their stable hash, as Start does, so the check and the running game
  // resolve a skull alike.
  return CheckTemplate(
      [&catalogues](std::string_view name) { return catalogues.FindItem(GetStableHashCode(name)); });
}

void PlayerAppearance::Awake() {
  player_ = GetComponent<Player>();
  if (!player_) {
    spdlog::error("{}: PlayerAppearance belongs on the object of a Player", gameObject().name());
    return;
  }
  if (const std::string problem = CheckSlots(); !problem.empty()) {
    spdlog::error("{}: {}; the player is shown undressed", gameObject().name(), problem);
    return;
  }
  // Cleared only after both checks, and before the hooks are connected that can call a guarded
  // method.
  broken_ = false;
  Player& p = *player_;
  p.hooks.updateColors.Connect(this, [this] { UpdateColors(); });
  p.hooks.updateAllClassLink.Connect(this, [this] { UpdateAllClassLink(); });
  p.hooks.updateVisualHeads.Connect(this, [this] { UpdateVisualHeads(); });
  p.hooks.refreshPet.Connect(this, [this] { RefreshPet(); });
  p.hooks.refreshMount.Connect(this, [this] { RefreshMount(); });
  // An aura changes the size, the hat and the body; a target may be a harvest node.
  p.auras.OnChange(this, [this](SyncListOp, size_t, const Aura&, const Aura&) {
    // The list is heard from Awake on, client or not, so the callback has to ask each time.
    if (!player_->isClient()) return;
    UpdateVisualHeads();
    // The hat slot was already redrawn by UpdateVisualHeads; -1 makes RefreshLocation look up the
    // worn visual itself.
    RefreshLocation(kArmorSlot, -1);
    RefreshLocation(kHeadSlot, -1);
  });
  p._target.OnChange(this, [this](const ObjectRef&, const ObjectRef&) {
    if (player_->isClient()) UpdateVisualWeapons();
  });
}

void PlayerAppearance::Start() {
  if (broken_) return;
  Player& p = *player_;
  if (!p.isClient()) return;
  const Catalogues& catalogues = Catalogues::Get();
  // Kept in list order, because RefreshLocation uses the PvP level as an index. A name that fails
  // is left out, and the skulls after it move down by one.
  for (const std::string& name : skullsPvp) {
    const auto* skull =
        dynamic_cast<const VisualEquipmentItem*>(catalogues.FindItem(GetStableHashCode(name)));
    if (skull) skulls_.push_back(skull);
    if (!skull) spdlog::error("skull '{}' is not a visual item", name);
  }
  // If it is still unset, UpdateColors below takes it from this figure's armour renderer, and
  // figures started later share it.
  if (const auto& material = scene().Get<PlayerLooks>().materialGlobal) {
    for (SpriteRenderer* r : BodyRenderers()) r->sharedMaterial = material;
    for (SpriteRenderer* r : WhiteRenderers()) r->sharedMaterial = material;
  }
  // The player's own start-up sets playerLoadedClientSide; the lists are heard from here on.
  p.visualEquipment.OnChange(this, [this](SyncListOp, size_t, const ItemVisual&, const ItemVisual&) {
    UpdateVisualWeapons();
    UpdateVisualHeads();
    RefreshAllLocation();
  });
  p.equipment.OnChange(
      this, [this](SyncListOp, size_t, const ItemSlot&, const ItemSlot&) { UpdateVisualWeapons(); });
  // Entries may have arrived before the callbacks were connected, so everything is drawn once
  // without waiting for a change.
  UpdateVisualWeapons();
  UpdateVisualHeads();
  UpdateColors();
  RefreshAllLocation();
  RefreshPet();
  RefreshMount();
  // UpdateAllClassLink reads 0 as not started, and leaves the slots alone until kSlotRefreshDelay
  // has passed since this time.
  timerStartClient = p.NetworkTime();
}

// The renderers that take the packed shader colour. Unset references are left out, so callers need
// no null check.
std::vector<SpriteRenderer*> PlayerAppearance::BodyRenderers() const {
  std::vector<SpriteRenderer*> out;
  for (const Ref<SpriteRenderer>* r : {&spriteBody, &spriteArmor, &spriteFoot1, &spriteFoot2, &spriteHead,
                                       &spriteHat, &spriteHand1, &spriteHand2})
    if (*r) out.push_back(r->get());
  return out;
}

// Weapons, tools and the back piece, which show their sprites in plain white instead of the packed
// colour.
std::vector<SpriteRenderer*> PlayerAppearance::WhiteRenderers() const {
  std::vector<SpriteRenderer*> out;
  for (const Ref<GameObject>* g :
       {&swordGob, &shieldGob, &wandGob, &bowGob, &maceGob, &merchantGob, &pickGob, &AxGob})
    if (*g)
      for (SpriteRenderer* r : (*g)->GetComponentsInChildren<SpriteRenderer>(true)) out.push_back(r);
  if (spriteBack) out.push_back(spriteBack.get());
  return out;
}

// Checks the three indexes of the current class and passes the results on to the renderers; any
// grade but 0 selects the second palette. A nested call returns at once, and the outer one carries
// on with its checked copy, so a setter that calls back cannot start a loop.
void PlayerAppearance::UpdateColors() {
  // Resetting an index through its setter may call back here.
  if (broken_ || updatingColors_) return;
  updatingColors_ = true;
  Player& p = *player_;
  const Palettes& palettes = scene().Get<Palettes>();
  ClassColorVars vars = ColorsOf(p);
  const bool graded = p.grade != 0;
  const CheckedColors c = CheckColors(vars.color1, vars.color2, vars.color3, graded, palettes);
  const bool bad = c.reset1 || c.reset2 || c.resetSkin;
  if (bad && !loggedBadColors_)
    spdlog::warn("player {}: colour indexes ({}, {}, {}) of class {} lie outside the palettes; 0 is used",
                 p.id.get(), vars.color1.get(), vars.color2.get(), vars.color3.get(), p.currentClass.get());
  loggedBadColors_ = bad;  // one line for a run of bad indexes, not one a refresh
  // Only the local copy changes: on a client the setter sends nothing, and the server's value stands.
  if (c.reset1) vars.color1 = 0;
  if (c.reset2) vars.color2 = 0;
  if (c.resetSkin) vars.color3 = 0;
  PlayerLooks& looks = scene().Get<PlayerLooks>();
  if (!looks.materialGlobal && spriteArmor) looks.materialGlobal = spriteArmor->sharedMaterial;
  UpdateAllMaterial(c.index1, c.index2, SkinByte(c.skin), HasCostume() ? 1 : 0);
  // Compared again because with an empty skin palette even the reset index 0 lies outside it.
  if (mapIndicator && c.skin < palettes.paletteColorSkin.size()) {
    const Color32 skin = palettes.paletteColorSkin[c.skin];
    // The marker's own material: the one per-player material property.
    if (!mapIndicator->sharedMaterial || mapIndicator->sharedMaterial == looks.materialGlobal)
      mapIndicator->sharedMaterial = std::make_shared<Material>();
    // By now the material is not the global one, where this write would reach every renderer that
    // shares it. A byte of 51 becomes 0.2.
    mapIndicator->sharedMaterial->params = {skin.r / 255.f, skin.g / 255.f, skin.b / 255.f, skin.a / 255.f};
    mapIndicator->color = skin;
  }
  updatingColors_ = false;
}

void PlayerAppearance::UpdateAllMaterial(uint8_t color1, uint8_t color2, uint8_t color3, uint8_t lumi) {
  if (broken_) return;
  shaderColor = PackShaderColor(color1, color2, color3, lumi);
  // The hat is among these renderers, so its white for a skull has to be set after this loop.
  for (SpriteRenderer* r : BodyRenderers()) r->color = shaderColor;
  // A skull keeps its own colours.
  if (spriteHat && player_->pvpLvl != 0) spriteHat->color = kWhite;
  for (SpriteRenderer* r : WhiteRenderers()) r->color = kWhite;
}

void PlayerAppearance::UpdateAllClassLink() {
  if (broken_) return;
  UpdateVisualWeapons();
  UpdateVisualHeads();
  UpdateColors();
  // Start has already drawn the slots once, so a class update soon after it skips them; before
  // Start the timer is 0 and they are skipped as well.
  if (timerStartClient != 0 && player_->NetworkTime() - timerStartClient >= kSlotRefreshDelay)
    RefreshAllLocation();
}

// Shows either the tool for the current harvest or the weapons of the class, never both. A Hunter
// (class 1) at a Tree shows AxGob and no bow; once targetHarvest is None again, the bow returns.
void PlayerAppearance::UpdateVisualWeapons() {
  if (broken_) return;
  // Sets the tools' sprites before their objects are shown.
  RefreshHarvestVisual();
  Player& p = *player_;
  const bool harvesting = p.targetHarvest != HarvestType::None;
  const uint8_t cls = p.currentClass;
  Show(pickGob, harvesting && p.targetHarvest == HarvestType::Mine);
  Show(AxGob, harvesting && p.targetHarvest == HarvestType::Tree);
  Show(swordGob, !harvesting && cls == 0);
  Show(shieldGob, !harvesting && cls == 0);
  Show(bowGob, !harvesting && cls == 1);
  Show(wandGob, !harvesting && cls == 2);
  Show(maceGob, !harvesting && cls == 3);
  // What follows writes to PlayerLooks, which the whole scene shares, so other players' weapons
  // must not reach it.
  if (!p.isLocalPlayer()) return;
  PlayerLooks& looks = scene().Get<PlayerLooks>();
  // With two weapons of one category the later slot wins; a category that is not worn keeps its
  // former sprite.
  for (const ItemSlot& slot : p.equipment) {
    const WeaponItem* weapon = WeaponIn(slot);
    if (!weapon) continue;
    if (weapon->category == "Sword") looks.spriteSwordEquip = weapon->image;
    if (weapon->category == "Bow") looks.spriteBowEquip = weapon->image;
    if (weapon->category == "Wand") looks.spriteWandEquip = weapon->image;
    if (weapon->category == "Mace") looks.spriteMaceEquip = weapon->image;
  }
  looks.updateSpritesWeapons = true;
}

// Copies the sprite of each equipped tool to the visual slots of the same category. An empty tool
// slot changes nothing, so the last sprite stays.
void PlayerAppearance::RefreshHarvestVisual() {
  if (broken_) return;
  const Player& p = *player_;
  for (size_t i = kFirstToolSlot; i < p.equipment.size(); ++i) {
    const WeaponItem* tool = p.equipment[i].amount >= 1 ? WeaponIn(p.equipment[i]) : nullptr;
    if (!tool) continue;
    for (const VisualInfo& slot : visualInfo)
      if (slot.requiredCategory == tool->category && slot.location) slot.location->SetSprite(tool->sprite);
  }
}

void PlayerAppearance::UpdateVisualHeads() {
  if (broken_) return;
  const float m = player_->TotalAuraSizeMult();
  // A multiplier of 0 is read as normal size, since scaling by it would flatten the figure to
  // nothing. A value of 1.5 gives (1.5, 1.5, 1): depth is never scaled.
  transform().SetLocalScale(m == 0 ? Vec3(1, 1, 1) : Vec3(m, m, 1));
  RefreshLocation(kHatSlot, -1);
  // RefreshLocation leaves the slot's renderer white, so the colours have to be applied after it.
  UpdateColors();
}

// Null for an index past the end, an entry without data or an item that is not a visual; callers
// test for it instead of checking the range.
const VisualEquipmentItem* PlayerAppearance::VisualAt(size_t index) const {
  const auto& list = player_->visualEquipment;
  return index < list.size() ? dynamic_cast<const VisualEquipmentItem*>(list[index].item.FindData())
                             : nullptr;
}

bool PlayerAppearance::ForThisClass(const VisualEquipmentItem& visual) const {
  // A classType of -1 fits every class.
  return visual.classType == -1 || visual.classType == static_cast<int>(player_->currentClass.get());
}

// Only a costume open to all classes counts; one tied to a class does not, even if it is the
// player's own.
bool PlayerAppearance::HasCostume() const {
  if (!player_) return false;
  for (size_t i = 0; i < player_->visualEquipment.size(); ++i)
    if (const VisualEquipmentItem* v = VisualAt(i); v && v->costume && v->classType == -1) return true;
  return false;
}

void PlayerAppearance::RefreshAllLocation() {
  if (broken_) return;
  bool backRefreshed = false;
  // Goes through the worn entries, not the slots, so a slot with no matching entry is left
  // untouched. When two entries share a category, the later one is drawn last and stays.
  for (size_t entry = 0; entry < player_->visualEquipment.size(); ++entry) {
    const VisualEquipmentItem* visual = VisualAt(entry);
    if (!visual || !ForThisClass(*visual)) continue;
    for (size_t slot = 0; slot < visualInfo.size(); ++slot) {
      if (visualInfo[slot].requiredCategory != visual->category) continue;
      RefreshLocation(static_cast<int>(slot), static_cast<int>(entry));
      if (visualInfo[slot].requiredCategory == kBack) backRefreshed = true;
    }
  }
  // Only the back is taken off when nothing is worn there; other slots keep what they show.
  if (backRefreshed) return;
  for (size_t slot = 0; slot < visualInfo.size(); ++slot)
    if (visualInfo[slot].requiredCategory == kBack) RefreshLocation(static_cast<int>(slot), -1);
}

// Dresses one slot in layers, each overwriting the sprites before it: the worn visual, then an
// aura's look, then a skull on the hat slot. With a worn hat, a hat aura and a PvP level of 2, the
// skull is what remains. indexVisual is an entry of visualEquipment, or -1 to search for one.
void PlayerAppearance::RefreshLocation(int index, int indexVisual) {
  if (broken_) return;
  if (index < 0 || index >= static_cast<int>(visualInfo.size())) return;
  const std::string& category = visualInfo[index].requiredCategory;
  SubAnimation* location = visualInfo[index].location.get();
  Player& p = *player_;
  if (indexVisual == -1) {
    // The search does not stop at the first match: the last one wins, as in RefreshAllLocation.
    for (size_t entry = 0; entry < p.visualEquipment.size(); ++entry)
      if (const VisualEquipmentItem* v = VisualAt(entry); v && ForThisClass(*v) && v->category == category)
        indexVisual = static_cast<int>(entry);
    // Nothing worn in this category: the slot is emptied and the aura and skull steps are not
    // reached.
    if (indexVisual == -1) {
      if (location) location->Clear();
      return;
    }
  }
  const VisualEquipmentItem* d = VisualAt(static_cast<size_t>(indexVisual));
  if (!d) return;  // not a visual: skipped
  // Hands and feet of a visual, on the slot's extra renderers.
  const auto dressLimbs = [location](const VisualEquipmentItem& v) {
    // A visual without a hand picture keeps the hands already shown, whereas its foot picture is
    // written even when there is none.
    if (location->renderer1 && v.hand) location->renderer1->sprite = v.hand;
    if (location->renderer2 && v.hand) location->renderer2->sprite = v.hand;
    if (location->renderer3) location->renderer3->sprite = v.foot;
    if (location->renderer4) location->renderer4->sprite = v.foot;
  };
  // A visual for another class is not put on, but the steps for auras and skulls below still run.
  if (!category.empty() && location && ForThisClass(*d)) {
    dressLimbs(*d);
    location->SetSprite(d->sprite);
    location->spriteDown = d->spriteDown;
    location->spriteLeftRight = d->spriteLeftRight;
    location->spriteUp = d->spriteUp;
    location->spriteDownAnim = d->spriteDownAnim;
    location->spriteLeftRightAnim = d->spriteLeftRightAnim;
    location->spriteUpAnim = d->spriteUpAnim;
    location->timerAnim = d->timerAnim;
  }
  if (!location) return;
  // Drops the tint the slot had. UpdateColors tints the body again: the head branch below calls
  // it, and UpdateVisualHeads does so after the hat.
  if (location->renderer) location->renderer->color = kWhite;
  const auto auraVisual = [&p](int auraIndex, bool hat) -> const VisualEquipmentItem* {
    // A negative index means no such aura, and has to be caught before the conversion to size_t
    // turns it into a huge one.
    if (auraIndex < 0) return nullptr;
    const AuraSkill* skill = FindAuraSkill(p.auras[static_cast<size_t>(auraIndex)]);
    if (hat) {
      const auto* h = dynamic_cast<const HatAuraSkill*>(skill);
      return h ? h->hat : nullptr;
    }
    const auto* b = dynamic_cast<const BodyAuraSkill*>(skill);
    return b ? b->body : nullptr;
  };
  // A skull or an aura's look takes the slot's facings, and its picture too: a figure that has not
  // faced any way since it came into view shows that picture, which would otherwise still be the hat's.
  const auto useDirections = [location](const VisualEquipmentItem& v) {
    if (v.sprite) location->SetSprite(v.sprite);
    location->spriteDown = v.spriteDown;
    location->spriteLeftRight = v.spriteLeftRight;
    location->spriteUp = v.spriteUp;
  };
  const VisualEquipmentItem* body = auraVisual(p.GetAuraIndexBody(), false);
  // Kept apart from the body pointer, which is null when the aura's skill has no body look; the
  // index alone decides whether hat and head are hidden.
  const bool bodyAura = p.GetAuraIndexBody() >= 0;
  if (category == kHat)
    if (const VisualEquipmentItem* hat = auraVisual(p.GetAuraIndexHat(), true)) useDirections(*hat);
  if (category == kArmor && body) {
    useDirections(*body);
    dressLimbs(*body);
  }
  if (category == kHat) {
    const VisualEquipmentItem* skull = nullptr;
    if (skulls_.empty()) {
      // No skull could be read (logged at the start): the hat shows as if there were none.
    } else if (p.pvpLvl > 0) {
      // The level is the index, capped at the last skull: with three skulls, level 1 takes index 1
      // and level 5 takes index 2. Index 0 is left to the attacker case below, unless the list
      // holds a single skull.
      skull = skulls_[std::min<size_t>(p.pvpLvl, skulls_.size() - 1)];
    } else if (const Player* local = scene().Get<Players>().localPlayer.get();
               local && local->attackersPvp().Find(p.id)) {
      skull = skulls_[0];  // the local player sees who attacked it
    }
    if (skull) {
      useDirections(*skull);
      // A skull is shown even over a body aura or a costume, either of which would hide a hat.
      location->gameObject().SetActive(true);
    } else {
      location->gameObject().SetActive(!bodyAura && !HasCostume());
    }
  }
  if (category == kHead) {
    const bool covered = bodyAura || HasCostume();
    if (covered && location->renderer) location->renderer->SetEnabled(false);
    if (auto* group = location->gameObject().GetComponent<SortingGroup>())
      group->orderInLayer = covered ? kCoveredHeadOrder : 0;
    UpdateColors();
    // Enabled only after UpdateColors, so the head comes back with its colours already applied.
    if (!covered && location->renderer) location->renderer->SetEnabled(true);
  }
}

// Brings the follower in line with the pet's name: an empty name removes it, a different pet
// replaces it and the same one is kept. The present pet is recognised by comparing its object's
// name with the template's root name, so renaming the object would have it made again at the next
// refresh.
void PlayerAppearance::RefreshPet() {
  if (broken_) return;
  const auto& name = Name(player_->currentPetName);
  if (!name || name->empty()) {
    if (currentMiniPet) scene().Destroy(currentMiniPet->gameObject());
    currentMiniPet = nullptr;
    return;
  }
  const ScriptablePet* pet = Catalogues::Get().FindPet(GetStableHashCode(*name));
  Prefabs* prefabs = scene().Find<Prefabs>();
  const ContentTemplate* made = pet && prefabs ? prefabs->Find(pet->miniPet) : nullptr;
  if (!made) return;  // an unknown pet changes nothing
  if (currentMiniPet && currentMiniPet->gameObject().name() != made->root.Name()) {
    scene().Destroy(currentMiniPet->gameObject());
    currentMiniPet = nullptr;
  }
  if (currentMiniPet) return;
  // Not a child: the follower moves by itself.
  GameObject& follower = prefabs->Instantiate(*made);
  follower.transform().SetPosition(transform().position());
  MiniPet* component = follower.GetComponent<MiniPet>();
  // A template without the component gets one here, so that the follower can always be given its
  // owner.
  if (!component) component = &follower.AddComponent<MiniPet>();
  component->owner = player_.get();
  currentMiniPet = component;
}

// Follows the steps of RefreshPet, including the comparison by object name and the unknown name
// that changes nothing.
void PlayerAppearance::RefreshMount() {
  if (broken_) return;
  const auto& name = Name(player_->currentMountName);
  if (!name || name->empty()) {
    if (currentMount) scene().Destroy(currentMount->gameObject());
    currentMount = nullptr;
    return;
  }
  const ScriptableMount* mount = Catalogues::Get().FindMount(GetStableHashCode(*name));
  Prefabs* prefabs = scene().Find<Prefabs>();
  const ContentTemplate* made = mount && prefabs ? prefabs->Find(mount->mount) : nullptr;
  if (!made) return;
  if (currentMount && currentMount->gameObject().name() != made->root.Name()) {
    scene().Destroy(currentMount->gameObject());
    currentMount = nullptr;
  }
  if (currentMount) return;
  // Made as a child of the mount slot, or of the figure where that is unset, so unlike the pet it
  // is given no position of its own.
  GameObject& ridden = prefabs->Instantiate(*made, mountSlot ? &mountSlot->transform() : &transform());
  Mount* component = ridden.GetComponent<Mount>();
  if (!component) component = &ridden.AddComponent<Mount>();
  component->owner = player_.get();
  currentMount = component;
}

}  // namespace ambrel
