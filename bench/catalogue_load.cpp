// Prints `catalogue_load_ms`: reading every shipped definition and building the catalogues, with the
// game's registry and art as the client has them.
#include <chrono>
#include <cstdio>

#include "game/model/definition_kinds.h"
#include "game/registration/game_content.h"

int main() {
  using namespace ambrel;
  constexpr int kRounds = 20;
  GameContent content(AMBREL_SOURCE_DIR "/content");
  std::string error;
  if (!content.Load(error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  size_t items = 0;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) {
    ContentDocuments documents(content.documents.paths());
    GameDefinitions read = LoadGameDefinitions(documents, content.registry);
    items += Catalogues::Build(std::move(read.game)).items().size();
  }
  auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::fprintf(stderr, "items %zu\n", items / kRounds);
  std::printf("catalogue_load_ms %.3f\n", elapsed / kRounds);
  return 0;
}
