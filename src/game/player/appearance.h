// How a player looks, on every client: the class's three colour indexes packed into the body's
// vertex colour for the shared palette material, the worn visuals on their slots, the weapon or tool
// in hand, the body scale of a size aura, the skull of a player killer, the shield and power effects,
// the pet that follows and the mount ridden. It listens to the player's change hooks and lists and
// runs only where a client is; it never sends anything and never changes the server's state.
#pragma once

#include <boost/describe.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/ref.h"

namespace ambrel {

class SubAnimation;
class Catalogues;
class Player;
class MiniPet;
class Mount;
class VisualEquipmentItem;
class ScriptableItem;
struct Palettes;

/// What all players share: the one material of their bodies, weapons, pets and mounts, and the
/// pictures of the local player's equipped class weapons (for the class window's icons).
struct PlayerLooks {
  std::shared_ptr<Material> materialGlobal;
  const Sprite* spriteSwordEquip = nullptr;
  const Sprite* spriteBowEquip = nullptr;
  const Sprite* spriteWandEquip = nullptr;
  const Sprite* spriteMaceEquip = nullptr;
  /// Set when the four pictures were refreshed; whoever shows them clears it.
  bool updateSpritesWeapons = false;
};

/// One appearance slot: the visual category it shows and the layer that shows it.
struct VisualInfo {
  std::string requiredCategory;
  Ref<SubAnimation> location;
};
BOOST_DESCRIBE_STRUCT(VisualInfo, (), (requiredCategory, location))

// The shader's index space, one byte per channel: outfit colours of the first palette at 0..47, of
// the second palette from 48 on, and skins stored as their index minus 63 (skin 0 is 193).
inline constexpr int kSecondPaletteOffset = 48;
inline constexpr int kSkinOffset = 63;

/// The packed colour: a carries outfit colour 1, r outfit colour 2, g the skin, b the costume flag.
constexpr Color32 PackShaderColor(uint8_t color1, uint8_t color2, uint8_t color3, uint8_t lumi) {
  return Color32{color2, color3, lumi, color1};
}
/// The skin's byte: its index minus 63, modulo 256.
constexpr uint8_t SkinByte(uint8_t skin) { return static_cast<uint8_t>(skin - kSkinOffset); }

/// The class's colour indexes after the bounds checks, and which of them had to fall back to 0.
struct CheckedColors {
  uint8_t color1 = 0, color2 = 0, skin = 0;
  bool reset1 = false, reset2 = false, resetSkin = false;
  /// The shader's outfit indexes: shifted into the second palette's range when graded.
  uint8_t index1 = 0, index2 = 0;
};
/// Checks the indexes against the palettes: the first palette without a grade, the second with one
/// (where the shifted index must also stay within a byte), the skin palette always.
CheckedColors CheckColors(uint8_t color1, uint8_t color2, uint8_t skin, bool graded,
                          const Palettes& palettes);

class PlayerAppearance : public Component {
 public:
  /// Slots refreshed by fixed index: Armor 0, Hat 1, Head 2 (checked as the content loads).
  static constexpr int kArmorSlot = 0, kHatSlot = 1, kHeadSlot = 2;
  /// Equipment slots from here on hold the harvest tools.
  static constexpr size_t kFirstToolSlot = 36;
  /// A class change this soon after the start-up leaves the slots as the start-up drew them.
  static constexpr double kSlotRefreshDelay = 2;
  /// Sorting order of the head while a costume or body aura covers it.
  static constexpr int kCoveredHeadOrder = 2;

  std::vector<VisualInfo> visualInfo;
  /// Names of the hat visuals shown by player-killer level; at least one.
  std::vector<std::string> skullsPvp;
  /// The figure drawn under every slot, coloured like the slots.
  Ref<SpriteRenderer> spriteBody;
  Ref<SpriteRenderer> spriteArmor, spriteFoot1, spriteFoot2, spriteHead, spriteHat, spriteHand1, spriteHand2;
  /// Always white.
  Ref<SpriteRenderer> spriteBack;
  Ref<GameObject> swordGob, shieldGob, bowGob, wandGob, maceGob, pickGob, AxGob, merchantGob;
  /// The minimap marker; its own material carries the skin colour.
  Ref<SpriteRenderer> mapIndicator;
  Ref<GameObject> mountSlot;

  Color32 shaderColor{255, 255, 255, 255};
  Ref<MiniPet> currentMiniPet;
  Ref<Mount> currentMount;
  /// Network time of the start-up on this client; 0 before it.
  double timerStartClient = 0;

  /// What is wrong with the template's slots and skulls, or "" when nothing is: the refreshes name
  /// the first three slots by index, and every skull must be a visual item that `findItem` knows
  /// by name. The content load fails on a player template that does not pass
  /// (CheckPlayerTemplates); a player built from one anyway is left undressed.
  std::string CheckTemplate(const std::function<const ScriptableItem*(std::string_view)>& findItem) const;
  std::string CheckTemplate(const Catalogues& catalogues) const;
  /// The part of the check that needs no definitions, made again as the template wakes.
  std::string CheckSlots() const;

  void Awake() override;
  void Start() override;

  // The refreshes, in the names the rest of the game knows them by.
  void UpdateColors();
  void UpdateAllMaterial(uint8_t color1, uint8_t color2, uint8_t color3, uint8_t lumi);
  void UpdateAllClassLink();
  void UpdateVisualWeapons();
  void RefreshHarvestVisual();
  void UpdateVisualHeads();
  void RefreshAllLocation();
  void RefreshLocation(int index, int indexVisual);
  void RefreshPet();
  void RefreshMount();
  /// Whether a worn visual meant for every class (class -1) is a costume.
  bool HasCostume() const;

  Player& player() const { return *player_; }

 private:
  const VisualEquipmentItem* VisualAt(size_t index) const;
  bool ForThisClass(const VisualEquipmentItem& visual) const;
  std::vector<SpriteRenderer*> BodyRenderers() const;
  std::vector<SpriteRenderer*> WhiteRenderers() const;

  Ref<Player> player_;
  std::vector<const VisualEquipmentItem*> skulls_;
  /// The template failed its check: nothing is refreshed.
  bool broken_ = true;
  bool updatingColors_ = false;
  bool loggedBadColors_ = false;
};
BOOST_DESCRIBE_STRUCT(PlayerAppearance, (Component),
                      (visualInfo, skullsPvp, spriteBody, spriteArmor, spriteFoot1, spriteFoot2, spriteHead,
                       spriteHat, spriteHand1, spriteHand2, spriteBack, swordGob, shieldGob, bowGob, wandGob,
                       maceGob, pickGob, AxGob, merchantGob, mapIndicator, mountSlot))

}  // namespace ambrel
