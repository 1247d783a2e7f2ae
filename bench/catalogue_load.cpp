// Prints `catalogue_load_ms`: reading every shipped definition and building the catalogues.
#include <chrono>
#include <cstdio>

#include "engine/render/sprite.h"
#include "game/model/definition_kinds.h"

int main() {
  using namespace ambrel;
  constexpr int kRounds = 20;
  ContentRegistry registry;
  RegisterDefinitionKinds(registry);
  static Sprite picture;
  registry.SetResolver<const Sprite>([](std::string_view, const ResolveContext&) { return &picture; });
  size_t items = 0;
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kRounds; ++i) {
    ContentDocuments documents(ContentPaths{AMBREL_SOURCE_DIR "/content"});
    items += Catalogues::Build(LoadGameDefinitions(documents, registry)).items().size();
  }
  auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::fprintf(stderr, "items %zu\n", items / kRounds);
  std::printf("catalogue_load_ms %.3f\n", elapsed / kRounds);
  return 0;
}
