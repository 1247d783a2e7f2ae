// What an entity costs a client: applying one full entity state (a 30-slot inventory, buffs and auras)
// to a fresh copy, and one realm frame with 300 such entities observed by one client, each moving and
// changing its health every tick. Prints entity_state_apply_ns (median per apply) and
// realm_frame_ms_300_entities (median of 300 ticks).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include "tests/support/realm.h"

namespace {

using ambrel::Vec3;
using ambrel::testing::Dummy;
using ambrel::testing::Realm;

constexpr int kInventorySlots = 30;
constexpr int kBuffs = 4;
constexpr int kAuras = 2;
// An odd number of rounds leaves a single middle value: index 51 / 2 = 25 has 25 rounds on either
// side.
constexpr int kApplyRounds = 51;
constexpr int kAppliesPerRound = 200;
constexpr int kEntities = 300;
constexpr int kTicks = 300;
constexpr int kWarmUpTicks = 20;
constexpr double kTickSeconds = 1.0 / ambrel::NetworkServer::kSendRate;

/// A dressed entity: level, health, mana, gold, a full inventory of mixed stacks, buffs and auras.
void Dress(Dummy& d, int seed) {
  d.level = 20 + seed % 30;
  d.SetHealth(d.healthMax() - seed % 50);
  d.SetMana(d.manaMax() / 2);
  d.SetGold(1000 + seed);
  d.speed = 3.5f;
  for (int i = 0; i < kInventorySlots; ++i) {
    // The fields are filled by position, so their order must match the declaration of Item. The
    // first one differs in every slot, for instance 115838 for i = 2.
    ambrel::Item item{100000 + i * 7919,
                      0,
                      static_cast<uint32_t>(1 + i),
                      0,
                      static_cast<uint8_t>(i % 4),
                      5000,
                      0,
                      static_cast<uint8_t>(i % 5),
                      250 + i};
    // Every third slot gets an amount of 0 and the others 1 to 19 or 20: i = 3 gives 0, i = 19
    // gives 20, i = 20 wraps round to 1.
    d.inventory.Add(ambrel::ItemSlot{item, i % 3 == 0 ? 0 : 1 + i % 20});
  }
  for (int i = 0; i < kBuffs; ++i) d.buffs.Add(ambrel::Buff{4000 + i, 1 + i, 120.0 + i, 7});
  for (int i = 0; i < kAuras; ++i)
    d.auras.Add(ambrel::Aura{i == 0 ? "Crown of Embers" : "Giant Growth", 300});
}

double ApplyNs() {
  ambrel::Scene scene;
  Dummy& source = *ambrel::testing::MakeDummy(scene).GetComponent<Dummy>();
  Dress(source, 7);
  source.ClearChanges();
  ambrel::NetworkWriter writer;
  source.SerializeState(writer, true);
  // Serialized once and kept as plain bytes, so every copy in every round decodes the same input.
  const std::vector<uint8_t> bytes(writer.bytes().begin(), writer.bytes().end());

  std::vector<double> rounds;
  for (int round = 0; round < kApplyRounds; ++round) {
    std::vector<Dummy*> copies;
    // The copies are made before the clock starts, so building them does not count towards the
    // apply time.
    for (int i = 0; i < kAppliesPerRound; ++i)
      copies.push_back(ambrel::testing::MakeDummy(scene).GetComponent<Dummy>());
    const auto start = std::chrono::steady_clock::now();
    for (Dummy* copy : copies) {
      ambrel::NetworkReader reader(bytes);
      copy->DeserializeState(reader, true);
    }
    const auto end = std::chrono::steady_clock::now();
    rounds.push_back(std::chrono::duration<double, std::nano>(end - start).count() / kAppliesPerRound);
    // Cleaning up comes after the end time is taken, so neither the destruction nor this frame
    // counts.
    for (Dummy* copy : copies) scene.Destroy(copy->gameObject());
    scene.Frame(0.01f);
  }
  std::nth_element(rounds.begin(), rounds.begin() + rounds.size() / 2, rounds.end());
  return rounds[rounds.size() / 2];
}

double FrameMs() {
  Realm realm;
  ambrel::testing::Client& client = realm.Join("Bench");
  std::vector<Dummy*> entities;
  for (int i = 0; i < kEntities; ++i) {
    // Entities fill a 19-wide grid from (1, 1), row by row: i = 20 stands at (2, 2). With 300
    // entities the last row index is 15, so no two share a base point.
    const float x = 1 + static_cast<float>(i % 19), y = 1 + static_cast<float>(i / 19 % 19);
    ambrel::NetworkIdentity& id =
        realm.SpawnOnServer(ambrel::testing::kDummyTemplate, {x, y}, nullptr,
                            [i](ambrel::GameObject& o) { Dress(*o.GetComponent<Dummy>(), i); });
    entities.push_back(id.GetComponent<Dummy>());
  }
  realm.RunUntil([&] { return client.net().spawnedCount() == static_cast<size_t>(kEntities) + 1; });

  std::vector<double> ms;
  for (int tick = 0; tick < kWarmUpTicks + kTicks; ++tick) {
    for (size_t i = 0; i < entities.size(); ++i) {
      Dummy& d = *entities[i];
      // Each tick turns an entity 0.3 radians round a circle of radius 0.4, a step of about 0.12;
      // adding i puts neighbours at different angles.
      const float angle = static_cast<float>(tick) * 0.3f + static_cast<float>(i);
      const Vec3 base(1 + static_cast<float>(i % 19), 1 + static_cast<float>(i / 19 % 19), 0);
      d.transform().SetPosition(base + Vec3(std::cos(angle), std::sin(angle), 0) * 0.4f);
      // The amount below full health rises by one each tick and falls from 39 back to 0, so it
      // differs from the previous tick's even at the wrap.
      d.SetHealth(d.healthMax() - (tick + static_cast<int>(i)) % 40);
    }
    // Moving and hurting the entities stays outside the timed span, which covers the realm's step
    // alone.
    const auto start = std::chrono::steady_clock::now();
    realm.Step(kTickSeconds);
    const auto end = std::chrono::steady_clock::now();
    if (tick >= kWarmUpTicks) ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  // With 300 samples this picks index 150, the upper of the two middle values, not their average.
  std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
  return ms[ms.size() / 2];
}

}  // namespace

int main() {
  std::printf("entity_state_apply_ns %.0f\n", ApplyNs());
  std::printf("realm_frame_ms_300_entities %.4f\n", FrameMs());
  return 0;
}
