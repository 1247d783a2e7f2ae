// Random bytes as an object template, instantiated with everything the game registers (engine, world
// and player components, definitions, sprites) into a world scene that then runs two frames. A wrong
// element, attribute or reference must end in a ContentError; anything else is a finding. Seeds are
// the shipped templates.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/content/error.h"
#include "engine/content/instantiate.h"
#include "fuzz/fuzz_world.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ambrel::fuzz::Content();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ambrel;
  GameContent& content = fuzz::Content();
  fuzz::ClockedScene world;
  PrepareWorldScene(world.scene, content);
  try {
    const ContentTemplate file =
        content.documents.Parse("fuzz.xml", std::string(reinterpret_cast<const char*>(data), size));
    Instantiate(world.scene, content.documents, content.registry, file);
  } catch (const ContentError&) {
  }
  world.Frame();
  world.Frame();
  return 0;
}
