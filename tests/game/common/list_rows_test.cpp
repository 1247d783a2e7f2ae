/*
 * Covers a helper that brings a parent's child rows to a wanted number and one that tells whether
 * a listed key went down this frame. Both depend on frame timing, so the tests separate what holds
 * within a frame from what holds after the next.
 */
#include "game/common/list_rows.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "game/common/input_checks.h"

namespace ambrel {
namespace {

TEST(BalancePrefabs, KeepsTheFirstRowsAndCountsRightWithinAFrame) {
  Scene scene;
  GameObject& list = scene.CreateObject("List");
  int made = 0;
  // The running number names the rows in the order they are made, so the survivors can be told
  // apart and made shows how many were created.
  RowMaker makeRow = [&](Transform& parent) -> GameObject& {
    return scene.CreateObject("Row" + std::to_string(made++), &parent);
  };

  BalancePrefabs(scene, makeRow, 3, list.transform());
  ASSERT_EQ(list.transform().children().size(), 3u);
  BalancePrefabs(scene, makeRow, 5, list.transform());
  EXPECT_EQ(made, 5);  // the three rows are reused

  BalancePrefabs(scene, makeRow, 2, list.transform());
  ASSERT_EQ(list.transform().children().size(), 2u);
  EXPECT_EQ(list.transform().children()[0]->gameObject().name(), "Row0");
  EXPECT_EQ(list.transform().children()[1]->gameObject().name(), "Row1");
  BalancePrefabs(scene, makeRow, 2, list.transform());  // same frame: nothing more to add
  EXPECT_EQ(made, 5);

  BalancePrefabs(scene, makeRow, 0, list.transform());
  scene.Frame(0.016f);
  EXPECT_TRUE(list.transform().children().empty());
  // A row merely detached from its parent would count as a root; the one left is List.
  EXPECT_EQ(scene.roots().size(), 1u);  // the removed rows are gone with the frame
}

TEST(AnyKeyDown, OnlyKeysThatWentDownThisFrame) {
  Scene scene;
  Input input(scene);
  const KeyCode moves[] = {KeyCode::Up, KeyCode::Down};
  EXPECT_FALSE(AnyKeyDown(input, moves));
  InputEvent down;
  down.kind = InputEvent::Kind::KeyDown;
  down.key = KeyCode::Down;
  input.Inject(down);
  // An injected event counts from the next BeginFrame on.
  input.BeginFrame();
  EXPECT_TRUE(AnyKeyDown(input, moves));
  EXPECT_FALSE(AnyKeyDown(input, std::span<const KeyCode>()));
  input.BeginFrame();  // still held, no longer new
  EXPECT_FALSE(AnyKeyDown(input, moves));
}

}  // namespace
}  // namespace ambrel
