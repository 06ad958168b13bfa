#pragma once
/// Nearest-neighbour scaling of a 32-bit picture onto a larger one, for windows that show a
/// picture drawn in software: each source pixel becomes the same square of target pixels that
/// SDL's own nearest stretch (SDL_SoftStretch) would make, at a fraction of its cost.
#include <cstdint>

namespace uc {

/// Copies the `width` x `height` picture at `src` (rows `srcPitch` bytes apart) onto `dst`
/// (rows `dstPitch` bytes apart), each pixel as a `factor` x `factor` square (factor >= 1).
void ScalePictureWhole(const uint32_t* src, int srcPitch, int width, int height, uint32_t* dst, int dstPitch,
                       int factor);

}  // namespace uc
