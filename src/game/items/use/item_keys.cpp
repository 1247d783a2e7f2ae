/*
 * Polls ten digit keys on each update and turns a press into a command that carries an inventory
 * index. The update stops early for other players' objects, an open modal window or typing. A
 * press then has to find a filled, usable slot and pass CanUse before anything is sent.
 */
#include "game/items/use/item_keys.h"

#include <iterator>

#include "engine/input/actions.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/ui/windows.h"
#include "game/items/use/item_use_rules.h"
#include "game/model/item_definitions.h"
#include "game/net/player_calls.h"
#include "game/player/player.h"

namespace ambrel {
namespace {
// The position in this array is the inventory index: Digit1 stands for slot 0, and Digit0, last in
// the row, for slot 9.
constexpr KeyCode kItemKeys[] = {KeyCode::Digit1, KeyCode::Digit2, KeyCode::Digit3, KeyCode::Digit4,
                                 KeyCode::Digit5, KeyCode::Digit6, KeyCode::Digit7, KeyCode::Digit8,
                                 KeyCode::Digit9, KeyCode::Digit0};
}  // namespace

void LocalItemKeys::Update() {
  Player* player = GetComponent<Player>();
  if (!player || !player->isLocalPlayer()) return;
  if (const Windows* windows = scene().Find<Windows>(); windows && windows->modalOpen()) return;
  if (scene().Get<Actions>().quiet()) return;  // the digits are typing
  const Input& input = scene().Get<Input>();
  for (size_t i = 0; i < std::size(kItemKeys); ++i) {
    // With fewer than ten slots the later keys do nothing; the size test must stay ahead of the
    // indexing below.
    if (!input.GetKeyDown(kItemKeys[i]) || i >= player->inventory.size()) continue;
    const ItemSlot& slot = player->inventory[i];
    const auto* usable = slot.amount > 0 ? dynamic_cast<const UsableItem*>(slot.item.FindData()) : nullptr;
    const auto index = static_cast<int32_t>(i);
    if (usable && CanUse(*usable, *player, index)) player->Send(CmdUseInventoryItem, index);
  }
}

}  // namespace ambrel
