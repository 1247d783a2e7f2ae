/*
 * Pure functions that turn levels, grades and names into plate wording and colour indices; they
 * keep no state, so a caller must ask again when a value changes.
 */
#include "game/hud/nameplates/name_plate_text.h"

#include "game/common/rich_text_escape.h"

namespace ambrel {

namespace {
constexpr uint8_t kDesigner = 3, kModerator = 2, kTester = 1;
/// Level gaps at which a monster's plate changes colour.
constexpr int64_t kFarGap = 21, kNearGap = 11;
constexpr int kGradeColours = 3;
}  // namespace

std::string_view AdminPrefix(uint8_t adminLevel) {
  switch (adminLevel) {
    case kDesigner:
      return "[Designer]";
    case kModerator:
      return "[MOD]";
    case kTester:
      return "[Tester]";
    default:
      return "";
  }
}

std::string NamePlateText(bool showName, std::string_view name, uint8_t adminLevel, int32_t ownLevel,
                          int32_t scaledLevel) {
  if (!showName) return std::to_string(scaledLevel);
  std::string text(AdminPrefix(adminLevel));
  const std::string level = " Lv." + std::to_string(ownLevel);
  // The prefix survives but the name is dropped: a tester at level 12 named "a#b" reads "[Tester]
  // Lv.12".
  if (name.find('#') != std::string_view::npos) return text + level;
  text += EscapeRichText(name);
  if (adminLevel >= kDesigner) return text;
  return text + level;
}

int PlayerGradeColour(uint8_t grade) { return grade >= 1 && grade <= kGradeColours ? grade : 0; }

int MonsterDifficultyColour(int32_t playerLevel, int32_t monsterLevel) {
  // Widened before subtracting, so extreme levels cannot overflow. Player 30 against monster 9
  // gives 21, colour 1; against monster 10 gives 20, colour 2.
  const int64_t below = int64_t(playerLevel) - monsterLevel;
  if (below >= kFarGap) return 1;
  if (below >= kNearGap) return 2;
  if (-below >= kFarGap) return 3;
  if (-below >= kNearGap) return 4;
  return 0;
}

}  // namespace ambrel
