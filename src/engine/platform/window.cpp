/*
 * Opens an SDL window with an OpenGL ES 2.0 context and wraps the SDL calls that act on the pair.
 * Open acquires the video system, the window and the context in that order and notes each in
 * Handles, whose destructor releases them in reverse; a failed Open and a normal close share that
 * path. Afterwards the caller polls events, draws and presents. A wish to close is only recorded
 * in a flag, which the caller has to read.
 */
#include "engine/platform/window.h"

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>

#include <fmt/format.h>

namespace ambrel {

namespace {

// Xvfb and some drivers refuse an ES context unless the minor version is asked for as well.
constexpr int kGlesMajor = 2;
constexpr int kGlesMinor = 0;

// Has to run before the window is created, because SDL chooses the window's pixel format from
// these attributes.
void AskForGles2() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlesMajor);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlesMinor);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Alpha in the back buffer lets a read-back see the colour bytes as drawn.
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
}

}  // namespace

struct Window::Handles {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool videoStarted = false;

  // Each part is checked because Open can stop after any step. The context goes before its window,
  // and the window before the video system that both rely on.
  ~Handles() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string& error) {
  // The constructor is private, so make_unique cannot reach it.
  std::unique_ptr<Window> self(new Window());
  self->handles_ = std::make_unique<Handles>();
  Handles& h = *self->handles_;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = fmt::format("Cannot start the video system: {}", SDL_GetError());
    return nullptr;
  }
  h.videoStarted = true;
  AskForGles2();
  uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  SDL_Rect place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height};
  // A fullscreen window starts as large as the display, so it covers it even where no window manager
  // is there to enlarge it.
  SDL_Rect display;
  // If the display's bounds cannot be read, the centred place with the requested size stands.
  if (options.fullscreen && SDL_GetDisplayBounds(0, &display) == 0) place = display;
  h.window = SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.w, place.h, flags);
  if (!h.window) {
    // The message is fetched before the return, since the cleanup that follows calls SDL again and
    // could change it.
    error = fmt::format("Cannot open a window: {}", SDL_GetError());
    return nullptr;
  }
  h.context = SDL_GL_CreateContext(h.window);
  if (!h.context) {
    error = fmt::format("No OpenGL ES 2.0 context is available: {}", SDL_GetError());
    return nullptr;
  }
  SDL_GL_MakeCurrent(h.window, h.context);
  self->fullscreen_ = options.fullscreen;
  // A refusal does not make Open fail; vsync() then stays false.
  self->SetVsync(options.vsync);
  return self;
}

Window::~Window() = default;

glm::ivec2 Window::PixelSize() const {
  glm::ivec2 size;
  SDL_GL_GetDrawableSize(handles_->window, &size.x, &size.y);
  return size;
}

glm::ivec2 Window::Size() const {
  glm::ivec2 size;
  SDL_GetWindowSize(handles_->window, &size.x, &size.y);
  return size;
}

void Window::SetSize(int width, int height) { SDL_SetWindowSize(handles_->window, width, height); }

void Window::SetTitle(const std::string& title) { SDL_SetWindowTitle(handles_->window, title.c_str()); }

void Window::SetFullscreen(bool on) {
  if (on == fullscreen_) return;
  // The flag follows only a successful switch, so fullscreen() keeps telling the real state and a
  // later call can try again.
  if (SDL_SetWindowFullscreen(handles_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
    fullscreen_ = on;
}

bool Window::SetVsync(bool on) {
  // The swap interval belongs to the current context, so Open makes the context current before
  // coming here.
  if (SDL_GL_SetSwapInterval(on ? 1 : 0) != 0) return false;
  vsync_ = on;
  return true;
}

void Window::PollEvents(const std::function<void(const SDL_Event&)>& handler) {
  SDL_Event event;
  // Empties the queue even after a close event, and the handler receives the close events too.
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) closeRequested_ = true;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) closeRequested_ = true;
    if (handler) handler(event);
  }
}

void Window::Present() { SDL_GL_SwapWindow(handles_->window); }

void* Window::GlFunction(const char* name) { return SDL_GL_GetProcAddress(name); }

// Call it after drawing and before Present: once the buffers are swapped, the back buffer's
// contents are no longer guaranteed. It leaves framebuffer 0 bound.
std::vector<uint8_t> Window::ReadPixels() const {
  glm::ivec2 size = PixelSize();
  std::vector<uint8_t> pixels(static_cast<size_t>(size.x) * size.y * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Rows are packed without padding, as the buffer size assumes. With an alignment of 8, a row of
  // 3 pixels would take 16 bytes instead of 12.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL rows run bottom-up; callers think top-down like the screen.
  size_t row = static_cast<size_t>(size.x) * 4;
  // Swaps rows in pairs from the outside in: with 5 rows, 0 and 4 change places, then 1 and 3, and
  // row 2 stays.
  for (int y = 0; y < size.y / 2; ++y) {
    std::swap_ranges(pixels.begin() + y * row, pixels.begin() + (y + 1) * row,
                     pixels.begin() + (size.y - 1 - y) * row);
  }
  return pixels;
}

void Window::ShowSystemCursor(bool shown) {
  // The method is static and can be called before Open has started the video system.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace ambrel
