// The window, run on SDL's offscreen video driver: it draws the same picture as the software
// screenshot, and keys pushed through its event queue reach the game's input.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "TestWorld.h"
#include "app/Window.h"
#include "engine/SpriteRenderer.h"
#include "engine/render/Camera2D.h"
#include "engine/render/Light2D.h"
#include "engine/render/SoftwareCanvas.h"

namespace uc {
namespace {

TEST(WindowTest, TheWindowShowsTheScreenshotsPictureAndTakesKeys) {
  // SDL reads this when its video starts, so it must be set before the window is opened.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  test::TestWorld tw(9);
  Engine& engine = tw.engine();
  AppOptions options;
  std::string error;
  if (!OpenWindow(engine, options, error)) GTEST_SKIP() << "no offscreen video here: " << error;
  // Dim ambient light, a lamp, a plain tile and a hero turned 180 degrees about y, so that
  // lighting and mirroring both have to agree between the two ways of drawing.
  Json scene = {
      {"entities",
       Json::array(
           {{{"name", "Camera"},
             {"position", {1, 2}},
             {"components", {{{"type", "Camera2D"}, {"fields", {{"ambientLight", {0.2, 0.2, 0.3, 1}}}}}}}},
            {{"name", "Tile"},
             {"position", {0, 0}},
             {"components",
              {{{"type", "SpriteRenderer"}, {"fields", {{"sprite", "sprite:terrain/top_1"}}}}}}},
            {{"name", "Hero"},
             {"position", {3, 1}},
             {"rotation", {0, 180, 0}},
             {"components",
              {{{"type", "SpriteRenderer"}, {"fields", {{"sprite", "sprite:player/plain_idle_0"}}}}}}},
            {{"name", "Lamp"},
             {"position", {2, 1}},
             {"components",
              {{{"type", "Light2D"}, {"fields", {{"radius", 3}, {"color", {1, 0.6, 0.3, 1}}}}}}}}})}};
  tw.LoadScene(scene);

  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_RIGHT;
  SDL_PushEvent(&key);
  // The pushed event waits in SDL's queue until a window frame reads it, so the axis is checked
  // only after the frame.
  ASSERT_TRUE(WindowFrame(engine, 1.0f / 60));
  EXPECT_EQ(engine.Input().GetAxis("Horizontal"), 1);
  key.type = SDL_KEYUP;
  SDL_PushEvent(&key);
  ASSERT_TRUE(WindowFrame(engine, 1.0f / 60));
  EXPECT_EQ(engine.Input().GetAxis("Horizontal"), 0);

  std::vector<uint32_t> window;
  int w = 0, h = 0;
  ASSERT_TRUE(ReadWindowPicture(window, w, h));
  // Takes the size the window reported, so the two pictures can be compared pixel by pixel.
  SoftwareCanvas canvas(engine, w, h);
  canvas.Draw(tw.world(), ViewOfWorld(tw.world(), w, h));
  int differing = 0, lit = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t a = window[static_cast<size_t>(y) * w + x], b = canvas.PixelAt(x, y);
      // GPU blending may round a channel differently; anything more is a different picture.
      for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)) > 3) {
          // A pixel counts once however many channels differ. The shifts cover the three low
          // bytes; the top byte is not compared.
          ++differing;
          break;
        }
      // Counts pixels whose third byte is above 64 in the software picture. Without it, two
      // equally black pictures would pass.
      lit += (b & 0xff0000) > 0x400000;
    }
  EXPECT_EQ(differing, 0);
  EXPECT_GT(lit, 100) << "the picture shows something";

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // A quit event makes the frame return false and closes the window, so there is no picture left
  // to read.
  EXPECT_FALSE(WindowFrame(engine, 1.0f / 60));
  EXPECT_FALSE(ReadWindowPicture(window, w, h)) << "the window closed";
}

// A window run asked to stop after some frames or seconds stops by itself, as a headless one does.
TEST(WindowTest, AWindowRunStopsAfterItsFramesOrSeconds) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // Each limit gets a run of its own in a new world, so neither can stop the run in the other's
  // place.
  for (bool bySeconds : {false, true}) {
    test::TestWorld tw(9);
    AppOptions options;
    options.scene = 0;
    if (bySeconds)
      options.seconds = 0.3;
    else
      options.frames = 20;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(RunWindowed(tw.engine(), options), 0);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Very generous for 20 frames or 0.3 seconds, so a slow machine passes. The steady clock keeps
    // changes of the system time out of the measurement.
    EXPECT_LT(took, 30) << (bySeconds ? "seconds" : "frames") << ": ran on past its limit";
  }
}

}  // namespace
}  // namespace uc
