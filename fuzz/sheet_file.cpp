// Random bytes as a sheet sidecar: the first two bytes give the picture's size (1 to 64 pixels a
// side), the rest is the sidecar's text. A sheet that does not divide the picture must fail with its
// reason; one that does must give exactly its frames, each packed onto a page.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/sprite_atlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ambrel;
  if (size < 2) return 0;
  constexpr int kLargest = 64;
  const int width = 1 + data[0] % kLargest, height = 1 + data[1] % kLargest;
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  SpriteAtlas atlas;
  std::string error;
  if (!atlas.AddSheet("sheet", Image(width, height), text, "fuzz.sheet", error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  if (!atlas.Pack(error)) __builtin_trap();  // frames no larger than the picture always fit
  // Every frame exists and the picture's own name does not.
  if (atlas.size() == 0 || !atlas.Find("sheet_0") || atlas.Find("sheet")) __builtin_trap();
  const Sprite* last = atlas.Find("sheet_" + std::to_string(atlas.size() - 1));
  if (!last || atlas.Find("sheet_" + std::to_string(atlas.size()))) __builtin_trap();
  return 0;
}
