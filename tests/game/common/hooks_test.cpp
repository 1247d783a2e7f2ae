/*
 * Exercises a registry that files callbacks under a class and a prefixed name. A call gives an
 * object and a prefix; the hooks of the object's static class and of its registered bases run in
 * name order with the arguments passed along. Each test builds its own registry, so no
 * registration carries over.
 */
#include "game/common/hooks.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace ambrel {
namespace {

struct Creature {
  std::vector<std::string> calls;
};
struct Boss : Creature {};

void DropLoot(Creature& c) { c.calls.push_back("OnDeath_Loot"); }
void Announce(Creature& c) { c.calls.push_back("OnDeath_Announce"); }
void Roar(Boss& b) { b.calls.push_back("OnDeath_Roar"); }
void Fail(Boss&) { throw std::runtime_error("hook failed"); }
void Greet(Creature& c, int times, std::string who) { c.calls.push_back(who + std::to_string(times)); }

TEST(Hooks, RunsTheClassAndInheritedHooksOfAPrefixInNameOrder) {
  HookRegistry hooks;
  hooks.Register("OnDeath_Loot", &DropLoot);
  hooks.Register("OnDeath_Announce", &Announce);
  hooks.Register("OnAggro_Greet", &Greet);
  hooks.Register("OnDeath_Roar", &Roar);
  // The registry learns of the inheritance from this call; it is what lets a Boss run the hooks
  // registered for Creature.
  hooks.RegisterBase<Boss, Creature>();

  Boss boss;
  hooks.InvokeMany(boss, "OnDeath_");
  EXPECT_EQ(boss.calls, (std::vector<std::string>{"OnDeath_Announce", "OnDeath_Loot", "OnDeath_Roar"}));

  // The class named decides which hooks run, not the object's own class.
  boss.calls.clear();
  hooks.InvokeMany(static_cast<Creature&>(boss), "OnDeath_");
  EXPECT_EQ(boss.calls, (std::vector<std::string>{"OnDeath_Announce", "OnDeath_Loot"}));

  Creature ann;
  hooks.InvokeMany(ann, "OnAggro_", 2, std::string("Ann"));
  EXPECT_EQ(ann.calls, (std::vector<std::string>{"Ann2"}));
}

TEST(Hooks, AnEmptyPrefixListIsKeptAndALateHookIsStillSeen) {
  HookRegistry hooks;
  Creature c;
  hooks.InvokeMany(c, "OnSubmit_");
  EXPECT_TRUE(hooks.MethodsByPrefix(typeid(Creature), "OnSubmit_").empty());
  // The prefix has already been looked up with no match, so registering must also reach a result
  // that was kept as empty.
  hooks.Register("OnSubmit_Log", &DropLoot);
  EXPECT_EQ(hooks.MethodsByPrefix(typeid(Creature), "OnSubmit_"), (std::vector<std::string>{"OnSubmit_Log"}));
}

TEST(Hooks, AFailingHookStopsTheRestAndReachesTheCaller) {
  HookRegistry hooks;
  hooks.Register("OnDeath_A", &Fail);
  hooks.Register("OnDeath_B", &Roar);
  Boss boss;
  EXPECT_THROW(hooks.InvokeMany(boss, "OnDeath_"), std::runtime_error);
  // Name order puts OnDeath_A first, so its exception comes before Roar has run.
  EXPECT_TRUE(boss.calls.empty());
  // Arguments that do not match the hook are refused rather than misread.
  EXPECT_THROW(hooks.InvokeMany(boss, "OnDeath_", 3), std::logic_error);
}

}  // namespace
}  // namespace ambrel
