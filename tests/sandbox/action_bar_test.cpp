// Stories of the action bar over the sandbox: the shipped bar on Ann's HUD, her button presses and
// what the server makes of them. A mage's first spell aims at her target at once only with direct
// casting on; a rune press held past half a second offers the other runes instead of using one; a
// rune wants its share of mana; the pick-up button takes the first drop in the list within reach; the
// starting kit's runes fire from the slot and cool down; a phone's bar carries the aiming stick.
#include <gtest/gtest.h>

#include "engine/content/prefabs.h"
#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/events.h"
#include "engine/ui/input_module.h"
#include "engine/ui/screen.h"
#include "game/common/name_key.h"
#include "game/hud/actions/action_controls.h"
#include "game/model/catalogues.h"
#include "game/model/entity/creature_templates.h"
#include "game/model/entity/item_drop.h"
#include "game/model/entity/monster.h"
#include "game/model/world_map.h"
#include "game/net/player_calls.h"
#include "game/player/player.h"
#include "game/player/player_actions.h"
#include "sandbox/grid_walker.h"
#include "sandbox/regeneration.h"
#include "tests/sandbox/still_slime.h"
#include "tests/support/realm.h"

namespace ambrel::testing {
namespace {

constexpr Vec2 kScreenSize{1280, 720};
constexpr uint8_t kMage = 2;
/// The mage's first spell ("Fireball") in the skill list: class 2, offset 1.
constexpr size_t kFireball = 9;

Player& PlayerOf(NetworkIdentity* identity) { return *identity->GetComponent<Player>(); }

class ActionBar : public ::testing::Test {
 protected:
  void SetUp() override {
    realm.server().Destroy(*server().GetComponent<Regeneration>());
    Scene& scene = ann.scene();
    scene.Get<Screen>().SetPixelSize(kScreenSize);
    GameObject& hud = scene.CreateObject("HUD");
    hud.AddComponent<RectTransform>();
    hud.AddComponent<CanvasScaler>().referenceResolution = kScreenSize;
    hud.AddComponent<Canvas>();
    bar = &scene.Find<Prefabs>()->Instantiate("@windows/hud/actions", &hud.transform());
    Settle();
  }
  Player& mine() { return PlayerOf(ann.player()); }
  Player& server() { return PlayerOf(realm.ServerPlayerOf(ann)); }
  Players& players() { return ann.scene().Get<Players>(); }
  void Settle() { realm.Run(0.2); }
  template <typename T>
  T& Control(const std::string& path) {
    GameObject* o = ann.scene().FindObject(path.empty() ? "HUD/Actions/Bar" : "HUD/Actions/Bar/" + path);
    EXPECT_NE(o, nullptr) << path;
    return *o->GetComponent<T>();
  }
  bool Shown(const std::string& path) {
    GameObject* o = ann.scene().FindObject("HUD/Actions/Bar/" + path);
    return o && o->activeInHierarchy();
  }
  Monster& SlimeBesideAnn() { return StillSlimeEastOf(realm, ann); }
  void Carry(const std::string& item, int32_t amount) {
    ASSERT_TRUE(server().InventoryAdd(Item{.hash = GetStableHashCode(item)}, amount)) << item;
  }

  Realm realm{{.sandbox = true}};
  Client& ann = realm.Join("Ann");
  GameObject* bar = nullptr;
};

TEST_F(ActionBar, AMagesFirstSpellAimsAtTheTargetOnlyInDirectMode) {
  Monster& slime = SlimeBesideAnn();
  SwitchClass(mine(), kMage);
  Settle();
  UILaunchSkill& first = Control<UILaunchSkill>("Skill1");
  struct Case {
    bool target, direct, casts;
  };
  for (const Case c : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
    SCOPED_TRACE(::testing::Message() << "target " << c.target << ", direct " << c.direct);
    if (c.target) {
      mine().Send(CmdSetTarget, RefTo(ann.Find(slime.netId())));
    } else {
      mine().Send(CmdSetUntarget);
    }
    ann.scene().Get<PlayerHud>().mageDirect = c.direct;
    Settle();
    ASSERT_EQ(mine().target() != nullptr, c.target);
    players().spellSelect = false;
    first.SpellLaunch();
    Settle();
    EXPECT_EQ(players().spellSelect, !c.casts) << "without the cast, the next tap chooses the point";
    EXPECT_EQ(server().skills()[kFireball].cooldownEnd > server().NetworkTime(), c.casts);
  }
  // The button shows the fireball's cooldown picture and cannot be pressed meanwhile.
  EXPECT_FALSE(Control<Button>("Skill1").interactable);
  first.UnselectPosition();
  EXPECT_FALSE(players().spellSelect);
}

TEST_F(ActionBar, AHeldRuneOffersTheOtherRunesAndItsReleaseUsesNothing) {
  Carry("Fire Rune", 3);
  Carry("Wall Rune", 2);
  Settle();
  UIRuneSlot& rune = Control<UIRuneSlot>("RuneSlot");
  EXPECT_FALSE(Shown("RuneSlot/Rune")) << "nothing bound yet";
  rune.SetItem("Fire Rune");
  realm.Step();
  ASSERT_TRUE(Shown("RuneSlot/Rune"));
  EXPECT_EQ(Control<Text>("RuneSlot/Rune/Count").text, "13") << "beside the ten of the starting kit";

  rune.OnPress();
  realm.Run(0.49);
  EXPECT_EQ(rune.optionRows(), 0u) << "not yet half a second";
  realm.Run(0.03);
  ASSERT_EQ(rune.optionRows(), 1u) << "the list opens past half a second, without the bound rune";
  auto* row = ann.scene()
                  .FindObject("HUD/Actions/Bar/RuneSlot/Options")
                  ->transform()
                  .children()[0]
                  ->gameObject()
                  .GetComponent<UISlotRuneList>();
  EXPECT_EQ(row->amount->text, "2");
  rune.OnUnPress();
  rune.UseRune();  // the click that ends the long press
  EXPECT_FALSE(players().runeSelect) << "the release uses nothing";
  EXPECT_EQ(rune.optionRows(), 1u);
  rune.UseRune();
  EXPECT_EQ(rune.optionRows(), 0u) << "the next click only closes the list";
  EXPECT_FALSE(players().runeSelect);
  rune.UseRune();
  EXPECT_TRUE(players().runeSelect) << "a plain click uses the rune: its cell is chosen next";

  // Choosing from the list binds that rune, saved for the character.
  players().runeSelect = false;
  rune.OnPress();
  realm.Run(0.6);
  ASSERT_EQ(rune.optionRows(), 1u);
  row = ann.scene()
            .FindObject("HUD/Actions/Bar/RuneSlot/Options")
            ->transform()
            .children()[0]
            ->gameObject()
            .GetComponent<UISlotRuneList>();
  row->button->onClick.Emit();
  EXPECT_EQ(rune.runeName, "Wall Rune");
  EXPECT_EQ(rune.optionRows(), 0u);
  realm.Step();
  EXPECT_EQ(Control<Text>("RuneSlot/Rune/Count").text, "2");
  rune.SetItem("No Such Rune");
  EXPECT_FALSE(Shown("RuneSlot/Rune")) << "an unknown name hides the slot";
}

TEST_F(ActionBar, TheStartingRunesFireFromTheSlotAndCoolDown) {
  Settle();
  UIRuneSlot& rune = Control<UIRuneSlot>("RuneSlot");
  rune.SetItem("Fire Rune");
  realm.Step();
  ASSERT_TRUE(Shown("RuneSlot/Rune"));
  EXPECT_EQ(Control<Text>("RuneSlot/Rune/Count").text, "10");
  ASSERT_TRUE(Control<Button>("RuneSlot/Rune").interactable);

  rune.UseRune();
  EXPECT_TRUE(players().runeSelect) << "its cell is chosen next";
  realm.Run(0.5);
  EXPECT_EQ(Control<Text>("RuneSlot/Rune/Count").text, "9") << "the server took one";
  EXPECT_FALSE(Control<Button>("RuneSlot/Rune").interactable) << "cooling down";
  const float fill = Control<UIImage>("RuneSlot/Rune/Cooldown").fillAmount;
  EXPECT_GT(fill, 0.f);
  EXPECT_LT(fill, 1.f);

  // A second press during the cooldown, sent anyway, is refused by the server.
  mine().Send(CmdUseRune, std::string("Fire Rune"));
  realm.Run(2);
  EXPECT_EQ(Control<Text>("RuneSlot/Rune/Count").text, "9");
  EXPECT_TRUE(Control<Button>("RuneSlot/Rune").interactable) << "the cooldown is over";
  EXPECT_EQ(Control<UIImage>("RuneSlot/Rune/Cooldown").fillAmount, 0.f);
}

TEST_F(ActionBar, ARuneWantsItsShareOfManaAndShowsItsCooldown) {
  Carry("Fire Rune", 1);
  Settle();
  UIRuneSlot& rune = Control<UIRuneSlot>("RuneSlot");
  rune.SetItem("Fire Rune");
  // The definitions ask no mana of their runes; this one asks for half.
  auto& fire = const_cast<RuneItem&>(*rune.scriptableItem);
  const float manaPct = fire.manaPct, cooldown = fire.cooldown;
  fire.manaPct = 0.5f;
  const int32_t half = (server().manaMax() + 1) / 2;
  server().SetMana(half - 1);
  Settle();
  EXPECT_FALSE(Control<Button>("RuneSlot/Rune").interactable) << "one point short of half";
  server().SetMana(half);
  Settle();
  EXPECT_TRUE(Control<Button>("RuneSlot/Rune").interactable);
  EXPECT_EQ(Control<UIImage>("RuneSlot/Rune/Cooldown").fillAmount, 0.f) << "no cooldown running";
  // A rune of no cooldown at all shows an empty shade, not a division by zero.
  fire.cooldown = 0;
  realm.Step();
  EXPECT_EQ(Control<UIImage>("RuneSlot/Rune/Cooldown").fillAmount, 0.f);
  fire.manaPct = manaPct;
  fire.cooldown = cooldown;
}

TEST_F(ActionBar, PotionSlotsShowTheirCountsAndAnEmptySlotCannotBePressed) {
  Settle();
  EXPECT_EQ(Control<Text>("Health/Count").text, "5");
  EXPECT_EQ(Control<Text>("Mana/Count").text, "3");
  ASSERT_TRUE(Control<Button>("Health").interactable);
  const int32_t hurt = mine().health();
  Control<UIPotionSlot>("Health").UsePotion();
  Settle();
  EXPECT_GT(mine().health(), hurt);
  EXPECT_EQ(Control<Text>("Health/Count").text, "4");
  // Drinking every mana potion leaves an empty label and a slot that cannot be pressed.
  server().SetPotionMana(0);
  Settle();
  EXPECT_EQ(Control<Text>("Mana/Count").text, "");
  EXPECT_FALSE(Control<Button>("Mana").interactable);
}

TEST_F(ActionBar, ThePickUpButtonTakesTheFirstDropWithinReach) {
  EXPECT_FALSE(Shown("PickUp")) << "nothing lies around";
  const Vec2 at = server().position2();
  auto drop = [&](Vec2 offset, uint32_t reservedFor) {
    return Ref<NetworkIdentity>(
        &realm.SpawnOnServer(kItemDropTemplate, at + offset, nullptr, [&](GameObject& o) {
          o.SetName("Iron Ore");
          auto& d = *o.GetComponent<ItemDrop>();
          d.data = Catalogues::Get().FindItem(GetStableHashCode("Iron Ore"));
          d.playerAttribution = reservedFor;
        }));
  };
  Ref<NetworkIdentity> beyond = drop({1.6f, 0}, 0);
  Ref<NetworkIdentity> first = drop({1.2f, 0}, 0);
  Ref<NetworkIdentity> nearer = drop({0.4f, 0}, 0);
  Ref<NetworkIdentity> others = drop({0.1f, 0}, mine().netId() + 1000);
  Settle();
  ASSERT_TRUE(Shown("PickUp"));
  UIInteraction& pickUp = Control<UIInteraction>("");
  ItemDrop* found = pickUp.FindDrop();
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->netId(), first->netId()) << "the first in the list within reach, not the nearest";
  pickUp.Interact();
  Settle();
  EXPECT_FALSE(first) << "picked up";
  EXPECT_TRUE(nearer && others && beyond);
  ASSERT_NE(pickUp.FindDrop(), nullptr);
  EXPECT_EQ(pickUp.FindDrop()->netId(), nearer->netId()) << "never the drop kept for another player";
}

}  // namespace
}  // namespace ambrel::testing

namespace ambrel::testing {
namespace {

// On a phone the bar carries the aiming stick: its ring shows only while it is held, the handle
// follows the finger, a release is remembered, and the ring's cancel mark takes the aim back.
TEST(AimingStick, OnAPhoneItsRingShowsWhileHeldAndTheCancelMarkTakesTheAimBack) {
  Realm realm{{.sandbox = true}};
  Client& ann = realm.Join("Ann");
  Scene& scene = ann.scene();
  scene.Set(std::make_unique<Platform>(BuildKind::kAndroid, ann.configDir()));
  scene.Get<Screen>().SetPixelSize(kScreenSize);
  GameObject& hud = scene.CreateObject("HUD");
  hud.AddComponent<RectTransform>();
  hud.AddComponent<CanvasScaler>().referenceResolution = kScreenSize;
  Canvas& canvas = hud.AddComponent<Canvas>();
  hud.AddComponent<UIInputModule>();
  scene.Find<Prefabs>()->Instantiate("@windows/hud/actions", &hud.transform());
  realm.Run(0.2);
  GameObject* aim = scene.FindObject("HUD/Actions/Bar/Aim");
  ASSERT_NE(aim, nullptr);
  ASSERT_TRUE(aim->activeInHierarchy()) << "phones only, and this is one";
  GameObject* ring = scene.FindObject("HUD/Actions/Bar/Aim/Ring");
  auto& stick = *aim->GetComponent<SpellJoystick>();
  auto* handle = scene.FindObject("HUD/Actions/Bar/Aim/Handle")->GetComponent<RectTransform>();
  EXPECT_FALSE(ring->activeSelf());

  Input& input = scene.Get<Input>();
  auto screenOf = [&](GameObject* o) {
    scene.Get<EventSystem>().RefreshCanvases();
    return canvas.CanvasToScreen(o->GetComponent<RectTransform>()->rect().center());
  };
  const Vec2 centre = screenOf(aim);
  input.Inject({.kind = InputEvent::Kind::MouseMove, .position = centre});
  input.Inject({.kind = InputEvent::Kind::MouseDown, .button = MouseButton::Left, .position = centre});
  realm.Step();
  EXPECT_TRUE(ring->activeSelf()) << "held: the ring shows";
  input.Inject({.kind = InputEvent::Kind::MouseMove, .position = centre + Vec2(20, 0)});
  realm.Step();
  realm.Step();
  EXPECT_GT(handle->anchoredPosition.x, 10.f) << "the handle follows the finger";
  input.Inject(
      {.kind = InputEvent::Kind::MouseUp, .button = MouseButton::Left, .position = centre + Vec2(20, 0)});
  realm.Step();
  realm.Step();
  EXPECT_FALSE(ring->activeSelf());
  EXPECT_TRUE(stick.releaseJoystick);
  EXPECT_EQ(handle->anchoredPosition, Vec2(0, 0)) << "back in the middle";

  // Held again, then the cancel mark (pressed with a second finger, here the same pointer's click).
  stick.releaseJoystick = false;
  input.Inject({.kind = InputEvent::Kind::MouseMove, .position = centre});
  input.Inject({.kind = InputEvent::Kind::MouseDown, .button = MouseButton::Left, .position = centre});
  realm.Step();
  ASSERT_TRUE(ring->activeSelf());
  stick.Cancel();
  input.Inject({.kind = InputEvent::Kind::MouseUp, .button = MouseButton::Left, .position = centre});
  realm.Step();
  EXPECT_FALSE(ring->activeSelf());
  EXPECT_TRUE(stick.wasCancel);
  EXPECT_FALSE(stick.releaseJoystick) << "a cancelled aim is not released";
}

TEST(AimingStick, StaysOffTheDesktopBar) {
  Realm realm{{.sandbox = true}};
  Client& ann = realm.Join("Ann");
  GameObject& hud = ann.scene().CreateObject("HUD");
  hud.AddComponent<RectTransform>();
  hud.AddComponent<Canvas>();
  ann.scene().Find<Prefabs>()->Instantiate("@windows/hud/actions", &hud.transform());
  realm.Run(0.2);
  EXPECT_FALSE(ann.scene().FindObject("HUD/Actions/Bar/Aim")->activeInHierarchy());
}

}  // namespace
}  // namespace ambrel::testing
