#pragma once
// The darkness layer of a picture drawn in software, worked out on the pixels themselves.
//
// Through SDL's software renderer the light pass was three general per-pixel blitters: every
// light copied into a light map (nearest scaling, colour modulation, ADD) and the map copied
// over the picture (nearest scaling, MOD). This class makes the same sums on the same integer
// steps (16.16 fixed-point source positions starting half a step in, products divided by 255
// and truncated, sums clamped at 255), so the picture comes out the same to the byte at a small
// part of the cost. tests/engine/SoftwareLightMapTest.cpp holds it to SDL's own results.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace uc::detail {

class SoftwareLightMap {
 public:
  struct Rect {
    int x, y, w, h;
  };
  /// An ARGB picture (0xAARRGGBB words, rows of `width`) a light is drawn with.
  struct Image {
    const uint32_t* argb;
    int width, height;
  };

  /// Starts a map of w x h pixels filled with the ambient colour (opaque).
  void Begin(int w, int h, uint8_t r, uint8_t g, uint8_t b);
  /// Adds the `src` part of `image` stretched over `dst` (clipped to the map), its colours
  /// scaled by r, g, b / 255. A `src` reaching outside the image or a stretch beyond 65535
  /// pixels draws nothing.
  void Add(const Image& image, Rect src, Rect dst, uint8_t r, uint8_t g, uint8_t b);
  /// Multiplies the picture by the whole map stretched over `dst` (clipped to the picture).
  /// `pixels`: 32-bit words, x8r8g8b8 or a8r8g8b8, `pitch` bytes a row. `keepAlpha` false
  /// writes 0 in the top byte (what a copy onto an x8r8g8b8 picture leaves), true keeps it.
  void ModulateOnto(uint32_t* pixels, int pitch, int width, int height, Rect dst, bool keepAlpha);

  int Width() const { return m_w; }
  int Height() const { return m_h; }
  uint32_t At(int x, int y) const { return m_px[static_cast<size_t>(y) * m_w + x]; }
  /// The map's rows, Width() ARGB words each, one after another.
  const uint32_t* Pixels() const { return m_px.data(); }

 private:
  // An image with a light's colour applied, kept while lights keep their colours.
  struct Tint {
    const uint32_t* source;
    uint8_t r, g, b;
    std::vector<uint32_t> pixels;
  };
  const std::vector<uint32_t>& Tinted(const Image& image, uint8_t r, uint8_t g, uint8_t b);

  int m_w = 0, m_h = 0;
  std::vector<uint32_t> m_px;
  std::vector<Tint> m_tinted;
  // Scratch rows: the source column of each target column, one stretched source row.
  std::vector<uint32_t> m_columns, m_row;
};

}  // namespace uc::detail
