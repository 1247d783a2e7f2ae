/*
 * Loads everything the game reads from its content folder, then wires it into a scene. Load must
 * succeed first: it fills the atlas, the map, the registry and the definitions that the later
 * steps read. PrepareWorldScene then hands the scene its map, spawn templates and prefabs, and
 * BuildWorldView instantiates the world template and fills its tile layers. The scene keeps
 * pointers and references into GameContent, so the content has to outlive it.
 */
#include "game/world/game_content.h"

#include <spdlog/spdlog.h>

#include <cstdlib>

#include "engine/content/engine_content.h"
#include "engine/content/error.h"
#include "engine/content/instantiate.h"
#include "engine/content/prefabs.h"
#include "engine/map/tilemap_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/windows.h"
#include "game/model/definition_kinds.h"
#include "game/model/world_map.h"
#include "game/net/session/session_content.h"
#include "game/player/player.h"
#include "game/world/camera_follow.h"

namespace ambrel {
namespace {

constexpr const char* kWorldTemplate = "@templates/world";
constexpr const char* kMapFile = "maps/world.tmx";

}  // namespace

GameContent::GameContent(std::filesystem::path folder)
    : documents(ContentPaths{folder}), folder_(std::move(folder)) {}

// Stops at the first failure with `error` set. The order matters: definitions are read through the
// registry, so the sprite resolver and the kinds must be registered before LoadDefinitions runs.
bool GameContent::Load(std::string& error) {
  if (!atlas.LoadFolder(folder_ / "art", error)) return false;
  auto loaded = TileMap::Load((folder_ / kMapFile).string(), &error);
  if (!loaded) return false;
  map = std::move(*loaded);
  RegisterEngineContent(registry);
  SetSpriteResolver(registry, atlas);
  RegisterDefinitionKinds(registry);
  RegisterSessionContent(registry);
  RegisterPlayerContent(registry);
  RegisterWorldContent(registry);
  try {
    definitions = LoadDefinitions(documents, registry, "Animation");
    UseDefinitions(registry, definitions);
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
  return true;
}

void RegisterWorldContent(ContentRegistry& registry) {
  registry.RegisterComponent<CameraFollow>("CameraFollow");
}

void AddNetworkTemplates(SpawnTemplates& templates, GameContent& content) {
  for (const NetworkTemplate& t : kNetworkTemplates) {
    std::string reference(t.reference);
    // `content` is captured by reference and must outlive the templates; `reference` is copied,
    // because the local string ends with this pass of the loop.
    templates.Register(t.id, reference, [&content, reference](Scene& scene) -> GameObject& {
      return Instantiate(scene, content.documents, content.registry, reference);
    });
  }
}

void PrepareWorldScene(Scene& scene, GameContent& content) {
  scene.Get<WorldMap>().map = &content.map;
  AddNetworkTemplates(scene.Get<SpawnTemplates>(), content);
  scene.Set(std::make_unique<Prefabs>(scene, content.documents, content.registry));
}

bool BuildWorldView(Scene& scene, GameContent& content, std::string& error) {
  GameObject* root = nullptr;
  try {
    root = &Instantiate(scene, content.documents, content.registry, kWorldTemplate);
  } catch (const ContentError& e) {
    error = e.what();
    return false;
  }
  for (TilemapRenderer* layer : root->GetComponentsInChildren<TilemapRenderer>(true)) {
    const TileLayer* tiles = content.map.FindLayer(layer->layer);
    if (!tiles) {
      error = "the map has no layer '" + layer->layer + "'";
      return false;
    }
    // A tile without a picture is only logged, while a layer the map lacks fails the whole build.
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
  if (!option.empty()) return option;
  if (const char* env = std::getenv("AMBREL_CONTENT")) return env;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // Climbs from the executable's folder: for /opt/game/bin/app it tries /opt/game/bin, then
  // /opt/game, and returns /opt/game/content if that holds `templates`. The root itself is not
  // tried.
  for (fs::path dir = exe.parent_path(); !ec && !dir.empty() && dir != dir.root_path();
       dir = dir.parent_path()) {
    if (fs::is_directory(dir / "content" / "templates")) return dir / "content";
  }
  return "content";
}

}  // namespace ambrel
