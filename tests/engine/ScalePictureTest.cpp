// The window's whole-number scaling of a software picture must make the same pixels as SDL's own
// nearest stretch, which drew the window before; and write nothing outside the scaled picture.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "engine/render/ScalePicture.h"

namespace uc {
namespace {

TEST(ScalePictureTest, MatchesSdlsNearestStretchAndStaysInside) {
  struct Case {
    int width, height, factor;
  };
  // Odd widths leave a tail past the four-pixel steps; 480x270 is the game's own picture.
  const Case cases[] = {{7, 5, 1}, {7, 5, 2}, {33, 9, 2}, {480, 270, 2}, {13, 6, 3}, {5, 4, 4}};
  std::mt19937 rng(13);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " x" << c.factor);
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, SDL_PIXELFORMAT_RGB888);
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x)
        static_cast<uint32_t*>(src->pixels)[y * (src->pitch / 4) + x] = rng() & 0xffffffu;
    // A target larger than the picture, so the copy lands at an offset inside it.
    int w = c.width * c.factor + 6, h = c.height * c.factor + 4;
    SDL_Surface* want = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Surface* got = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    SDL_FillRect(want, nullptr, 0x123456);
    SDL_FillRect(got, nullptr, 0x123456);
    SDL_Rect dst{3, 2, c.width * c.factor, c.height * c.factor};
    ASSERT_EQ(SDL_SoftStretch(src, nullptr, want, &dst), 0) << SDL_GetError();
    auto* at = static_cast<uint8_t*>(got->pixels) + dst.y * got->pitch + dst.x * 4;
    ScalePictureWhole(static_cast<const uint32_t*>(src->pixels), src->pitch, c.width, c.height,
                      reinterpret_cast<uint32_t*>(at), got->pitch, c.factor);
    int wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint32_t a = static_cast<uint32_t*>(got->pixels)[y * (got->pitch / 4) + x] & 0xffffffu;
        uint32_t b = static_cast<uint32_t*>(want->pixels)[y * (want->pitch / 4) + x] & 0xffffffu;
        if (a != b && wrong++ < 3)
          ADD_FAILURE() << "at " << x << "," << y << ": " << std::hex << a << " vs " << b;
      }
    EXPECT_EQ(wrong, 0);
    SDL_FreeSurface(src);
    SDL_FreeSurface(want);
    SDL_FreeSurface(got);
  }
}

}  // namespace
}  // namespace uc
