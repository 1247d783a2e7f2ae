// The content load refuses a player template whose appearance the game could not dress: slots out of
// their fixed places or no skull to show, named with the file and line of the appearance.
#include "game/player/appearance_check.h"

#include <gtest/gtest.h>

#include "game/common/name_key.h"
#include "tests/engine/content/temp_content.h"
#include "tests/game/shipped_content.h"

namespace ambrel::testing {
namespace {

std::string PlayerWith(const std::string& slots, const std::string& skulls) {
  return "<Object name=\"Player\">\n  <NetworkIdentity/>\n  <Player/>\n  <PlayerSyncToOwner/>\n  "
         "<PlayerAppearance" +
         skulls + ">" + slots + "</PlayerAppearance>\n</Object>";
}

TEST(PlayerTemplateCheck, TheLoadNamesEachPlayerTemplateItCouldNotDress) {
  const Catalogues& catalogues = UseShippedContent();
  const std::string kSlots =
      R"(<VisualInfo requiredCategory="Armor"/><VisualInfo requiredCategory="Hat"/><VisualInfo requiredCategory="Head"/>)";
  TempContent content(std::map<std::string, std::string>{
      {"templates/good.xml", PlayerWith(kSlots, R"( skullsPvp="Skull 0;Skull 2")")},
      {"templates/swapped.xml",
       PlayerWith(R"(<VisualInfo requiredCategory="Hat"/><VisualInfo requiredCategory="Armor"/>)"
                  R"(<VisualInfo requiredCategory="Head"/>)",
                  R"( skullsPvp="Skull 0")")},
      {"templates/no_skull.xml", PlayerWith(kSlots, "")},
      {"templates/sword_skull.xml", PlayerWith(kSlots, R"( skullsPvp="Skull 0;Iron Sword")")},
      {"templates/chest.xml", "<Object name=\"Chest\"><NetworkIdentity/></Object>"},
  });
  ContentDocuments documents(content.paths);
  // The faults come in this list's order, not in the order of the file names, and the check goes
  // on after the first one. The good template and the chest, which has no PlayerAppearance, add no
  // line.
  const std::vector<NetworkTemplate> templates{{1, "@templates/good"},
                                               {2, "@templates/swapped"},
                                               {4, "@templates/no_skull"},
                                               {5, "@templates/sword_skull"},
                                               {6, "@templates/chest"}};
  // The check gets its item lookup as a function from a name. The catalogue is asked by the name's
  // hash, so the name is hashed first. Skull 0 is accepted as a visual item, Iron Sword is not.
  const std::string faults = CheckPlayerTemplates(
      documents, ShippedContent().registry, templates,
      [&](std::string_view name) { return catalogues.FindItem(GetStableHashCode(name)); });
  EXPECT_EQ(faults,
            "templates/swapped.xml:5: the appearance slots must start with Armor, Hat and Head\n"
            "templates/no_skull.xml:5: at least one skull is needed in skullsPvp\n"
            "templates/sword_skull.xml:5: skull 'Iron Sword' is not a visual item\n");
}

}  // namespace
}  // namespace ambrel::testing
