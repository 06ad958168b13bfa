// The software light pass must leave the same bytes as SDL's software renderer drawing the same
// lights: stretched, tinted ADD copies into a light map, then the map stretched over the picture
// with MOD. Compared on pictures of noise, for lights inside, across and outside the edges,
// stretched up and down, source cuts, see-through source pixels, and odd picture sizes.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "engine/detail/SdlTextureCache.h"
#include "engine/detail/SoftwareLightMap.h"

namespace uc::detail {
namespace {

using Rect = SoftwareLightMap::Rect;

// Draws each case twice over the same noise, once through SDL's software renderer in BySdl and
// once through SoftwareLightMap, and demands equal pixels. Both ways fill a map of half the
// picture's size with an ambient colour, add the lights in their listed order, then multiply the
// map onto the picture at double size. On the tested side that is Begin, Add for each light, and
// ModulateOnto. A second test checks that unusable rectangles leave the map as Begin filled it.
struct Light {
  int image;  // 0 glow, 1 soft box, 2 a see-through image
  // The source cut is in the image's pixels and the target in the map's, where one pixel covers
  // two by two of the picture.
  Rect src, dst;
  uint8_t r, g, b;
};

struct Case {
  const char* name;
  int width, height;
  // Also decides the last argument of ModulateOnto, which is true only for the format with alpha.
  Uint32 format;
  std::vector<Light> lights;
};

std::vector<uint32_t> SeeThroughImage() {
  std::vector<uint32_t> px(16 * 16);
  // Each factor is odd, so over 256 pixels every channel takes each value from 0 to 255 exactly
  // once, alpha included. Pixel 1, for example, has alpha 37, red 11, green 95 and blue 3, which
  // is 0x250b5f03.
  for (int i = 0; i < 16 * 16; ++i)
    px[i] = (uint32_t((i * 37) % 256) << 24) | (uint32_t((i * 11) % 256) << 16) |
            (uint32_t((i * 5 + 90) % 256) << 8) | uint32_t((i * 3) % 256);
  return px;
}

// Draws the picture of noise, then the lights, through SDL's software renderer; returns the pixels.
std::vector<uint32_t> BySdl(const Case& c, const std::vector<SoftwareLightMap::Image>& images,
                            const std::vector<uint32_t>& noise, uint8_t ar, uint8_t ag, uint8_t ab) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, c.width, c.height, 32, c.format);
  // Copied row by row because the surface's pitch may be wider than the picture's rows.
  for (int y = 0; y < c.height; ++y)
    std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, &noise[y * c.width], c.width * 4);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  std::vector<SDL_Texture*> tex;
  for (const auto& im : images) {
    SDL_Texture* t =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, im.width, im.height);
    SDL_UpdateTexture(t, nullptr, im.argb, im.width * 4);
    // With ADD a source pixel is weighted by its alpha and added to what the map holds, stopping
    // at 255.
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_ADD);
    tex.push_back(t);
  }
  // Rounded up so that the doubled map still covers an odd picture: 321x179 gives a map of 161x90.
  int lw = (c.width + 1) / 2, lh = (c.height + 1) / 2;
  SDL_Texture* map = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, lw, lh);
  // With MOD the map's colours multiply the picture's, so the map can darken a pixel but not
  // brighten it.
  SDL_SetTextureBlendMode(map, SDL_BLENDMODE_MOD);
  SDL_SetRenderTarget(r, map);
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r, ar, ag, ab, 255);
  SDL_RenderClear(r);
  for (const Light& l : c.lights) {
    // Lights share textures, so the tint has to be set again before each copy.
    SDL_SetTextureColorMod(tex[l.image], l.r, l.g, l.b);
    SDL_Rect src{l.src.x, l.src.y, l.src.w, l.src.h}, dst{l.dst.x, l.dst.y, l.dst.w, l.dst.h};
    SDL_RenderCopy(r, tex[l.image], &src, &dst);
  }
  SDL_SetRenderTarget(r, nullptr);
  // For an odd picture this reaches past the edge: a 161x90 map is drawn at 322x180 over 321x179,
  // and SDL clips the extra column and row.
  SDL_Rect all{0, 0, lw * 2, lh * 2};
  SDL_RenderCopy(r, map, nullptr, &all);
  // SDL may queue its drawing, so the surface's pixels can be read only after the flush.
  SDL_RenderFlush(r);
  std::vector<uint32_t> out(static_cast<size_t>(c.width) * c.height);
  for (int y = 0; y < c.height; ++y)
    std::memcpy(&out[y * c.width], static_cast<uint8_t*>(s->pixels) + y * s->pitch, c.width * 4);
  // Textures belong to their renderer and the renderer draws into the surface, so they are
  // released in that order.
  for (SDL_Texture* t : tex) SDL_DestroyTexture(t);
  SDL_DestroyTexture(map);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(s);
  return out;
}

TEST(SoftwareLightMapTest, LeavesTheBytesSdlsSoftwareRendererLeaves) {
  const int G = SdlTextureCache::kGlowSide, B = SdlTextureCache::kBoxSide;
  const Rect glow{0, 0, G, G};
  // For a 480x270 picture the map is 240x135. The two lights outside it only touch its edges: one
  // starts at column 240, just past the last, and the other ends just before column 0.
  const std::vector<Case> cases = {
      {"inside, stretched up and down",
       480,
       270,
       SDL_PIXELFORMAT_RGB888,
       {{0, glow, {20, 30, 80, 80}, 255, 200, 120},
        {0, glow, {100, 40, 20, 20}, 90, 90, 255},
        {0, glow, {150, 60, 7, 5}, 255, 255, 255}}},
      {"across every edge, overlapping to saturation",
       480,
       270,
       SDL_PIXELFORMAT_RGB888,
       {{0, glow, {-30, -25, 90, 90}, 255, 255, 255},
        {0, glow, {200, 100, 90, 70}, 255, 255, 255},
        {0, glow, {210, 110, 60, 60}, 255, 255, 255},
        {0, glow, {-10, 120, 300, 40}, 40, 255, 80}}},
      {"outside the map",
       480,
       270,
       SDL_PIXELFORMAT_RGB888,
       {{0, glow, {240, 10, 30, 30}, 255, 255, 255}, {0, glow, {-40, 10, 40, 30}, 255, 255, 255}}},
      {"an area light's nine cuts",
       480,
       270,
       SDL_PIXELFORMAT_RGB888,
       {{1, {0, 0, 8, 8}, {40, 40, 12, 12}, 200, 180, 140},
        {1, {8, 0, 16, 8}, {52, 40, 48, 12}, 200, 180, 140},
        {1, {24, 0, 8, 8}, {100, 40, 12, 12}, 200, 180, 140},
        {1, {0, 8, 8, 16}, {40, 52, 12, 40}, 200, 180, 140},
        {1, {8, 8, 16, 16}, {52, 52, 48, 40}, 200, 180, 140},
        {1, {24, 24, 8, 8}, {100, 92, 12, 12}, 200, 180, 140},
        {1, {0, 0, B, B}, {230, 125, 8, 8}, 255, 0, 0}}},
      {"see-through source pixels",
       480,
       270,
       SDL_PIXELFORMAT_RGB888,
       {{2, {0, 0, 16, 16}, {10, 10, 50, 37}, 255, 255, 255},
        {2, {3, 5, 9, 7}, {70, 20, 31, 41}, 120, 60, 250}}},
      {"odd picture size",
       321,
       179,
       SDL_PIXELFORMAT_RGB888,
       {{0, glow, {100, 60, 80, 80}, 255, 230, 200}, {0, glow, {140, 70, 30, 30}, 255, 255, 255}}},
      {"a picture with alpha",
       200,
       120,
       SDL_PIXELFORMAT_ARGB8888,
       {{0, glow, {30, 20, 60, 50}, 255, 160, 60}, {1, {8, 8, 16, 16}, {-5, 30, 40, 40}, 30, 60, 90}}},
  };
  // Kept in a variable because the image below holds only a pointer to these pixels.
  const std::vector<uint32_t> seeThrough = SeeThroughImage();
  const std::vector<SoftwareLightMap::Image> images = {{SdlTextureCache::RadialGlowPixels().data(), G, G},
                                                       {SdlTextureCache::SoftBoxPixels().data(), B, B},
                                                       {seeThrough.data(), 16, 16}};
  std::mt19937 rng(5);
  SoftwareLightMap map;  // one map for every case: nothing may carry over between pictures
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint32_t> noise(static_cast<size_t>(c.width) * c.height);
    // All 32 bits are random, so the top byte holds noise too, even in the format that has no
    // alpha.
    for (auto& p : noise) p = rng();
    const uint8_t ar = 50, ag = 46, ab = 71;
    std::vector<uint32_t> want = BySdl(c, images, noise, ar, ag, ab);
    std::vector<uint32_t> got = noise;
    map.Begin((c.width + 1) / 2, (c.height + 1) / 2, ar, ag, ab);
    for (const Light& l : c.lights) map.Add(images[l.image], l.src, l.dst, l.r, l.g, l.b);
    // The stride is given in bytes, and the target is twice the map, matching the rectangle BySdl
    // stretches to.
    map.ModulateOnto(got.data(), c.width * 4, c.width, c.height, {0, 0, map.Width() * 2, map.Height() * 2},
                     c.format == SDL_PIXELFORMAT_ARGB8888);
    int wrong = 0, first = -1;
    // Whole 32-bit values are compared, so the top byte must match SDL's as well. Only the first
    // difference is kept, as an index: 965 in a picture 480 wide is reported as (5, 2).
    for (size_t i = 0; i < got.size(); ++i)
      if (got[i] != want[i] && wrong++ == 0) first = static_cast<int>(i);
    EXPECT_EQ(wrong, 0) << "first at (" << first % c.width << ", " << first / c.width << "): " << std::hex
                        << (first >= 0 ? got[first] : 0) << " instead of " << (first >= 0 ? want[first] : 0);
  }
}

TEST(SoftwareLightMapTest, RefusesWhatCannotBeDrawn) {
  // Opaque white drawn with a white tint would lighten the map wherever it landed, so a light
  // wrongly accepted shows up.
  std::vector<uint32_t> white(4 * 4, 0xffffffffu);
  SoftwareLightMap::Image image{white.data(), 4, 4};
  SoftwareLightMap map;
  map.Begin(8, 8, 10, 20, 30);
  // Each row is a source cut followed by its target. The last one does overlap the map, so it has
  // to be refused outright, not clipped to the visible part.
  const Rect bad[][2] = {
      {{-1, 0, 4, 4}, {0, 0, 8, 8}},    // the source reaches outside the image
      {{0, 0, 5, 4}, {0, 0, 8, 8}},     //
      {{0, 0, 0, 4}, {0, 0, 8, 8}},     // nothing to stretch
      {{0, 0, 4, 4}, {0, 0, 8, 0}},     // nowhere to stretch it
      {{0, 0, 4, 4}, {8, 0, 8, 8}},     // past the map
      {{0, 0, 4, 4}, {0, 0, 70000, 8}}  // a stretch too long
  };
  for (const auto& b : bad) map.Add(image, b[0], b[1], 255, 255, 255);
  // 0xff0a141e is the ambient 10, 20, 30 at full alpha. The check comes after all the bad lights,
  // so a failure shows where the map changed but not which light did it.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) ASSERT_EQ(map.At(x, y), 0xff0a141eu) << x << "," << y;
}

}  // namespace
}  // namespace uc::detail
