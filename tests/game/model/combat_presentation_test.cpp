// The table of the flying numbers: each kind's text, colour and size, on a monster and on the local
// player's own entity.
#include "game/model/entity/combat_presentation.h"

#include <gtest/gtest.h>

#include "game/model/entity/entity.h"

namespace ambrel {
namespace {

TEST(DamagePopupLook, EachKindHasItsTextColourAndSize) {
  struct Row {
    DamageType type;
    int32_t amount;
    // True for the local player's own entity. In the rows below it turns the sound on for Normal
    // and Crit and changes their colour to white and yellow; Heal, Experience and BonusSpeed stay
    // silent even with it.
    bool self;
    const char* text;
    Color32 color;
    int size;
    bool sound;
  };
  const Color32 white{255, 255, 255, 255}, yellow{255, 255, 0, 255};
  // Each kind has its own way with the amount: Miss puts it before its markup, Stamina adds a plus
  // sign, the bonus kinds ignore it (99 still gives "+Def"), and a negative Normal amount keeps
  // its sign.
  const Row rows[] = {
      {DamageType::Normal, 25, false, "25", kColorDamageBase, 4, false},
      {DamageType::Normal, 25, true, "25", white, 4, true},
      {DamageType::Crit, 60, false, "60", kColorDamageBase, 6, false},
      {DamageType::Crit, 60, true, "60", yellow, 6, true},
      {DamageType::Miss, 0, false, "0<i>Miss</i>", kColorDamageBase, 4, false},
      {DamageType::Heal, 30, true, "30", kColorHealBase, 4, false},
      {DamageType::HealCrit, 45, false, "45", kColorDamageBase, 4, false},
      {DamageType::Experience, 150, true, "150xp", kColorExperienceBase, 4, false},
      {DamageType::Mana, 12, false, "12", kColorManaBase, 4, false},
      {DamageType::Stamina, 3, false, "+3", Color32{46, 197, 91, 255}, 4, false},
      {DamageType::BonusDef, 99, false, "+Def", Color32{31, 141, 226, 255}, 4, false},
      {DamageType::BonusAtk, 99, false, "+Atk", Color32{227, 31, 31, 255}, 4, false},
      {DamageType::BonusSpeed, 99, true, "+Speed", Color32{226, 220, 31, 255}, 4, false},
      {DamageType::Normal, -7, false, "-7", kColorDamageBase, 4, false},
  };
  for (const Row& row : rows) {
    const DamagePopupLook look = PopupLookOf(row.amount, row.type, row.self);
    SCOPED_TRACE(row.text);
    EXPECT_EQ(look.text, row.text);
    EXPECT_EQ(look.color, row.color);
    EXPECT_EQ(look.fontSize, row.size);
    EXPECT_EQ(look.hitSound, row.sound);
  }
}

TEST(DamagePopupLook, TheCurvePassesItsControlPointsPull) {
  const Vec2 start(0, 0), control(1, 2), end(2, 0);
  EXPECT_EQ(Entity::GetPointDamagePopup(start, control, end, 0), start);
  EXPECT_EQ(Entity::GetPointDamagePopup(start, control, end, 1), end);
  // A quadratic curve weighs its points 1/4, 1/2 and 1/4 at the middle: 0.5 * (1, 2) + 0.25 * (2,
  // 0) = (1, 1). The control point pulls the curve but does not lie on it.
  EXPECT_EQ(Entity::GetPointDamagePopup(start, control, end, 0.5f), Vec2(1, 1));
}

}  // namespace
}  // namespace ambrel
