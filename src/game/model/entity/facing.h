// The four ways a figure's layers can face, read from an entity's movement or attack. Pure reading:
// never changes the entity.
#pragma once

#include "engine/core/math.h"

namespace ambrel {

class Entity;
class MovementManager;

/// The four ways a layer can face; anything else (zero, diagonal) is no facing.
enum class Facing { None, Down, Left, Right, Up };

/// Which of the four axis directions `direction` is (vector equality within 1e-5).
Facing FacingOf(Vec2 direction);
/// An entity's facing: its movement direction, or toward its target while in its attack animation.
Facing FacingOf(const Entity& entity);
/// The entity's movement component, as its own GetComponent finds it (kept since it woke); or null.
const MovementManager* MovementOf(const Entity& entity);

}  // namespace ambrel
