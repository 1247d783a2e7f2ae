// Combat as a client shows it, through the sandbox: the numbers that fly off a struck monster along
// their curve and come back to fly again, the blink and the harvest node's wave in the material
// floats, the rising text, the cast announcements' projectiles and effects through the pool, and the
// networked skill effects (a projectile landing exactly, a buff's visual following its target and ending
// when the buff is renewed, an overlay following its walker).
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/platform/settings_store.h"
#include "engine/render/sprite_renderer.h"
#include "game/common/effects/effect_pool.h"
#include "game/common/name_key.h"
#include "game/model/catalogues.h"
#include "game/model/entity/combat_presentation.h"
#include "game/model/entity/creature_templates.h"
#include "game/model/entity/material_floats.h"
#include "game/model/entity/monster.h"
#include "game/model/entity/status_visuals.h"
#include "game/model/skill_definition.h"
#include "game/model/skill_effects.h"
#include "game/model/skill_world.h"
#include "game/model/world_map.h"
#include "game/net/session/network_manager_mmo.h"
#include "game/player/player.h"
#include "sandbox/grid_walker.h"
#include "tests/support/realm.h"

namespace ambrel::testing {
namespace {

// Acts on the server's entities and checks what Ann's or Bob's client scene then shows. Beside
// spawns a monster on the server and waits until Ann's client knows it; Seen turns that server
// monster into her copy of it, so it has to come second. Messages are sent from the server's
// object, realm time is advanced by steps or runs, and RootsNamed then looks for the visuals by
// name. Pooled visuals stay in the scene while inactive, so the tests tell a returned copy from a
// new one by its active flag and by the count of copies.
Cell CellOf(NetworkIdentity* identity) {
  return TileMap::WorldToCell(Vec2(identity->transform().position()));
}

// Looks at the scene's root objects alone, so a visual parented to something else is not found. By
// default an inactive copy waiting in the pool counts as gone; pass false for activeOnly to count
// the spares too, which is how the tests prove that a copy was reused.
std::vector<GameObject*> RootsNamed(Scene& scene, std::string_view name, bool activeOnly = true) {
  std::vector<GameObject*> out;
  for (GameObject* root : scene.roots())
    if (root->name() == name && (!activeOnly || root->activeSelf())) out.push_back(root);
  return out;
}

class Combat : public ::testing::Test {
 protected:
  Realm realm{{.sandbox = true}};
  Client& ann = realm.Join("Ann");
  const WorldMap& world = realm.server().Get<WorldMap>();
  Player& annOnServer = *realm.ServerPlayerOf(ann)->GetComponent<Player>();

  /// A creature of that template two walkable cells east of Ann, standing still, seen by Ann.
  Monster& Beside(uint32_t templateId) {
    // Starts two cells east and moves on east until a cell is walkable, so the creature may stand
    // farther off than two cells.
    Cell at = CellOf(realm.ServerPlayerOf(ann)) + Cell(2, 0);
    while (!world.Walkable(at)) at.x += 1;
    NetworkIdentity& id = realm.SpawnOnServer(templateId, TileMap::CellCenter(at), nullptr,
                                              [&](GameObject& o) { o.AddComponent<GridWalker>().Place(at); });
    Monster& monster = *id.GetComponent<Monster>();
    // Waits for the spawn to reach Ann's client, since Seen dereferences her copy without a check.
    // The monster returned is the server's.
    EXPECT_TRUE(realm.RunUntil([&] { return ann.Find(monster.netId()); }));
    return monster;
  }
  Monster& Seen(Monster& onServer) { return *ann.Find(onServer.netId())->GetComponent<Monster>(); }

  static const BuffSkill& IronSkin() {
    // A cast to a reference throws std::bad_cast when the skill is not a BuffSkill, so a wrong
    // definition fails at once instead of yielding null.
    return dynamic_cast<const BuffSkill&>(Catalogues::Get().GetSkill(GetStableHashCode("Iron Skin")));
  }
  /// Casts Iron Skin on Ann with its visual; the visual as Ann's client shows it, or null.
  GameObject* IronSkinOnAnn() {
    // Applying the buff and spawning its visual are two separate calls, both made on the server;
    // the wait is for the visual to appear in Ann's scene. On a timeout this returns null, which
    // callers have to assert against.
    EXPECT_TRUE(IronSkin().Apply(annOnServer));
    IronSkin().SpawnEffect(annOnServer, annOnServer);
    EXPECT_TRUE(realm.RunUntil([&] { return !RootsNamed(ann.scene(), "Buff_shield").empty(); }));
    const std::vector<GameObject*> shown = RootsNamed(ann.scene(), "Buff_shield");
    return shown.empty() ? nullptr : shown[0];
  }
};

TEST_F(Combat, ANumberFliesAlongItsCurveComesBackAndFliesAgain) {
  Monster& slime = Beside(kSlimeTemplate);
  Monster& seen = Seen(slime);
  const Vec3 at = seen.transform().position();

  slime.Send(RpcOnDamageReceived, 12, DamageType::Crit);
  realm.Step();
  std::vector<GameObject*> shown = RootsNamed(ann.scene(), "DamagePopup");
  ASSERT_EQ(shown.size(), 1u);
  GameObject* popup = shown[0];
  const TextRenderer* text = popup->GetComponentInChildren<TextRenderer>();
  EXPECT_EQ(text->text, "12");
  EXPECT_EQ(text->settings.color, kColorDamageBase) << "a crit on a monster is red";
  EXPECT_EQ(text->settings.size, 15) << "font size 6";
  EXPECT_EQ(HitEffectBlend(*seen.spritEntityRO()), 100) << "the monster blinks";
  realm.Run(0.15);
  EXPECT_EQ(HitEffectBlend(*seen.spritEntityRO()), 0);

  // Half a second at speed 2 brings it to its end, above the monster, and it stays there.
  const CurveVelocity& curve = *popup->GetComponent<CurveVelocity>();
  EXPECT_EQ(curve.startingPoint, Vec2(at.x, at.y + 1));
  EXPECT_GE(curve.endingPoint.y, at.y + 0.25f);
  // The end point may lie up to one unit to either side of the monster; the extra 0.0001 allows
  // for float rounding.
  EXPECT_LE(std::abs(curve.endingPoint.x - at.x), 1.0001f);
  // With the 0.15 seconds above this makes 0.6 since the hit was shown, past the half second the
  // flight takes.
  realm.Run(0.45);
  EXPECT_LT(glm::distance(Vec2(popup->transform().position()), curve.endingPoint), 1e-4f);

  // Its clip ends and hands it back; the next number takes it and flies from the start again.
  realm.Run(0.4);
  EXPECT_FALSE(popup->activeSelf());
  slime.Send(RpcOnDamageReceived, 7, DamageType::Heal);
  realm.Step();
  ASSERT_TRUE(popup->activeSelf()) << "the spare is reused";
  // Spares are counted here as well: a single copy in the whole scene means that no second one was
  // created.
  EXPECT_EQ(RootsNamed(ann.scene(), "DamagePopup", false).size(), 1u);
  EXPECT_EQ(text->text, "7");
  EXPECT_EQ(text->settings.color, kColorHealBase);
  EXPECT_EQ(text->settings.size, 10);
  const Vec2 back(popup->transform().position());
  EXPECT_LT(glm::distance(back, Vec2(at.x, at.y + 1)), 0.2f) << "it starts over at the monster";
  // A tenth of a second is well inside the half second of flight, so the number must be away from
  // both its start and its end.
  realm.Run(0.1);
  const Vec2 midway(popup->transform().position());
  EXPECT_GT(glm::distance(midway, back), 0.05f) << "it flies";
  EXPECT_GT(glm::distance(midway, curve.endingPoint), 0.05f);
  realm.Run(0.5);
  EXPECT_LT(glm::distance(Vec2(popup->transform().position()), curve.endingPoint), 1e-4f);

  // An entity an administrator hid shows no number.
  slime.m_AdminHide = true;
  // Gives the hidden flag time to reach the client, and the previous number time to finish its
  // clip and go inactive. Without this wait that number would still be counted below.
  realm.Run(0.5);
  slime.Send(RpcOnDamageReceived, 3, DamageType::Normal);
  realm.Step();
  EXPECT_TRUE(RootsNamed(ann.scene(), "DamagePopup").empty());
}

TEST_F(Combat, AHarvestNodeWavesAndShowsNoNumber) {
  Monster& ore = Beside(kOreTemplate);
  Monster& seen = Seen(ore);
  // Half health gives the wave a strength that depends on the health: with a fraction of 0.5 the
  // formula below yields ((1 - 0.5) + 1) * 0.9 = 1.35.
  ore.SetHealth(ore.healthMax() / 2);
  realm.Run(0.1);
  ore.Send(RpcOnDamageReceived, 4, DamageType::Normal);
  realm.Step();
  EXPECT_TRUE(RootsNamed(ann.scene(), "DamagePopup").empty());
  const float fraction = seen.HealthPercent();
  EXPECT_FLOAT_EQ(WaveStrength(*seen.spritEntityRO()), ((1 - fraction) + 1) * 0.9f);
  EXPECT_EQ(HitEffectBlend(*seen.spritEntityRO()), 0) << "no blink";
  realm.Run(0.35);
  EXPECT_EQ(WaveStrength(*seen.spritEntityRO()), 0);
}

TEST_F(Combat, WithTheFlyingTextsOffANumberRisesInsteadEvenOnAHarvestNode) {
  Monster& ore = Beside(kOreTemplate);
  Monster& seen = Seen(ore);
  // Set on Ann's copy, because it is the client that picks and shows the number.
  seen.damageNumberPopupPrefabNormal = "@templates/effects/damage_number";

  // "OldDamage" at its default keeps the flying texts, template or not: a harvest node shows none.
  ore.Send(RpcOnDamageReceived, 4, DamageType::Normal);
  realm.Step();
  EXPECT_TRUE(RootsNamed(ann.scene(), "DamageNumber").empty());
  EXPECT_TRUE(RootsNamed(ann.scene(), "DamagePopup").empty());
  realm.Run(0.35);  // its wave dies down

  // Turned off, the same hit rises as a number over the node; a miss shows nothing in this style.
  ann.scene().Find<SettingsStore>()->SetInt("OldDamage", 0);
  ore.Send(RpcOnDamageReceived, 4, DamageType::Normal);
  ore.Send(RpcOnDamageReceived, 0, DamageType::Miss);
  realm.Step();
  const std::vector<GameObject*> numbers = RootsNamed(ann.scene(), "DamageNumber");
  // Two hits were sent, so a single number means the miss added none.
  ASSERT_EQ(numbers.size(), 1u);
  EXPECT_EQ(numbers[0]->GetComponentInChildren<TextRenderer>()->text, "4");
  EXPECT_EQ(numbers[0]->GetComponent<DamageNumber>()->value, 4);
  EXPECT_EQ(WaveStrength(*seen.spritEntityRO()), 0) << "no wave in this style";

  // It rises, goes back to the pool at the end of its life, and the next number takes it again.
  realm.Run(1);
  EXPECT_FALSE(numbers[0]->activeSelf());
  ore.Send(RpcOnDamageReceived, 9, DamageType::Normal);
  realm.Step();
  EXPECT_TRUE(numbers[0]->activeSelf());
  EXPECT_EQ(numbers[0]->GetComponentInChildren<TextRenderer>()->text, "9");
}

TEST_F(Combat, TheRisingTextAndTheDeathEffectShowWhereTheyAreSent) {
  Monster& slime = Beside(kSlimeTemplate);
  const Vec3 me = ann.player()->transform().position();
  annOnServer.Send(RpcShowUpPopup, std::string("Level 2"), uint8_t{255}, uint8_t{220}, uint8_t{0});
  realm.Step();
  std::vector<GameObject*> up = RootsNamed(ann.scene(), "UpPopup");
  ASSERT_EQ(up.size(), 1u);
  // The text starts half a unit to the right of Ann's own figure and one and a half above it, at
  // depth 0. The message carries three colour bytes, and the text gets full alpha.
  EXPECT_EQ(up[0]->transform().position(), Vec3(me.x + 0.5f, me.y + 1.5f, 0));
  EXPECT_EQ(up[0]->GetComponentInChildren<TextRenderer>()->text, "Level 2");
  EXPECT_EQ(up[0]->GetComponentInChildren<TextRenderer>()->settings.color, (Color32{255, 220, 0, 255}));
  realm.Run(2);
  EXPECT_TRUE(RootsNamed(ann.scene(), "UpPopup").empty()) << "its clip removes it";

  slime.SetHealth(0);
  // The qualified name runs Entity's own version directly, whatever a derived class overrides.
  slime.Entity::OnDeath();  // what the sandbox's death rule runs
  realm.Step();
  std::vector<GameObject*> puff = RootsNamed(ann.scene(), "Effect_poof");
  ASSERT_EQ(puff.size(), 1u);
  EXPECT_EQ(Vec2(puff[0]->transform().position()), slime.position2());
}

TEST_F(Combat, AFallenMonsterLeavesItsOwnFallWhichThePoolPlaysAgainAtTheNextDeath) {
  Monster& king = Beside(kSlimeKingTemplate);
  Monster& seen = Seen(king);
  // Kills the king on the server and waits up to a second for Ann's copy to show the dead state.
  // An ASSERT inside a lambda leaves just the lambda, so after a timeout the test body goes on to
  // its next check.
  auto die = [&] {
    king.SetHealth(0);
    king.SetState(std::string(Entity::kDead));
    ASSERT_TRUE(realm.RunUntil([&] { return seen.lastCacheState == StateType::DEAD; }, 1));
  };
  die();
  std::vector<GameObject*> falls = RootsNamed(ann.scene(), "Fall_slime_king");
  ASSERT_EQ(falls.size(), 1u);
  GameObject* fall = falls[0];
  EXPECT_EQ(Vec2(fall->transform().position()), seen.position2());
  EXPECT_EQ(fall->transform().localScale(), seen.transform().localScale()) << "a mini-boss falls at its size";
  // Guards the comparison above: with both scales at 1 it would pass without proving that the size
  // was carried over.
  EXPECT_GT(fall->transform().localScale().x, 1.f);
  const SpriteRenderer& sprite = *fall->GetComponent<SpriteRenderer>();
  EXPECT_FLOAT_EQ(HsvShift(sprite), 40) << "in its own hue";
  EXPECT_TRUE(fall->GetComponent<Animator>()->IsPlaying("fall"));
  EXPECT_FALSE(seen.spritEntityRO()->gameObject().shown()) << "the body itself is hidden";

  realm.Run(1.6);
  EXPECT_FALSE(fall->activeSelf()) << "back in the pool";
  king.Revive(1);
  king.SetState(std::string(Entity::kIdle));
  // Ann's copy has to be seen idle before the second death. Otherwise its cached state would still
  // be DEAD from the first one, and the wait inside die would end at once.
  ASSERT_TRUE(realm.RunUntil([&] { return seen.lastCacheState == StateType::IDLE; }, 1));
  die();
  EXPECT_TRUE(fall->activeSelf()) << "the same copy falls again";
  EXPECT_EQ(RootsNamed(ann.scene(), "Fall_slime_king", false).size(), 1u);
  EXPECT_LT(fall->GetComponent<Animator>()->normalizedTime(), 0.5f) << "from its first frame";
  // This reference is to the first fall's sprite; as the copy is the same one, it shows the colour
  // after reuse.
  EXPECT_EQ(sprite.color.a, 255) << "not left faded";
}

TEST_F(Combat, CastAnnouncementsFlyAndShowTheirEffectsThroughThePool) {
  Monster& slime = Beside(kSlimeTemplate);
  const Vec2 goal = slime.position2();
  annOnServer.Send(RpcSpawnProjectile, GetStableHashCode("Hunter Attack"), goal);
  realm.Step();
  std::vector<GameObject*> shots = RootsNamed(ann.scene(), "Effect_projectile");
  ASSERT_EQ(shots.size(), 1u);
  GameObject* shot = shots[0];
  const Sprite* arrow = shot->GetComponent<SpriteRenderer>()->sprite;
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->name, "effects/arrow");
  ASSERT_TRUE(realm.RunUntil([&] { return !shot->activeSelf(); }, 2)) << "it lands and goes back";
  // The announced shot may stop anywhere within kArrival of its goal, unlike the networked
  // projectile tested below, which has to land on its point exactly.
  EXPECT_LT(glm::distance(Vec2(shot->transform().position()), goal), ProjectileGeneric::kArrival);

  // Two points and more than the cap: the target effects stop at the cap, the caster's shows once.
  std::vector<Vec2> points(Entity::kMaxEffectPositions + 5, goal);
  annOnServer.Send(RpcSpawnEffect, GetStableHashCode("Warrior Attack"), points);
  annOnServer.Send(RpcSpawnEffectTarget, GetStableHashCode("Whirlwind"), RefTo(slime.identity()));
  // No object has this id, so of the two whirlwind messages one alone finds a target.
  annOnServer.Send(RpcSpawnEffectTarget, GetStableHashCode("Whirlwind"), ObjectRef{987654});
  annOnServer.Send(RpcSpawnProjectile, 12345, goal);  // no such skill: nothing
  annOnServer.Send(RpcSpawnProjectile, GetStableHashCode("Hunter Attack"), Vec2(NAN, 0));  // nowhere: nothing
  realm.Step();
  EXPECT_EQ(RootsNamed(ann.scene(), "Effect_slash").size(), Entity::kMaxEffectPositions);
  EXPECT_EQ(RootsNamed(ann.scene(), "Effect_whirl").size(), 1u) << "the absent target shows nothing";
  // Neither refused message launched a shot, and the earlier one is inactive in the pool, so no
  // active projectile remains.
  EXPECT_EQ(RootsNamed(ann.scene(), "Effect_projectile").size(), 0u);
}

TEST_F(Combat, AProjectileOvershootingItsPointLandsOnItExactly) {
  Monster& slime = Beside(kSlimeTemplate);
  const Vec2 from = slime.position2() + Vec2(0, 2);
  // The way is about 0.11 units long, which a speed of 14 covers in roughly 8 milliseconds.
  const Vec2 aim = from + Vec2(0.1f, 0.05f);  // on the server, nearer than one step of 14 units a second
  NetworkIdentity& id = realm.SpawnOnServer(90, from, nullptr, [&](GameObject& o) {
    auto* shot = o.GetComponent<ProjectileSkillEffect>();
    shot->SetCaster(&annOnServer);
    shot->SetTarget(&slime);
    shot->vector2Target = aim;
    // Keeps the projectile alive after it lands, so that both the server's and the client's copy
    // can still be found and compared.
    shot->dontDestroyOnHit = true;
  });
  ASSERT_TRUE(realm.RunUntil([&] { return ann.Find(id.netId()); }));
  // The client starts it at its caster's hand and flies it from there: its last step overshoots too.
  realm.Run(0.5);
  const NetworkIdentity* seen = ann.Find(id.netId());
  ASSERT_NE(seen, nullptr);
  // Compared for equality, without a tolerance: a step longer than the way left has to end on the
  // point itself.
  EXPECT_EQ(Vec2(seen->transform().position()), aim);
  EXPECT_EQ(Vec2(id.transform().position()), aim);
}

TEST_F(Combat, AHomingShotFollowsItsTargetAndTheServerEndsItOnArrival) {
  Monster& slime = Beside(kSlimeTemplate);
  const int32_t before = slime.health();
  ProjectileShot shot{dynamic_cast<const TargetProjectileSkill*>(
                          Catalogues::Get().FindSkill(GetStableHashCode("Hunter Attack"))),
                      &annOnServer, &slime};
  realm.server().Get<SkillEffects>().FireProjectile(shot);
  // The arrow must first be seen; otherwise the last wait, for no arrow in the scene, could pass
  // before one was ever shown.
  ASSERT_TRUE(realm.RunUntil([&] { return !RootsNamed(ann.scene(), "Projectile_arrow").empty(); }));
  ASSERT_TRUE(realm.RunUntil([&] { return slime.health() < before; }, 2)) << "it lands on the slime";
  ASSERT_TRUE(realm.RunUntil([&] { return RootsNamed(ann.scene(), "Projectile_arrow").empty(); }));
}

TEST_F(Combat, ABuffsVisualFollowsItsTargetWhileTheBuffRuns) {
  GameObject* visual = IronSkinOnAnn();
  ASSERT_TRUE(visual);
  Player& annSeen = *ann.player()->GetComponent<Player>();
  // Moves the server's Ann by one unit; half a second later the visual is measured against her
  // figure on her own client, since that is what it follows there.
  annOnServer.transform().SetPosition(annOnServer.transform().position() + Vec3(1, 0, 0));
  realm.Run(0.5);
  EXPECT_LT(glm::distance(Vec2(visual->transform().position()), BoundsCentre(annSeen)), 1e-4f);
  annOnServer.RemoveBuff("Iron Skin");
  ASSERT_TRUE(realm.RunUntil([&] { return RootsNamed(ann.scene(), "Buff_shield").empty(); }))
      << "the server ends it with the buff";
}

TEST_F(Combat, ARenewedBuffEndsItsOldVisualOnTheServer) {
  ASSERT_TRUE(IronSkinOnAnn());
  // Lets some of the buff's time run down, so that applying it again makes the time left jump up.
  // That jump tells a renewed buff from one that merely runs on.
  realm.Run(1);
  ASSERT_TRUE(IronSkin().Apply(annOnServer));  // more time left than a frame ago
  EXPECT_TRUE(realm.RunUntil([&] { return RootsNamed(ann.scene(), "Buff_shield").empty(); }))
      << "its old visual ends";
  // An index of 0 or more means the buff is still there, so the visual did not end because the
  // buff ran out.
  EXPECT_GE(annOnServer.GetBuffIndexByName("Iron Skin"), 0) << "while the buff runs on";
}

TEST_F(Combat, AnOverlayFollowsItsWalkerGoesBehindItWalkingUpAndEndsWithIt) {
  Client& bob = realm.Join("Bob");
  ASSERT_TRUE(realm.RunUntil([&] { return bob.Find(annOnServer.netId()); }));
  // The overlay is attached to Ann as Bob's client sees her, so it follows a copy driven by the
  // network and not the server's own object.
  Entity& seen = *bob.Find(annOnServer.netId())->GetComponent<Entity>();
  GameObject& overlay = bob.scene().CreateObject("Overlay");
  overlay.AddComponent<Animator>();
  SortingGroup& order = overlay.AddComponent<SortingGroup>();
  overlay.AddComponent<AnimationEffect>().target = &seen;
  // Turns false once the overlay is destroyed, which a plain reference could not tell; the last
  // check relies on it.
  Ref<GameObject> held(&overlay);

  GridWalker& walker = *annOnServer.GetComponent<GridWalker>();
  // Moves the server's walker by one cell and waits until Bob's copy faces the same way. The extra
  // step after that lets the overlay react to the new direction before it is checked.
  const auto walk = [&](Cell step) {
    const Cell next = walker.cell() + step;
    ASSERT_TRUE(world.Walkable(next));
    walker.StepTo(next);
    ASSERT_TRUE(realm.RunUntil([&] { return seen.movementManager->direction() == Vec2(step); }));
    realm.Step();
  };
  walk({0, 1});
  EXPECT_EQ(order.orderInLayer, AnimationEffect::kBehindOrder) << "walking up, it is drawn behind";
  EXPECT_EQ(Vec2(overlay.transform().position()), seen.position2());
  // A step to the east has to undo the order set by the walk up, so the overlay comes back to the
  // front.
  walk({1, 0});
  EXPECT_EQ(order.orderInLayer, 0);

  annOnServer.SetHealth(0);
  EXPECT_TRUE(realm.RunUntil([&] { return !held; })) << "it ends once its walker has no health";
}

TEST_F(Combat, StatusAurasSitOnTheirOwnersWhileTheirTimesRun) {
  Monster& slime = Beside(kSlimeTemplate);
  ann.manager()->effectShield = "@templates/effects/aura_shield";
  ServeSlowAura(ann.scene(), "@templates/effects/aura_slow");
  // Both times are set one second ahead of the server's clock, on the server's objects, and are
  // expected to reach the client from there.
  annOnServer.reflect = annOnServer.NetworkTime() + 1;
  slime.timerSpeed = slime.NetworkTime() + 1;
  realm.Run(0.2);
  GameObject& annSeen = ann.player()->gameObject();
  GameObject& slimeSeen = Seen(slime).gameObject();
  // The auras are looked up as children of their owners, not as scene roots, so RootsNamed would
  // not find them.
  const Transform* shield = annSeen.transform().Find("Aura_shield");
  const Transform* frost = slimeSeen.transform().Find("Aura_slow");
  ASSERT_NE(shield, nullptr);
  ASSERT_NE(frost, nullptr);
  EXPECT_EQ(frost->position(), slimeSeen.transform().position()) << "a child at its owner's feet";
  // Together with the 0.2 seconds above this makes 1.4, past the one second both effects were
  // given.
  realm.Run(1.2);
  EXPECT_EQ(annSeen.transform().Find("Aura_shield"), nullptr) << "the shield's time is over";
  EXPECT_EQ(slimeSeen.transform().Find("Aura_slow"), nullptr);
}

}  // namespace
}  // namespace ambrel::testing
