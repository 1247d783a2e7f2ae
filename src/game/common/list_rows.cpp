/*
 * Grows or shrinks a parent's children to a count, a negative one counting as zero; makeRow has to
 * attach its row to the parent, because the adding loop ends only when the children reach the
 * count.
 */
#include "game/common/list_rows.h"

#include <algorithm>

namespace ambrel {

void BalancePrefabs(Scene& scene, const RowMaker& makeRow, int amount, Transform& parent) {
  const size_t wanted = static_cast<size_t>(std::max(0, amount));
  while (parent.children().size() < wanted) makeRow(parent);
  while (parent.children().size() > wanted) {
    GameObject& surplus = parent.children().back()->gameObject();
    surplus.SetActive(false);
    surplus.transform().SetParent(nullptr);
    scene.Destroy(surplus);
  }
}

}  // namespace ambrel
