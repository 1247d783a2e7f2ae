// A UI stage whose content folder holds the window kit as shipped (styles, title bar, dialogs) and
// the test's own windows, with the scene's Prefabs and Windows pointed at it.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/content/document.h"
#include "engine/content/prefabs.h"
#include "engine/content/registry.h"
#include "engine/ui/widgets.h"
#include "engine/ui/windows.h"
#include "tests/engine/content/temp_content.h"
#include "tests/engine/ui/ui_stage.h"

namespace ambrel {

/// The shipped kit's files, by their paths below the content folder, with `extra` added.
inline std::map<std::string, std::string> WithKit(std::map<std::string, std::string> extra) {
  const std::filesystem::path kit = std::filesystem::path(AMBREL_SOURCE_DIR) / "content/windows/kit";
  for (const auto& entry : std::filesystem::directory_iterator(kit)) {
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    extra.emplace("windows/kit/" + entry.path().filename().string(), text.str());
  }
  return extra;
}

struct KitStage : UIStage {
  TempContent files;
  ContentDocuments documents;
  ContentRegistry registry;

  explicit KitStage(const std::map<std::string, std::string>& windows, float uiScale = 1,
                    Vec2 screen = {1280, 720}, void (*registerMore)(ContentRegistry&) = nullptr)
      : UIStage(uiScale, screen), files(WithKit(windows)), documents(files.paths) {
    RegisterWidgets(registry);
    if (registerMore) registerMore(registry);
    scene.Set(std::make_unique<Prefabs>(scene, documents, registry));
    scene.Get<Windows>().SetRoot(root);
  }

  Windows& windows() { return scene.Get<Windows>(); }
};

}  // namespace ambrel
