#include "game/world/sound_library.h"

#include <spdlog/spdlog.h>

#include "engine/audio/audio.h"
#include "engine/scene/scene.h"

namespace ambrel {

std::shared_ptr<AudioClip> SoundLibrary::Load(Scene& scene, const std::string& name) {
  // A scene with no sounds folder (a server) plays nothing and asks for no device.
  if (name.empty() || folder.empty()) return nullptr;
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  if (name.find_first_of("/\\") != std::string::npos || name == "." || name == "..") {
    spdlog::warn("sound '{}' refused: a clip is named by its file stem only", name);
    return nullptr;
  }
  auto clip = scene.Get<Audio>().LoadClip((folder / (name + ".wav")).string());
  if (!clip) spdlog::warn("sound '{}' not found in '{}'", name, folder.string());
  clips_[name] = clip;
  return clip;
}

}  // namespace ambrel
