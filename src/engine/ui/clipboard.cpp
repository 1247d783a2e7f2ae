#include "engine/ui/clipboard.h"

#include <SDL.h>

namespace ambrel {

namespace {

class SystemClipboard : public Clipboard {
 public:
  std::string GetText() const override {
    char* text = SDL_GetClipboardText();  // an empty string, never null, on failure
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
  }
  void SetText(std::string text) override { SDL_SetClipboardText(text.c_str()); }
};

}  // namespace

std::unique_ptr<Clipboard> MakeSystemClipboard() { return std::make_unique<SystemClipboard>(); }

}  // namespace ambrel
