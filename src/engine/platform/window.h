// The program's one SDL window and its OpenGL ES 2.0 context.
// Owns the platform window and nothing else: it never draws, never interprets input beyond closing
// and resizing, and never leaks SDL types into the code that includes it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

union SDL_Event;

namespace ambrel {

struct WindowOptions {
  std::string title = "Ambrel";
  int width = 1280;
  int height = 720;
  bool resizable = true;
  bool fullscreen = false;
  bool vsync = true;
  bool hidden = false;  // tests and tools draw without showing anything
};

class Window {
 public:
  /// Opens the window with an ES 2.0 context made current. On failure returns null and sets `error`
  /// to one line naming the cause; nothing is left initialised.
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Drawable size in pixels (may exceed the logical size on scaled displays).
  glm::ivec2 PixelSize() const;
  /// Size in logical units, as the desktop reports it.
  glm::ivec2 Size() const;
  void SetSize(int width, int height);
  void SetTitle(const std::string& title);
  void SetFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  /// Returns false when the driver refuses the swap interval.
  bool SetVsync(bool on);
  bool vsync() const { return vsync_; }

  /// Hands every pending event to `handler` (may be empty) and notes closing and resizing.
  void PollEvents(const std::function<void(const SDL_Event&)>& handler = {});
  bool closeRequested() const { return closeRequested_; }
  void RequestClose() { closeRequested_ = true; }

  /// Shows the back buffer.
  void Present();

  /// Shows or hides the desktop's own pointer over the window, for a program that draws its own.
  /// Does nothing before a window is open.
  static void ShowSystemCursor(bool shown);
  /// Reads the back buffer (RGBA rows, top row first) for tests and screenshots.
  std::vector<uint8_t> ReadPixels() const;
  /// The current context's entry point of that name (an extension's), or null.
  static void* GlFunction(const char* name);

 private:
  Window() = default;

  struct Handles;
  std::unique_ptr<Handles> handles_;
  bool fullscreen_ = false;
  bool vsync_ = false;
  bool closeRequested_ = false;
};

}  // namespace ambrel
