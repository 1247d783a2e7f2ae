// How players look: the server sets Ann's class, colours, outfits, PvP level, pet, mount and effect
// times, and Bob's client shows them on his copy of Ann through the shipped player template.
#include "game/player/appearance.h"

#include <gtest/gtest.h>

#include "engine/content/instantiate.h"
#include "engine/scene/scene.h"
#include "game/common/name_key.h"
#include "game/model/entity/entity.h"
#include "game/net/session/network_manager_mmo.h"
#include "game/player/appearance_followers.h"
#include "game/player/player.h"
#include "game/player/sub_animation.h"
#include "game/world/effects/status_auras.h"
#include "tests/game/shipped_content.h"
#include "tests/support/realm.h"

namespace ambrel::testing {
namespace {

// Dereferences without a check, here and in LooksOf: the identity must exist and carry the
// component, so tests wait for a copy before asking.
Player& PlayerOf(NetworkIdentity* identity) { return *identity->GetComponent<Player>(); }
PlayerAppearance& LooksOf(NetworkIdentity* identity) { return *identity->GetComponent<PlayerAppearance>(); }

Palettes SizedPalettes(size_t first, size_t second, size_t skins) {
  Palettes p;
  p.paletteColor1.assign(first, Color32{});
  p.paletteColor2.assign(second, Color32{});
  p.paletteColorSkin.assign(skins, Color32{});
  return p;
}

// The layout the cases pin down: colour 1 goes into alpha, colour 2 into red, the skin into green,
// and blue takes the last argument, 0 here. Graded indexes are raised by 48, so 5 and 7 become 53
// and 55. The skin byte is 193 plus the index in eight bits: skin 2 gives 195, and skin 63 gives
// 256, which is 0.
TEST(PlayerColours, PackIntoTheIndexesTheShaderReads) {
  const Palettes palettes = SizedPalettes(48, 20, 64);
  struct Case {
    const char* what;
    uint8_t c1, c2, c3;
    bool graded;
    Color32 packed;  // r, g, b, a
    bool reset2;
  } cases[] = {
      {"an outfit index past the first palette falls back to 0", 5, 60, 2, false, {0, 195, 0, 5}, true},
      {"graded indexes are shifted into the second palette", 5, 7, 2, true, {55, 195, 0, 53}, false},
      {"skin 63 packs to 0", 0, 0, 63, false, {0, 0, 0, 0}, false},
      {"skin 0 packs to 193", 1, 2, 0, false, {2, 193, 0, 1}, false},
      {"a graded index past the second palette falls back to 0, never wraps",
       3,
       250,
       1,
       true,
       {48, 194, 0, 51},
       true},
  };
  for (const Case& c : cases) {
    // The range check comes before the shift. Graded index 250 lies outside the second palette of
    // 20, so it becomes 0 and then 48. Shifted first, 250 + 48 = 298 would wrap to 42, an entry of
    // the first palette.
    const CheckedColors checked = CheckColors(c.c1, c.c2, c.c3, c.graded, palettes);
    EXPECT_EQ(PackShaderColor(checked.index1, checked.index2, SkinByte(checked.skin), 0), c.packed) << c.what;
    EXPECT_EQ(checked.reset2, c.reset2) << c.what;
  }
  const CheckedColors badSkin = CheckColors(0, 0, 64, false, palettes);
  EXPECT_TRUE(badSkin.resetSkin);
  EXPECT_EQ(SkinByte(badSkin.skin), 193);
  // The second palette's shifted index must fit in a byte even when the palette is huge.
  const CheckedColors wide = CheckColors(220, 0, 0, true, SizedPalettes(48, 240, 1));
  // Index 220 does lie inside a palette of 240, but 220 + 48 = 268 does not fit in a byte, so it
  // too is reset to 0 and packed as 48.
  EXPECT_TRUE(wide.reset1);
  EXPECT_EQ(wide.index1, 48);
}

TEST(PlayerAppearanceContent, TheSlotsMustStartWithArmorHatHeadAndTheSkullsBeHatVisuals) {
  const Catalogues& catalogues = UseShippedContent();
  struct Case {
    std::vector<std::string> slots;
    std::vector<std::string> skulls;
    bool ok;
  } cases[] = {
      {{"Armor", "Hat", "Head", "Back"}, {"Skull 0"}, true},
      {{"Hat", "Armor", "Head"}, {"Skull 0"}, false},
      {{"Armor", "Hat"}, {"Skull 0"}, false},
      {{"Armor", "Hat", "Head"}, {}, false},
      {{"Armor", "Hat", "Head"}, {"Skull 0", "Iron Sword"}, false},
  };
  for (const Case& c : cases) {
    PlayerAppearance looks;
    // The slots have no location, which is enough here because the rule concerns their category
    // names and order. An empty answer from CheckTemplate means the template is accepted.
    for (const std::string& s : c.slots) looks.visualInfo.push_back({s, nullptr});
    looks.skullsPvp = c.skulls;
    EXPECT_EQ(looks.CheckTemplate(catalogues).empty(), c.ok) << ::testing::PrintToString(c.slots);
  }
  // The shipped player passes.
  Scene scene;
  GameContent& content = ShippedContent();
  GameObject& player = Instantiate(scene, content.documents, content.registry,
                                   *content.documents.FindReference("@templates/network/player"));
  EXPECT_EQ(player.GetComponent<PlayerAppearance>()->CheckTemplate(catalogues), "");
}

// The tests change a player on the server, let the realm run, and then read Bob's copy, so what is
// checked has passed through the network and the client's own reactions.
class Looks : public ::testing::Test {
 protected:
  void SetUp() override {
    // What Bob's world would hold: the shipped palettes' sizes and the manager's effect templates.
    Palettes& palettes = bob.scene().Get<Palettes>();
    palettes = SizedPalettes(8, 8, 6);
    ASSERT_NE(bob.manager(), nullptr);
    bob.manager()->effectShield = "@templates/effects/aura_shield";
    // The accessors below dereference Bob's copy of Ann, so no test may start before it exists.
    ASSERT_TRUE(realm.RunUntil([&] { return bob.ViewOf(ann) != nullptr; }));
  }
  // Gives a server change time to cross to Bob's client and be applied there. Without it a test
  // would still read the former state.
  void Settle(double seconds = 0.2) { realm.Run(seconds); }
  Player& annOnServer() { return PlayerOf(realm.ServerPlayerOf(ann)); }
  Player& annAtBob() { return PlayerOf(bob.ViewOf(ann)); }
  PlayerAppearance& looks() { return LooksOf(bob.ViewOf(ann)); }
  // Indexes follow the fixed slot order: 0 armour, 1 hat, 2 head, 3 back.
  SubAnimation& slot(int index) { return *looks().visualInfo[static_cast<size_t>(index)].location; }
  static ItemVisual Visual(const char* name) { return ItemVisual{Item{.hash = GetStableHashCode(name)}}; }
  bool Shown(const Ref<GameObject>& object) { return object && object->activeSelf(); }

  // Declared first because ann and bob are references the realm hands out, and members are
  // initialised in order of declaration.
  Realm realm{{.sandbox = true}};
  Client& ann = realm.Join("Ann");
  Client& bob = realm.Join("Bob");
};

TEST_F(Looks, ColoursReachEveryBodyPartAndABadIndexIsResetOnlyOnTheClient) {
  annOnServer().color1Mage = 2;
  annOnServer().color2Mage = 200;  // beyond the first palette of 8
  annOnServer().color3Mage = 1;
  annOnServer().currentClass = 2;
  Settle();
  // Class 2 reads the Mage fields. Colour 2 was 200, out of range, so red is 0; skin 1 gives 194
  // in green and colour 1 gives 2 in alpha.
  const Color32 expected{0, SkinByte(1), 0, 2};
  EXPECT_EQ(looks().shaderColor, expected);
  for (const auto* r : {&looks().spriteBody, &looks().spriteArmor, &looks().spriteHead, &looks().spriteHat,
                        &looks().spriteHand1, &looks().spriteFoot2})
    EXPECT_EQ((*r)->color, expected);
  EXPECT_EQ(looks().spriteBack->color, (Color32{255, 255, 255, 255}));
  EXPECT_EQ(annAtBob().color2Mage.get(), 0) << "Bob's copy falls back to 0";
  EXPECT_EQ(annOnServer().color2Mage.get(), 200) << "the server's value is untouched";

  // The grade has no hook of its own: the next colour change packs with it.
  annOnServer().grade = 1;
  Settle();
  annOnServer().color2Mage = 7;
  Settle();
  // The shift is 48 although the first palette here has only 8 entries: 7 + 48 = 55 in red and 2 +
  // 48 = 50 in alpha.
  EXPECT_EQ(looks().shaderColor, (Color32{55, SkinByte(1), 0, 50})) << "graded: the second palette";
}

TEST_F(Looks, EachClassHoldsItsWeaponAndAHarvestTargetATool) {
  struct Case {
    uint8_t cls;
    // Pointers to members let a row name a weapon field without an object; the field is read from
    // Bob's copy of Ann when the row runs.
    std::vector<Ref<GameObject> PlayerAppearance::*> shown;
  } cases[] = {
      {0, {&PlayerAppearance::swordGob, &PlayerAppearance::shieldGob}},
      {1, {&PlayerAppearance::bowGob}},
      {2, {&PlayerAppearance::wandGob}},
      {3, {&PlayerAppearance::maceGob}},
  };
  const std::vector<Ref<GameObject> PlayerAppearance::*> all{
      &PlayerAppearance::swordGob, &PlayerAppearance::shieldGob, &PlayerAppearance::bowGob,
      &PlayerAppearance::wandGob,  &PlayerAppearance::maceGob,   &PlayerAppearance::pickGob,
      &PlayerAppearance::AxGob};
  for (const Case& c : cases) {
    annOnServer().currentClass = c.cls;
    Settle();
    for (auto member : all) {
      const bool expected = std::find(c.shown.begin(), c.shown.end(), member) != c.shown.end();
      EXPECT_EQ(Shown(looks().*member), expected) << "class " << int(c.cls);
    }
  }
  // Ann targets the sapling, then the iron vein, of the sandbox's field.
  auto node = [&](HarvestType type) -> Entity* {
    for (Entity* e : realm.server().Get<Entities>().onlineEntity)
      if (e->harvestType() == type) return e;
    return nullptr;
  };
  ASSERT_NE(node(HarvestType::Tree), nullptr);
  ASSERT_NE(node(HarvestType::Mine), nullptr);
  // Brought beside Ann, so that Bob's client has them too.
  const Vec3 at = annOnServer().transform().position();
  node(HarvestType::Tree)->transform().SetPosition(at + Vec3(2, 0, 0));
  node(HarvestType::Mine)->transform().SetPosition(at + Vec3(-2, 0, 0));
  Settle();
  // The loop above left Ann in class 3, so the mace is the weapon that must give way to the tool
  // and come back once the target is cleared.
  annOnServer().SetTarget(node(HarvestType::Tree));
  Settle();
  EXPECT_TRUE(Shown(looks().AxGob));
  EXPECT_FALSE(Shown(looks().pickGob));
  EXPECT_FALSE(Shown(looks().maceGob)) << "every class weapon is put away";
  annOnServer().SetTarget(node(HarvestType::Mine));
  Settle();
  EXPECT_TRUE(Shown(looks().pickGob));
  EXPECT_FALSE(Shown(looks().AxGob));
  annOnServer().SetTarget(nullptr);
  Settle();
  EXPECT_TRUE(Shown(looks().maceGob)) << "back to the class weapon";
}

// Ann, a warrior, walks round a corner on Bob's screen: her sword and shield show the picture for the
// way she walks, the side one mirrored for left, and go behind her body where it would hide them.
TEST_F(Looks, HeldWeaponsTurnWithTheWayTheirPlayerWalks) {
  annOnServer().currentClass = 0;
  Settle();
  // The distance covered in one frame at the default speed, so the server moves her as a walk
  // would and not in one jump.
  constexpr float kStep = Player::kDefaultSpeed * static_cast<float>(Realm::kFrameSeconds);
  const SpriteRenderer& body = *looks().spriteBody;
  const SpriteRenderer& sword = *looks().swordGob->GetComponent<SpriteRenderer>();
  const SpriteRenderer& shield = *looks().shieldGob->GetComponent<SpriteRenderer>();
  struct Case {
    const char* what;
    Vec3 step;
    const char* sword;
    bool mirrored;
    bool swordBehind;
    bool shieldBehind;
  } cases[] = {
      {"walking left", {-kStep, 0, 0}, "looks/held_sword_side", true, false, true},
      {"walking up", {0, kStep, 0}, "looks/held_sword_up", false, true, true},
      {"walking right", {kStep, 0, 0}, "looks/held_sword_side", false, false, true},
      {"walking down", {0, -kStep, 0}, "looks/held_sword_down", false, false, false},
  };
  // Each turn starts from the one before, so leftovers show: after walking left and then up,
  // walking right needs the same side picture with the mirroring off again.
  for (const Case& c : cases) {
    for (int frame = 0; frame < 15; ++frame) {
      annOnServer().transform().SetPosition(annOnServer().transform().position() + c.step);
      realm.Step();
    }
    Settle(0.5);  // her copy arrives and stands, still looking the way it walked
    ASSERT_NE(sword.sprite, nullptr) << c.what;
    EXPECT_EQ(sword.sprite->name, c.sword) << c.what;
    EXPECT_EQ(sword.flipX, c.mirrored) << c.what;
    // The lower order in the layer is drawn first and so lies behind. Comparing with the body's
    // order keeps the test free of particular numbers.
    EXPECT_EQ(sword.orderInLayer < body.orderInLayer, c.swordBehind) << c.what;
    EXPECT_EQ(shield.orderInLayer < body.orderInLayer, c.shieldBehind) << c.what;
  }
}

TEST_F(Looks, OutfitsDressTheirSlotsForTheirClassAndOnlyTheBackIsTakenOff) {
  Settle(2);  // past the start-up's grace, so a class change redraws the slots
  // Robe and plate are in the list together; the class decides which one the armour slot shows.
  // Ann still has her starting class here, which is the warrior's.
  annOnServer().visualEquipment.Add(Visual("Mage Robe"));
  annOnServer().visualEquipment.Add(Visual("Warrior Plate"));
  annOnServer().visualEquipment.Add(Visual("Red Cape"));
  annOnServer().visualEquipment.Add(Visual("Straw Hat"));
  Settle();
  EXPECT_EQ(slot(0).spriteDown->name, "looks/armour_warrior_down") << "a warrior wears the plate";
  EXPECT_EQ(slot(1).spriteLeftRight->name, "looks/straw_hat_side");
  EXPECT_EQ(slot(3).spriteUp->name, "looks/red_cape_up");

  annOnServer().currentClass = 2;
  Settle();
  EXPECT_EQ(slot(0).spriteDown->name, "looks/armour_mage_down") << "the mage the robe";

  // The higher index goes first: removing entry 0 would move the cape from 2 to 1. What stays is
  // the plate and the hat, and since the plate is not a mage's, the armour slot has nothing to
  // change to.
  annOnServer().visualEquipment.RemoveAt(2);  // the cape
  annOnServer().visualEquipment.RemoveAt(0);  // the robe
  Settle();
  EXPECT_EQ(slot(3).spriteUp, nullptr) << "no cape: the back is cleared";
  EXPECT_EQ(slot(0).spriteDown->name, "looks/armour_mage_down") << "an armour slot keeps what it shows";
}

TEST_F(Looks, AClassChangeInTheFirstTwoSecondsLeavesTheSlotsAsTheyWere) {
  // Cid joins late so that the two seconds counted from timerStartClient are still running on his
  // copy.
  Client& cid = realm.Join("Cid");
  ASSERT_TRUE(realm.RunUntil([&] { return bob.ViewOf(cid) != nullptr; }));
  PlayerAppearance& cidLooks = LooksOf(bob.ViewOf(cid));
  Player& cidOnServer = PlayerOf(realm.ServerPlayerOf(cid));
  cidOnServer.visualEquipment.Add(Visual("Warrior Plate"));
  cidOnServer.visualEquipment.Add(Visual("Hunter Jerkin"));
  realm.Run(0.5);
  SubAnimation& armor = *cidLooks.visualInfo[0].location;
  ASSERT_EQ(armor.spriteDown->name, "looks/armour_warrior_down");
  // Runs on to 1.5 seconds after the copy's start, or not at all if that has passed. The check
  // then falls at about 1.6, inside the two seconds.
  realm.Run(std::max(0.0, cidLooks.timerStartClient + 1.5 - PlayerOf(bob.ViewOf(cid)).NetworkTime()));
  cidOnServer.currentClass = 1;
  realm.Run(0.1);
  EXPECT_TRUE(Shown(cidLooks.bowGob)) << "weapons follow at once";
  EXPECT_EQ(armor.spriteDown->name, "looks/armour_warrior_down") << "the slots wait";
  realm.Run(1);
  // By now about 2.6 seconds have gone by. Class 1 is already set, so assigning it again would be
  // no change; going to 3 and back makes one. Class 3 has no armour in the list, so only the
  // return can put the jerkin on.
  cidOnServer.currentClass = 3;
  realm.Run(0.1);
  cidOnServer.currentClass = 1;
  realm.Run(0.1);
  EXPECT_EQ(armor.spriteDown->name, "looks/armour_hunter_down");
}

TEST_F(Looks, APlayerKillerWearsTheSkullOfItsLevelInItsOwnColours) {
  annOnServer().visualEquipment.Add(Visual("Straw Hat"));
  annOnServer().pvpLvl = 7;  // three skulls: the last one
  Settle();
  EXPECT_EQ(slot(1).spriteDown->name, "looks/skull_2_down");
  EXPECT_TRUE(slot(1).gameObject().activeSelf());
  // White stands for the skull's own colouring: no palette indexes are packed into it. At level 0
  // the straw hat returns, and the packed colour with it.
  EXPECT_EQ(looks().spriteHat->color, (Color32{255, 255, 255, 255}));
  annOnServer().pvpLvl = 0;
  Settle();
  EXPECT_EQ(slot(1).spriteDown->name, "looks/straw_hat_down");
  EXPECT_EQ(looks().spriteHat->color, looks().shaderColor);
}

TEST_F(Looks, NoHatNoSkullAndTheAttackedSeesItsAttacker) {
  Player& bobOnServer = PlayerOf(realm.ServerPlayerOf(bob));
  annOnServer().visualEquipment.Add(Visual("Warrior Plate"));
  // The entry is in Bob's owner-only state, so his client can tell that Ann attacked him although
  // her pvpLvl stays 0. The skull shown below is number 0 and keeps the palette colours, unlike a
  // killer's white one.
  bobOnServer.owned().attackersPvp.Set(annOnServer().id, 1e9);
  Settle();
  EXPECT_EQ(slot(1).spriteDown, nullptr) << "without a hat the slot is cleared before the skull rule";
  annOnServer().visualEquipment.Add(Visual("Straw Hat"));
  Settle();
  EXPECT_EQ(slot(1).spriteDown->name, "looks/skull_0_down") << "Bob sees who attacked him";
  EXPECT_EQ(looks().spriteHat->color, looks().shaderColor) << "in the palette colours";
}

TEST_F(Looks, ABodyAuraDressesTheArmorCoversTheHeadAndHidesTheHat) {
  annOnServer().visualEquipment.Add(Visual("Warrior Plate"));
  annOnServer().visualEquipment.Add(Visual("Straw Hat"));
  annOnServer().visualEquipment.Add(Visual("Bandana"));
  Settle();
  SubAnimation& head = slot(PlayerAppearance::kHeadSlot);
  // Ends 60 seconds from now, well beyond the test, so the aura goes only when the list is
  // cleared. The Knight Aura dresses the body; the Giant Aura below changes the size and not the
  // dress, so armour, hat and head must come back.
  annOnServer().auras.Add(Aura{"Knight Aura", annOnServer().NetworkTime() + 60});
  Settle();
  EXPECT_EQ(slot(0).spriteDown->name, "looks/knight_down");
  EXPECT_FALSE(slot(1).gameObject().activeSelf()) << "no hat over a body aura";
  EXPECT_FALSE(head.renderer->enabled());
  EXPECT_EQ(head.gameObject().GetComponent<SortingGroup>()->orderInLayer,
            PlayerAppearance::kCoveredHeadOrder);

  annOnServer().auras.Clear();
  annOnServer().auras.Add(Aura{"Giant Aura", annOnServer().NetworkTime() + 60});
  Settle();
  EXPECT_EQ(slot(0).spriteDown->name, "looks/armour_warrior_down");
  EXPECT_TRUE(slot(1).gameObject().activeSelf());
  EXPECT_TRUE(head.renderer->enabled());
  EXPECT_EQ(looks().transform().localScale(), Vec3(1.5f, 1.5f, 1)) << "a size aura scales the figure";
}

TEST_F(Looks, APetFollowsAndAMountCarriesUntilTheirNamesChange) {
  annOnServer().currentPetName = std::string("Little Owl");
  annOnServer().currentMountName = std::string("Brown Horse");
  Settle();
  // Kept to compare by address later: after the unknown name the very same follower must still be
  // there, not a new one that looks alike.
  MiniPet* pet = looks().currentMiniPet.get();
  ASSERT_NE(pet, nullptr);
  EXPECT_EQ(pet->owner.get(), &annAtBob());
  EXPECT_EQ(pet->transform().parent(), nullptr) << "the follower walks by itself";
  ASSERT_NE(looks().currentMount.get(), nullptr);
  EXPECT_EQ(looks().currentMount->transform().parent(), &looks().mountSlot->transform());

  annOnServer().currentPetName = std::string("No Such Pet");
  Settle();
  EXPECT_EQ(looks().currentMiniPet.get(), pet) << "an unknown name changes nothing";
  annOnServer().currentPetName = std::string("Fire Fox");
  annOnServer().currentMountName = std::string("");
  Settle();
  ASSERT_NE(looks().currentMiniPet.get(), nullptr);
  EXPECT_EQ(looks().currentMiniPet->gameObject().name(), "Pet_fire_fox");
  EXPECT_EQ(looks().currentMount.get(), nullptr);

  // Ann's copy is gone after this, so looks() can no longer be used and the pet is searched by
  // name in Bob's scene. It has no parent, so it would not vanish along with her object tree.
  realm.Leave(ann);
  Settle();
  EXPECT_EQ(bob.scene().FindObject("Pet_fire_fox"), nullptr) << "the follower goes with its owner";
}

TEST_F(Looks, AShieldThatStartsShowsOnceAndGoesWhenItEnds) {
  auto shields = [&] {
    return bob.ViewOf(ann)->gameObject().GetComponentsInChildren<ShieldVisualEffect>().size();
  };
  const double now = annOnServer().NetworkTime();
  annOnServer().reflect = now + 1;
  Settle();
  EXPECT_EQ(shields(), 1u);
  annOnServer().reflect = now + 3;  // extended while it runs
  Settle();
  EXPECT_EQ(shields(), 1u);
  // Some 0.4 seconds have passed, so three more reach about 3.4, beyond the extended end at 3. The
  // count before was taken while the first end, at 1, was still ahead.
  Settle(3);
  EXPECT_EQ(shields(), 0u) << "gone once the end time passed";
}

TEST_F(Looks, EachFrameThePackedColourReturnsToAnUnfadedArmourAndHat) {
  annOnServer().color1Warrior = 3;
  Settle();
  const Color32 packed = looks().shaderColor;
  // If the packed colour were white, the killer's white hat at the end could not be told from it.
  ASSERT_NE(packed, (Color32{255, 255, 255, 255}));
  SpriteRenderer& armor = *looks().spriteArmor;
  SpriteRenderer& hat = *looks().spriteHat;

  // A flash left both opaque in another colour: the next frame paints them back.
  armor.color = hat.color = Color32{10, 20, 30, 255};
  realm.Step();
  EXPECT_EQ(armor.color, packed);
  EXPECT_EQ(hat.color, packed);
  // One step short of opaque is faded: it keeps its colour.
  armor.color = hat.color = Color32{10, 20, 30, 254};
  realm.Step();
  EXPECT_EQ(armor.color, (Color32{10, 20, 30, 254}));
  EXPECT_EQ(hat.color, (Color32{10, 20, 30, 254}));
  // A player killer's opaque hat is white, whatever the packed colour is.
  annOnServer().pvpLvl = 1;
  Settle();
  hat.color = Color32{10, 20, 30, 255};
  realm.Step();
  EXPECT_EQ(hat.color, (Color32{255, 255, 255, 255}));
}

TEST_F(Looks, TheRiderAndHerNameSitOnTheSaddleTheMountFaces) {
  annOnServer().currentMountName = std::string("Brown Horse");
  Settle();
  ASSERT_NE(looks().currentMount.get(), nullptr);
  Mount& horse = *looks().currentMount;
  GameObject& body = *annAtBob().spriteContent;
  GameObject& name = *annAtBob().anchorName;
  // Saddles set apart, so the one taken shows: the right one higher, the left one lower.
  GameObject& right = bob.scene().CreateObject("Right", &horse.transform());
  GameObject& left = bob.scene().CreateObject("Left", &horse.transform());
  right.transform().SetLocalPosition({0, 0.9f, 0});
  left.transform().SetLocalPosition({0, 0.6f, 0});
  horse.anchorPlayer = &right;
  horse.anchorPlayerLeft = &left;
  realm.Step();
  const Vec3 slot = looks().mountSlot->transform().localPosition();
  // The body sits at the height of the mount slot plus that of the saddle in use, 0.9 here and 0.6
  // once the mount is turned half round; the name anchor must move with it.
  EXPECT_NEAR(body.transform().localPosition().y, slot.y + 0.9f, 1e-5f);
  EXPECT_EQ(name.transform().localPosition(), body.transform().localPosition());
  horse.transform().SetLocalEulerAngles({0, 180, 0});
  annAtBob().LateUpdate();  // what the next frame's after-frame step sees of a turned mount
  EXPECT_NEAR(body.transform().localPosition().y, slot.y + 0.6f, 1e-5f) << "the left saddle";

  annOnServer().currentMountName = std::string("");
  Settle();
  EXPECT_EQ(body.transform().localPosition(), annAtBob().posPlayerZero) << "back on foot";
  EXPECT_EQ(name.transform().localPosition(), annAtBob().posPlayerZero);
}

// A player the server dresses as it spawns it (a stand-in of the village's showcase): everything
// arrives before Bob's copy has had its first frame, and still the skull and the shield show.
TEST_F(Looks, APlayerDressedAsItSpawnsShowsItsSkullAndShieldFromTheStart) {
  const Vec3 at = annOnServer().transform().position();
  NetworkIdentity& dag = realm.SpawnOnServer(kPlayerTemplate, Vec2(at) + Vec2(2, 0));
  Player& dagOnServer = PlayerOf(&dag);
  dagOnServer.visualEquipment.Add(Visual("Hunter Jerkin"));
  dagOnServer.visualEquipment.Add(Visual("Straw Hat"));
  dagOnServer.currentClass = 1;
  dagOnServer.pvpLvl = 2;
  dagOnServer.reflect = dagOnServer.NetworkTime() + 60;
  Settle(0.5);
  NetworkIdentity* dagAtBob = bob.Find(dag.netId());
  ASSERT_NE(dagAtBob, nullptr);
  SubAnimation& hat = *LooksOf(dagAtBob).visualInfo[PlayerAppearance::kHatSlot].location;
  ASSERT_NE(hat.spriteDown, nullptr);
  EXPECT_EQ(hat.spriteDown->name, "looks/skull_2_down");
  // The slot's sprite and the renderer's are separate: the slot could hold the skull while the hat
  // was still being drawn.
  EXPECT_EQ(hat.renderer->sprite, hat.spriteDown) << "the skull is what is drawn";
  EXPECT_EQ(dagAtBob->gameObject().GetComponentsInChildren<ShieldVisualEffect>().size(), 1u);
}

}  // namespace
}  // namespace ambrel::testing
