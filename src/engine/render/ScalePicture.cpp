/*
 * Enlarges a picture row by row: each source row is widened once into the target, and that
 * finished row is then copied down for the remaining factor - 1 rows. Source and target must not
 * overlap, since the rows are moved with memcpy.
 */
#include "engine/render/ScalePicture.h"

#include <cstddef>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace uc {

namespace {
// The pitch counts bytes, so the step is made on a byte pointer; rows may be padded beyond width *
// 4.
const uint32_t* Row(const uint32_t* p, int pitch, int y) {
  return reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(p) +
                                           static_cast<ptrdiff_t>(y) * pitch);
}
uint32_t* Row(uint32_t* p, int pitch, int y) {
  return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(p) + static_cast<ptrdiff_t>(y) * pitch);
}

void Widen(const uint32_t* in, uint32_t* out, int width, int factor) {
  int x = 0;
  if (factor == 1) {
    std::memcpy(out, in, static_cast<size_t>(width) * 4);
    return;
  }
#ifdef __SSE2__
  if (factor == 2)
    for (; x + 4 <= width; x += 4) {
      __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x));
      // Pixels a b c d become a a b b here and c c d d in the next store. A width of 10 leaves two
      // pixels for the plain loop, which continues from the same x.
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * x), _mm_unpacklo_epi32(v, v));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * x + 4), _mm_unpackhi_epi32(v, v));
    }
#endif
  for (; x < width; ++x)
    for (int k = 0; k < factor; ++k) out[x * factor + k] = in[x];
}
}  // namespace

void ScalePictureWhole(const uint32_t* src, int srcPitch, int width, int height, uint32_t* dst, int dstPitch,
                       int factor) {
  if (factor < 1 || width <= 0 || height <= 0) return;
  for (int y = 0; y < height; ++y) {
    uint32_t* first = Row(dst, dstPitch, y * factor);
    Widen(Row(src, srcPitch, y), first, width, factor);
    for (int k = 1; k < factor; ++k)
      std::memcpy(Row(dst, dstPitch, y * factor + k), first, static_cast<size_t>(width) * factor * 4);
  }
}

}  // namespace uc
