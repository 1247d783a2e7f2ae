// Random bytes as a definitions document of the game, read with every kind the game registers and
// keyed into catalogues as an item folder would be: wrong names, types, references and repeated keys
// must end in a ContentError or a CatalogueError, never anywhere else. Seeds are the shipped files.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/content/definitions.h"
#include "engine/content/error.h"
#include "fuzz/fuzz_world.h"
#include "game/model/catalogues.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  ambrel::fuzz::Content();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ambrel;
  GameContent& content = fuzz::Content();
  try {
    const ContentTemplate file =
        content.documents.Parse("fuzz.xml", std::string(reinterpret_cast<const char*>(data), size));
    const ContentTemplate* files[] = {&file};
    DefinitionSet set = ReadDefinitions(content.registry, files);
    DefinitionList list;
    for (auto& d : set.all) {
      auto* kept = dynamic_cast<ScriptableObjectNonAlloc*>(d.get());
      if (!kept) continue;
      d.release();
      list.push_back({std::string(Catalogues::kItemFolder), std::unique_ptr<ScriptableObjectNonAlloc>(kept)});
    }
    Catalogues::Build(std::move(list));
  } catch (const ContentError&) {
  } catch (const CatalogueError&) {
  }
  return 0;
}
