// Keeping a list view's rows in step with its data: exactly N children under a parent, reusing the ones
// that are there. Never fills a row; callers set rows 0 to N-1 afterwards.
#pragma once

#include <functional>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace ambrel {

/// Makes one new row under `parent` (usually an instance of the row template).
using RowMaker = std::function<GameObject&(Transform& parent)>;

/// Adds rows until `parent` has `amount` children and removes those at `amount` and above, last first.
/// Removed rows leave the parent at once (inactive, destroyed at the end of the frame), so a second
/// call in the same frame counts right.
void BalancePrefabs(Scene& scene, const RowMaker& makeRow, int amount, Transform& parent);

}  // namespace ambrel
