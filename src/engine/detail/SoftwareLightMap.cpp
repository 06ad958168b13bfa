/*
 * Builds a light map in memory and darkens a picture with it, using integer arithmetic on 32-bit
 * words. Begin fills the map with the base colour, Add then stretches tinted light shapes over it
 * with saturating sums, and ModulateOnto finally stretches the map over the picture and multiplies
 * the two. Add and ModulateOnto share the column and row buffers as scratch space, so calls on one
 * object must not overlap. The SSE2 paths and the plain loops round alike, so a pixel's colour
 * does not depend on which of them handled it.
 */
#include "engine/detail/SoftwareLightMap.h"

#include <algorithm>
#include <array>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace uc::detail {

namespace {
// a * b / 255, truncated, for every pair of bytes.
const std::array<uint8_t, 256 * 256>& Products() {
  // Built once, on first use. A factor of 255 leaves the other byte unchanged, and 128 * 128 gives
  // 64.
  static const std::array<uint8_t, 256 * 256> table = [] {
    std::array<uint8_t, 256 * 256> t{};
    for (uint32_t a = 0; a < 256; ++a)
      for (uint32_t b = 0; b < 256; ++b) t[a * 256 + b] = static_cast<uint8_t>(a * b / 255);
    return t;
  }();
  return table;
}

// Up to this size n << 16 fits in 32 bits even when stretched over one pixel, and the step for one
// source pixel over the widest target is still 1, not 0.
constexpr int kMaxStretch = 65535;
constexpr size_t kMaxTinted = 32;

// Nearest stretch of `n` source pixels over `d` target pixels: the source position of target
// pixel i is (step / 2 + i * step) >> 16, in wrapping 32-bit steps.
uint32_t Step(int n, int d) { return static_cast<uint32_t>((int64_t(n) << 16) / d); }

// out[i] = min(255, out[i] + add[i]) for every byte of n words.
void AddSaturated(uint32_t* out, const uint32_t* add, int n) {
  int i = 0;
#ifdef __SSE2__
  for (; i + 4 <= n; i += 4) {
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
    __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(add + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_adds_epu8(d, a));
  }
#endif
  // Takes the last words that do not fill a group of four, or the whole row without SSE2. Each
  // byte is capped on its own, so no carry reaches the next channel.
  for (; i < n; ++i) {
    uint32_t d = out[i], a = add[i], r = 0;
    for (int shift = 0; shift < 32; shift += 8)
      r |= std::min(255u, ((d >> shift) & 0xff) + ((a >> shift) & 0xff)) << shift;
    out[i] = r;
  }
}

// out[i] = out[i] * by[i] / 255, truncated, for every byte of n words. (x + 1 + (x >> 8)) >> 8
// is x / 255 for every product of two bytes.
void MultiplyBytes(uint32_t* out, const uint32_t* by, int n) {
  int i = 0;
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
  auto div255 = [&](__m128i x) {
    // Nothing overflows 16 bits: the largest product, 65025, gives 65025 + 1 + 254 = 65280, and
    // shifted by 8 that is 255.
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
  };
  for (; i + 4 <= n; i += 4) {
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
    __m128i l = _mm_loadu_si128(reinterpret_cast<const __m128i*>(by + i));
    // Bytes are widened to 16 bits before multiplying, since a product of two needs all 16; the
    // low and high halves are packed back together below.
    __m128i lo = div255(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi8(l, zero)));
    __m128i hi = div255(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi8(l, zero)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
  }
#endif
  const auto& mul = Products();
  for (; i < n; ++i) {
    uint32_t d = out[i], l = by[i], r = 0;
    for (int shift = 0; shift < 32; shift += 8)
      r |= uint32_t(mul[((d >> shift) & 0xff) * 256 + ((l >> shift) & 0xff)]) << shift;
    out[i] = r;
  }
}
}  // namespace

// Starts a new map and discards the previous lights. A negative size counts as zero, which makes
// the later Add and ModulateOnto calls return without drawing.
void SoftwareLightMap::Begin(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  m_w = std::max(0, w);
  m_h = std::max(0, h);
  m_px.assign(static_cast<size_t>(m_w) * m_h, 0xff000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | b);
}

// Returns the image multiplied by the colour, computed once per source and colour; the image's
// size is not part of the match. Use the reference before asking for another tint, because that
// call may clear the list.
const std::vector<uint32_t>& SoftwareLightMap::Tinted(const Image& image, uint8_t r, uint8_t g, uint8_t b) {
  for (const Tint& t : m_tinted)
    if (t.source == image.argb && t.r == r && t.g == g && t.b == b) return t.pixels;
  // The 33rd different tint drops all the earlier ones, which bounds the memory held when light
  // colours keep changing.
  if (m_tinted.size() >= kMaxTinted) m_tinted.clear();
  Tint& t = m_tinted.emplace_back(Tint{image.argb, r, g, b, {}});
  const auto& mul = Products();
  // Each pointer is the table row for one channel of the tint, so mr[x] is r * x / 255 without a
  // multiplication per pixel.
  const uint8_t *mr = &mul[r * 256], *mg = &mul[g * 256], *mb = &mul[b * 256];
  t.pixels.resize(static_cast<size_t>(image.width) * image.height);
  for (size_t i = 0; i < t.pixels.size(); ++i) {
    uint32_t s = image.argb[i];
    uint32_t sa = s >> 24, sr = mr[(s >> 16) & 0xff], sg = mg[(s >> 8) & 0xff], sb = mb[s & 0xff];
    // A see-through source pixel adds only its covered part.
    if (sa < 255) {
      // A red of 200 at alpha 128 adds 200 * 128 / 255 = 100.
      sr = mul[sr * 256 + sa];
      sg = mul[sg * 256 + sa];
      sb = mul[sb * 256 + sa];
    }
    t.pixels[i] = (sr << 16) | (sg << 8) | sb;  // nothing added to the map's alpha
  }
  return t.pixels;
}

void SoftwareLightMap::Add(const Image& image, Rect src, Rect dst, uint8_t r, uint8_t g, uint8_t b) {
  if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
  // The source rectangle is refused as a whole if it leaves the image, whereas the target is
  // clipped to the map below.
  if (src.x < 0 || src.y < 0 || src.x + src.w > image.width || src.y + src.h > image.height) return;
  if (src.w > kMaxStretch || src.h > kMaxStretch || dst.w > kMaxStretch || dst.h > kMaxStretch) return;
  int x0 = std::max(0, dst.x), x1 = std::min(m_w, dst.x + dst.w);
  int y0 = std::max(0, dst.y), y1 = std::min(m_h, dst.y + dst.h);
  if (x0 >= x1 || y0 >= y1) return;
  const std::vector<uint32_t>& tinted = Tinted(image, r, g, b);
  uint32_t incx = Step(src.w, dst.w), incy = Step(src.h, dst.h);
  int n = x1 - x0;
  m_columns.resize(static_cast<size_t>(n));
  // Starts as many steps in as columns were clipped, so a light half off the left edge keeps its
  // shape: with dst.x at -10, map column 0 takes the light's column 10.
  uint32_t posx = incx / 2 + static_cast<uint32_t>(x0 - dst.x) * incx;
  for (auto& c : m_columns) {
    c = static_cast<uint32_t>(src.x) + (posx >> 16);
    posx += incx;
  }
  m_row.resize(static_cast<size_t>(n));
  uint32_t posy = incy / 2 + static_cast<uint32_t>(y0 - dst.y) * incy;
  // No source row is -1, so the first pass fills the row buffer.
  int lastY = -1;
  for (int y = y0; y < y1; ++y, posy += incy) {
    int sy = src.y + static_cast<int>(posy >> 16);
    if (sy != lastY) {  // a stretched light repeats its source rows
      const uint32_t* row = tinted.data() + static_cast<size_t>(sy) * image.width;
      for (int i = 0; i < n; ++i) m_row[i] = row[m_columns[i]];
      lastY = sy;
    }
    AddSaturated(&m_px[static_cast<size_t>(y) * m_w + x0], m_row.data(), n);
  }
}

// Stretches the whole map over dst and multiplies the picture's pixels by it in place. The part of
// dst outside the picture is clipped, and pitch is the length of a picture row in bytes.
void SoftwareLightMap::ModulateOnto(uint32_t* pixels, int pitch, int width, int height, Rect dst,
                                    bool keepAlpha) {
  if (m_w <= 0 || m_h <= 0 || dst.w <= 0 || dst.h <= 0) return;
  if (dst.w > kMaxStretch || dst.h > kMaxStretch || m_w > kMaxStretch || m_h > kMaxStretch) return;
  int x0 = std::max(0, dst.x), x1 = std::min(width, dst.x + dst.w);
  int y0 = std::max(0, dst.y), y1 = std::min(height, dst.y + dst.h);
  if (x0 >= x1 || y0 >= y1) return;
  uint32_t incx = Step(m_w, dst.w), incy = Step(m_h, dst.h);
  int n = x1 - x0;
  m_columns.resize(static_cast<size_t>(n));
  uint32_t posx = incx / 2 + static_cast<uint32_t>(x0 - dst.x) * incx;
  for (auto& c : m_columns) {
    c = posx >> 16;
    posx += incx;
  }
  // The map's alpha is full: multiplying by it keeps the picture's; the x8r8g8b8 copy clears it.
  const uint32_t alpha = keepAlpha ? 0xff000000u : 0;
  m_row.resize(static_cast<size_t>(n));
  uint32_t posy = incy / 2 + static_cast<uint32_t>(y0 - dst.y) * incy;
  int lastY = -1;
  for (int y = y0; y < y1; ++y, posy += incy) {
    int sy = static_cast<int>(posy >> 16);
    if (sy != lastY) {
      const uint32_t* light = &m_px[static_cast<size_t>(sy) * m_w];
      int i = 0;
#ifdef __SSE2__
      // The usual stretch, twice the map's width from its left edge: each map pixel twice.
      if (incx == 0x8000 && x0 == dst.x) {
        const __m128i keep = _mm_set1_epi32(0xffffff), a = _mm_set1_epi32(static_cast<int>(alpha));
        // Four map words a b c d become eight: the low unpack gives a a b b, the high one c c d d.
        // This equals the column table here, as target i reads map pixel i / 2.
        for (; i + 8 <= n; i += 8) {
          __m128i v = _mm_or_si128(
              _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(light + i / 2)), keep), a);
          _mm_storeu_si128(reinterpret_cast<__m128i*>(&m_row[i]), _mm_unpacklo_epi32(v, v));
          _mm_storeu_si128(reinterpret_cast<__m128i*>(&m_row[i + 4]), _mm_unpackhi_epi32(v, v));
        }
      }
#endif
      // Finishes what the paired copy left over, or does the whole row for any other stretch.
      for (; i < n; ++i) m_row[i] = (light[m_columns[i]] & 0xffffffu) | alpha;
      lastY = sy;
    }
    // Rows are stepped in bytes because a surface may pad them beyond width * 4.
    auto* out =
        reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * pitch);
    MultiplyBytes(out + x0, m_row.data(), n);
  }
}

}  // namespace uc::detail
