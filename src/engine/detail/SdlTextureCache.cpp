/*
 * Turns sprite atlases and a few computed shapes into pixels and textures that are built on first
 * request and then handed out again. Atlas pixels are converted, mirrored if asked, and kept in
 * one of four slots of the atlas's entry until the cache is destroyed. The light shapes stay plain
 * pixel arrays shared by the whole process, as they need no renderer, while the disc and ring are
 * textures of this cache's own renderer.
 */
#include "engine/detail/SdlTextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Assets.h"

namespace uc::detail {

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer) : m_renderer(renderer) {}

// The renderer must still exist here: SDL_DestroyRenderer frees its textures itself, so destroying
// them afterwards would touch freed memory.
SdlTextureCache::~SdlTextureCache() {
  for (auto& e : m_entries)
    for (SDL_Texture* t : e.tex)
      if (t) SDL_DestroyTexture(t);
  for (SDL_Texture* t : {m_disc, m_ring})
    if (t) SDL_DestroyTexture(t);
}

SDL_Texture* SdlTextureCache::MakeTexture(int w, int h, const std::vector<unsigned>& argb, bool blend) {
  SDL_Texture* t = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!t) return nullptr;
  SDL_UpdateTexture(t, nullptr, argb.data(), w * 4);
  SDL_SetTextureBlendMode(t, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  return t;
}

SDL_Texture* SdlTextureCache::Atlas(const SpriteAtlas& atlas, int flip) {
  // Keeps the value a valid index into tex: 0 is plain, 1 and 2 are one mirror each, 3 is both.
  flip &= 3;
  // Few atlases, and consecutive draws mostly share one: remember the last hit.
  Entry* entry = nullptr;
  if (m_last < m_entries.size() && m_entries[m_last].atlas == &atlas &&
      m_entries[m_last].pixels == atlas.pixels.data()) {
    entry = &m_entries[m_last];
  } else {
    // An entry matches only while both the atlas address and its pixel buffer are the same, so an
    // atlas whose buffer has moved gets new textures.
    for (size_t i = 0; i < m_entries.size(); ++i)
      if (m_entries[i].atlas == &atlas && m_entries[i].pixels == atlas.pixels.data()) {
        entry = &m_entries[i];
        m_last = i;
        break;
      }
    if (!entry) {
      m_entries.push_back({&atlas, atlas.pixels.data(), {nullptr, nullptr, nullptr, nullptr}});
      m_last = m_entries.size() - 1;
      entry = &m_entries.back();
    }
  }
  if (entry->tex[flip]) return entry->tex[flip];
  int w = atlas.width, h = atlas.height;
  // Too few pixels for the stated size ends here before one is read; the slot stays empty, so a
  // later call tries again.
  if (w <= 0 || h <= 0 || atlas.pixels.size() < static_cast<size_t>(w) * h) return nullptr;
  // Atlas pixels are bytes R, G, B, A; the software blitter is fastest when the texture
  // matches the picture's own layout (ARGB words).
  std::vector<unsigned> argb(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    int sy = (flip & kMirrorY) ? h - 1 - y : y;
    for (int x = 0; x < w; ++x) {
      int sx = (flip & kMirrorX) ? w - 1 - x : x;
      uint32_t p = atlas.pixels[static_cast<size_t>(sy) * w + sx];
      // Bytes 11 22 33 ff in memory become the word 0xff112233.
      const auto* b = reinterpret_cast<const uint8_t*>(&p);
      argb[static_cast<size_t>(y) * w + x] =
          (unsigned(b[3]) << 24) | (unsigned(b[0]) << 16) | (unsigned(b[1]) << 8) | b[2];
    }
  }
  entry->tex[flip] = MakeTexture(w, h, argb, true);
  return entry->tex[flip];
}

namespace {
unsigned Grey(float v) {
  unsigned c = static_cast<unsigned>(std::lround(Clamp(v, 0.0f, 1.0f) * 255));
  return 0xff000000u | (c << 16) | (c << 8) | c;
}
unsigned WhiteAlpha(float a) {
  unsigned c = static_cast<unsigned>(std::lround(Clamp(a, 0.0f, 1.0f) * 255));
  return (c << 24) | 0x00ffffffu;
}
float Smooth(float t) {
  t = Clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}
}  // namespace

// Light shapes are grey levels (added onto the darkness), not alpha.
const std::vector<unsigned>& SdlTextureCache::RadialGlowPixels() {
  static const std::vector<unsigned> px = [] {
    const int n = kGlowSide;
    std::vector<unsigned> v(n * n);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // Pixel centres map to -1..1, so column 0 of 64 lies at about -0.98. Corners are further
        // than 1 from the centre, and the clamp in Smooth makes them black.
        float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
        float d = std::sqrt(dx * dx + dy * dy);
        v[y * n + x] = Grey(Smooth(1 - d));
      }
    return v;
  }();
  return px;
}

const std::vector<unsigned>& SdlTextureCache::SoftBoxPixels() {
  static const std::vector<unsigned> px = [] {
    const int n = kBoxSide;
    std::vector<unsigned> v(n * n);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // Distance to the nearer edge in quarter widths: of 32 columns, column 0 gives 0.5 / 8 =
        // 0.0625 and column 8 is already past 1.
        float ex = std::min(x + 0.5f, n - x - 0.5f) / (n * 0.25f),
              ey = std::min(y + 0.5f, n - y - 0.5f) / (n * 0.25f);
        v[y * n + x] = Grey(Smooth(std::min(ex, 1.0f)) * Smooth(std::min(ey, 1.0f)));
      }
    return v;
  }();
  return px;
}

SDL_Texture* SdlTextureCache::Disc() {
  if (m_disc) return m_disc;
  const int n = 64;
  std::vector<unsigned> px(n * n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float dx = (x + 0.5f) - n / 2.0f, dy = (y + 0.5f) - n / 2.0f;
      // The distance inside the rim, clamped to 0..1, is the coverage: 31.5 from the centre gives
      // alpha 128, 31 or less is opaque.
      px[y * n + x] = WhiteAlpha(n / 2.0f - std::sqrt(dx * dx + dy * dy));
    }
  m_disc = MakeTexture(n, n, px, true);
  return m_disc;
}

SDL_Texture* SdlTextureCache::Ring() {
  if (m_ring) return m_ring;
  const int n = 64;
  std::vector<unsigned> px(n * n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float dx = (x + 0.5f) - n / 2.0f, dy = (y + 0.5f) - n / 2.0f;
      float d = std::sqrt(dx * dx + dy * dy);
      // The nearer of two rims decides, at radius 32 outside and 27 inside: 29.5 is 2.5 from both
      // and opaque, 27.5 gets half.
      px[y * n + x] = WhiteAlpha(std::min(n / 2.0f - d, d - (n / 2.0f - 5)));
    }
  m_ring = MakeTexture(n, n, px, true);
  return m_ring;
}

}  // namespace uc::detail
