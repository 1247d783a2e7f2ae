// The world's sound clips by name (a WAV file's stem in the sounds folder), each loaded once per
// scene. Loads only from its own folder: a name with a path in it is refused.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace ambrel {

class AudioClip;
class Scene;

struct SoundLibrary {
  /// Unset, every name gives null: a scene without sounds.
  std::filesystem::path folder;

  /// The clip of that name, or null (with one log line) for an unknown or unreadable one.
  std::shared_ptr<AudioClip> Load(Scene& scene, const std::string& name);

 private:
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
};

}  // namespace ambrel
