// The networked skill effects' bytes: the caster, target and point of every effect, and the buff's name
// after them at a level of its own.
#include "game/model/skill_effects.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/scene.h"
#include "replication/net/network_identity.h"

namespace ambrel {
namespace {

std::vector<uint8_t> Tail(const NetworkWriter& writer, size_t count) {
  const auto bytes = writer.bytes();
  if (bytes.size() < count) return {bytes.begin(), bytes.end()};
  return {bytes.end() - static_cast<long>(count), bytes.end()};
}

BuffSkillEffect& MakeBuffVisual(Scene& scene) {
  GameObject& o = *scene.Construct([&] {
    GameObject& made = scene.CreateObject("Buff");
    made.AddComponent<NetworkIdentity>();
    made.AddComponent<BuffSkillEffect>();
    return &made;
  });
  return *o.GetComponent<BuffSkillEffect>();
}

TEST(SkillEffectBytes, TargetPointCasterThenTheBuffsNameBehindItsOwnMask) {
  Scene scene;
  BuffSkillEffect& buff = MakeBuffVisual(scene);
  buff._target = ObjectRef{7};
  buff.vector2Target = Vec2(1.5f, 0);
  buff._caster = ObjectRef{9};
  buff.buffName = "Haste";
  buff.ClearChanges();

  NetworkWriter full;
  buff.SerializeState(full, true);
  // Net id 7; 1.5 and 0 as floats; net id 9; the name's length + 1 in two bytes and its letters.
  const std::vector<uint8_t> spawn{7, 0, 0, 0, 0, 0,    0xC0, 0x3F, 0,   0,   0,  0,
                                   9, 0, 0, 0, 6, 0x00, 'H',  'a',  's', 't', 'e'};
  EXPECT_EQ(Tail(full, spawn.size()), spawn);

  // Only the name changed: the mask (bit 3) for the effect's own three, none of them, the mask again
  // at the buff's level, then the name.
  buff.buffName = "Slow";
  NetworkWriter delta;
  buff.SerializeState(delta, false);
  const std::vector<uint8_t> change{0x08, 0x08, 5, 0x00, 'S', 'l', 'o', 'w'};
  EXPECT_EQ(Tail(delta, change.size()), change);

  Scene elsewhere;
  BuffSkillEffect& copy = MakeBuffVisual(elsewhere);
  NetworkReader reader(full.bytes());
  copy.DeserializeState(reader, true);
  EXPECT_EQ(reader.remaining(), 0u);
  EXPECT_EQ(copy._caster.get().netId, 9u);
  EXPECT_EQ(copy.vector2Target.get(), Vec2(1.5f, 0));
  NetworkReader deltaReader(delta.bytes());
  copy.DeserializeState(deltaReader, false);
  ASSERT_TRUE(deltaReader.ok());
  EXPECT_EQ(deltaReader.remaining(), 0u);
  EXPECT_EQ(copy.buffName.get(), "Slow");
  EXPECT_EQ(copy._target.get().netId, 7u) << "untouched by the delta";
}

}  // namespace
}  // namespace ambrel
