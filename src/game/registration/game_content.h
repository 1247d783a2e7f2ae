// The content that the client and the server both load: the art (packed on the CPU; the client
// uploads it), every element name the game registers, every definition (read once), the map, and the
// network templates by their fixed ids. Loading only: nothing here opens a window or a socket.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/definitions.h"
#include "engine/content/document.h"
#include "engine/content/registry.h"
#include "engine/map/tmx.h"
#include "engine/render/sprite_atlas.h"
#include "engine/scene/scene.h"
#include "game/common/registration.h"
#include "game/model/catalogues.h"
#include "replication/net/spawn_templates.h"

namespace ambrel {

/// The atlas's picture of the whole map at one texel a cell (MapOverview), made as the content loads.
inline constexpr std::string_view kMapOverviewSprite = "map/overview";

class GameContent {
 public:
  /// Registers the whole game (RegisterGame) for the content in `folder`; reads nothing yet.
  explicit GameContent(std::filesystem::path folder);
  GameContent(const GameContent&) = delete;
  GameContent& operator=(const GameContent&) = delete;

  /// Reads the art, the map and every definition; false with `error` naming the file and cause.
  bool Load(std::string& error);
  const std::filesystem::path& folder() const { return folder_; }

  /// Hands the game definitions that Load read to the process's catalogues, which build from them on
  /// their first use. Their pictures live in this atlas, so this content must outlive the catalogues.
  void ServeCatalogues();

  /// Load, ServeCatalogues and the catalogues' build at once, as a program starts: a broken
  /// definition stops the start, not a later click. False with `error` naming the file and cause.
  bool LoadAndServe(std::string& error);

  SpriteAtlas atlas;
  ContentRegistry registry;
  std::vector<NetworkTemplate> networkTemplates;
  ContentDocuments documents;
  /// The definitions that are not the game's own (the animation data).
  DefinitionSet definitions;
  /// The game's definitions, until ServeCatalogues takes them.
  DefinitionList gameDefinitions;
  /// What templates may name besides `definitions`: the game's definitions by name (an NPC's quests).
  /// They stay where they are when the catalogues take them, so the pointers hold for the run.
  std::map<std::string, const Definition*, std::less<>> gameDefinitionsByName;
  TileMap map;

 private:
  std::filesystem::path folder_;
};

/// The content folder: the option if given, else $AMBREL_CONTENT, else the nearest `content` folder
/// above the running program (build/<kind>/ sits below the repository's root), else ./content.
std::filesystem::path FindContentFolder(const std::string& option);

/// Each spawn template id that two network templates claim, one line each ("" when none does): a
/// client builds what the id names, so a shared one would build the wrong object.
std::string SharedTemplateIds(const std::vector<NetworkTemplate>& templates);

/// Lets `templates` build every network template from `content`, which must outlive them.
void AddNetworkTemplates(SpawnTemplates& templates, GameContent& content);

/// Gives the scene the map to walk on and the network templates: what a server and a client share.
void PrepareWorldScene(Scene& scene, GameContent& content);

/// The client's view of the world: the map's layers drawn and the camera that follows the local
/// player. False with `error` when the world template or a layer it names is missing.
bool BuildWorldView(Scene& scene, GameContent& content, std::string& error);

}  // namespace ambrel
