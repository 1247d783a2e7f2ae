/*
 * Reads the game's content into one GameContent and connects scenes and catalogues to it. The
 * constructor registers names, Load fills the atlas, map and definitions and checks them, and
 * ServeCatalogues then moves the game definitions out. The scene functions store pointers and
 * closures that refer back to the content, so it must outlive the scenes prepared from it.
 */
#include "game/registration/game_content.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/content/engine_content.h"
#include "engine/content/error.h"
#include "engine/content/instantiate.h"
#include "engine/content/prefabs.h"
#include "engine/map/map_overview.h"
#include "engine/map/tilemap_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/windows.h"
#include "game/common/effects/effect_pool.h"
#include "game/model/definition_kinds.h"
#include "game/model/entity/entity.h"
#include "game/model/world_map.h"
#include "game/player/appearance_check.h"
#include "game/player/player.h"
#include "game/registration/register_game.h"
#include "game/world/sound_library.h"
#include "game/world/zones.h"

namespace ambrel {
namespace {

constexpr const char* kWorldTemplate = "@templates/world";
constexpr const char* kMapFile = "maps/world.tmx";
constexpr const char* kEffectsFolder = "templates/effects";

/// The sprite and the turning of a projectile template, read from its file: the root's SpriteRenderer
/// and ProjectileSkillEffect as the template writes them.
Entities::ProjectileLook ProjectileLookOf(GameContent& content, const std::string& reference) {
  Entities::ProjectileLook look;
  const ContentTemplate* file = nullptr;
  // A bad reference costs the projectile only its picture: it is logged and the default look is
  // returned.
  try {
    file = content.documents.FindReference(reference);
  } catch (const ContentError& e) {
    spdlog::warn("projectile '{}': {}", reference, e.what());
  }
  if (!file) return look;
  // Only the root's direct children are read; a sprite nested deeper is not found.
  for (const ContentNode& child : file->root.children) {
    if (child.type == "SpriteRenderer") {
      if (const ContentAttribute* sprite = child.Find("sprite"))
        look.sprite = content.atlas.Find(sprite->value);
    } else if (child.type == "ProjectileSkillEffect") {
      if (const ContentAttribute* turns = child.Find("orientationDynamic"))
        look.orientationDynamic = turns->value == "true";
    }
  }
  return look;
}

/// The definition of kind T called `name` among those read, or null.
template <typename T>
const T* FindDefinition(const DefinitionList& definitions, std::string_view name) {
  // The cast passes over a definition of another kind with the same name; the first match wins.
  for (const LoadedDefinition& loaded : definitions)
    if (const auto* found = dynamic_cast<const T*>(loaded.definition.get()); found && found->name == name)
      return found;
  return nullptr;
}

}  // namespace

// documents is declared before folder_, so it is initialised from the path before the move empties
// it.
GameContent::GameContent(std::filesystem::path folder)
    : documents(ContentPaths{folder}), folder_(std::move(folder)) {
  GameRegistry game{registry, CallRegistry::Global(), networkTemplates};
  RegisterGame(game);
  SetSpriteResolver(registry, atlas);
}

bool GameContent::Load(std::string& error) {
  if (!atlas.LoadFolder(folder_ / "art", error)) return false;
  auto loaded = TileMap::Load((folder_ / kMapFile).string(), &error);
  if (!loaded) return false;
  map = std::move(*loaded);
  // Before the pages become textures: the overview reads the tiles' pictures from them.
  atlas.Add(std::string(kMapOverviewSprite), MapOverview(map, atlas));
  if (!atlas.Pack(error)) return false;
  try {
    GameDefinitions read = LoadGameDefinitions(documents, registry);
    definitions = std::move(read.others);
    gameDefinitions = std::move(read.game);
    // On a repeated name emplace keeps the first definition.
    for (const LoadedDefinition& d : gameDefinitions)
      gameDefinitionsByName.emplace(d.definition->name, d.definition.get());
    // The other definitions are asked first, so one of them hides a game definition of the same
    // name. The lambda holds this, so the content must stay at its address.
    registry.SetDefinitions([this](std::string_view name) -> const Definition* {
      if (const Definition* other = definitions.Find(name)) return other;
      auto it = gameDefinitionsByName.find(name);
      return it == gameDefinitionsByName.end() ? nullptr : it->second;
    });
    // Pooled copies are kept by their template's name, so two effect templates may not share one.
    error = SharedTemplateNames(documents, kEffectsFolder) + SharedTemplateIds(networkTemplates);
    // Both checks write into one string, so a failed load reports shared names and shared ids
    // together.
    if (!error.empty()) return false;
    // The appearance refreshes its slots by fixed index and needs a skull to show.
    error = CheckPlayerTemplates(documents, registry, networkTemplates, [this](std::string_view name) {
      // Searches the list just read, because the catalogues receive it only in ServeCatalogues.
      return FindDefinition<ScriptableItem>(gameDefinitions, name);
    });
    if (!error.empty()) return false;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  return true;
}

void GameContent::ServeCatalogues() {
  // The source runs once; a second run (after a failed build) must fail again, not build from nothing.
  auto held = std::make_shared<std::optional<DefinitionList>>(std::move(gameDefinitions));
  // gameDefinitionsByName still points at the definitions, which change owner here but not
  // address.
  gameDefinitions.clear();
  Catalogues::SetSource([held] {
    if (!*held) throw std::logic_error("the game definitions were handed to the catalogues already");
    DefinitionList list = std::move(**held);
    // Moving the list out leaves the optional engaged; the reset is what makes a second run hit
    // the throw above.
    held->reset();
    return list;
  });
}

bool GameContent::LoadAndServe(std::string& error) {
  if (!Load(error)) return false;
  ServeCatalogues();
  try {
    // This first use runs the source and builds the catalogues, so a failure surfaces here as
    // `error`.
    Catalogues::Get();
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  return true;
}

// Each later claimant is paired with the first one: if A, B and C all use id 7, the result has two
// lines, "7: A B" and "7: A C".
std::string SharedTemplateIds(const std::vector<NetworkTemplate>& templates) {
  std::map<uint32_t, std::string> first;
  std::string shared;
  for (const NetworkTemplate& t : templates) {
    auto [it, fresh] = first.emplace(t.id, std::string(t.reference));
    if (!fresh)
      shared += fmt::format("templates share the spawn id {}: {} {}\n", t.id, it->second, t.reference);
  }
  return shared;
}

void AddNetworkTemplates(SpawnTemplates& templates, GameContent& content) {
  for (const NetworkTemplate& t : content.networkTemplates) {
    std::string reference(t.reference);
    // The closure owns its copy of the reference string but refers to the content, and it runs
    // whenever a spawn needs this template.
    templates.Register(t.id, reference, [&content, reference](Scene& scene) -> GameObject& {
      return Instantiate(scene, content.documents, content.registry, reference);
    });
  }
}

void PrepareWorldScene(Scene& scene, GameContent& content) {
  // The scene gets a pointer to the content's map, not a copy.
  scene.Get<WorldMap>().map = &content.map;
  SpawnZones(scene.CreateObject("Zones"), content.map);
  AddNetworkTemplates(scene.Get<SpawnTemplates>(), content);
  scene.Set(std::make_unique<Prefabs>(scene, content.documents, content.registry));
  scene.Get<Entities>().projectileLook = [&content](const std::string& reference) {
    return ProjectileLookOf(content, reference);
  };
}

bool BuildWorldView(Scene& scene, GameContent& content, std::string& error) {
  scene.Get<SoundLibrary>().folder = content.folder() / "sounds";
  scene.Get<Entities>().loadSound = [&scene](const std::string& name) {
    return scene.Get<SoundLibrary>().Load(scene, name);
  };
  GameObject* root = nullptr;
  try {
    root = &Instantiate(scene, content.documents, content.registry, kWorldTemplate);
  } catch (const ContentError& e) {
    error = e.what();
    return false;
  }
  // A layer the map lacks fails the build, while tiles without a picture are only counted and
  // logged.
  for (TilemapRenderer* layer : root->GetComponentsInChildren<TilemapRenderer>(true)) {
    const TileLayer* tiles = content.map.FindLayer(layer->layer);
    if (!tiles) {
      error = "the map has no layer '" + layer->layer + "'";
      return false;
    }
    if (int missing = layer->SetLayer(content.map, *tiles, content.atlas)) {
      spdlog::warn("{} tiles of layer '{}' have no picture", missing, layer->layer);
    }
  }
  scene.Get<Players>().camera = root->GetComponentInChildren<CameraComponent>(true);
  // Windows open over the HUD.
  if (auto* hud = root->GetComponentInChildren<Canvas>(true))
    scene.Get<Windows>().SetRoot(&hud->gameObject());
  return true;
}

std::filesystem::path FindContentFolder(const std::string& option) {
  namespace fs = std::filesystem;
  // The option and the variable are taken as they stand, without checking that the folder exists.
  if (!option.empty()) return option;
  if (const char* env = std::getenv("AMBREL_CONTENT")) return env;
  std::error_code ec;
  // This link exists on Linux; where it can't be read, `ec` skips the search and the relative path
  // is returned.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // For /srv/game/build/debug/client the search tries build/debug, build, game, then /srv; the
  // root itself is not tried.
  for (fs::path dir = exe.parent_path(); !ec && !dir.empty() && dir != dir.root_path();
       dir = dir.parent_path()) {
    // Asking for content/templates passes over an unrelated folder that is merely called content.
    if (fs::is_directory(dir / "content" / "templates")) return dir / "content";
  }
  return "content";
}

}  // namespace ambrel
