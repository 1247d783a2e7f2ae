/*
 * Opens a window through the offscreen helper and checks the sizes it reports, then queues a quit
 * event in SDL and follows it through PollEvents to both the close request and the caller's
 * handler.
 */
#include "engine/platform/window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "tests/engine/render/offscreen.h"

namespace ambrel {
namespace {

TEST(Window, OpensWithAnEs2ContextResizesAndCloses) {
  auto window = testing::OpenOffscreen(96, 64);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->PixelSize(), glm::ivec2(96, 64));
  EXPECT_FALSE(window->vsync());  // asked for off
  window->SetSize(120, 80);
  window->PollEvents();
  EXPECT_EQ(window->Size(), glm::ivec2(120, 80));

  std::vector<uint32_t> seen;
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // Pushing only queues the event; the request is raised when PollEvents takes it off the queue.
  EXPECT_FALSE(window->closeRequested());
  window->PollEvents([&](const SDL_Event& e) { seen.push_back(e.type); });
  EXPECT_TRUE(window->closeRequested());
  EXPECT_NE(std::find(seen.begin(), seen.end(), SDL_QUIT), seen.end());  // the handler saw it too
}

}  // namespace
}  // namespace ambrel
