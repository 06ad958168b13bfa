#pragma once
/// What a picture of the world shows: where, how large, and which passes are drawn.
#include "engine/Math.h"

namespace uc {

class World;

struct RenderView {
  /// World point at the centre of the picture, and world units to picture pixels.
  Vec2 center;
  float pixelsPerUnit = 16;
  /// Logical size of the picture in pixels.
  int width = 480, height = 270;
  Color background{0, 0, 0, 1};
  /// The darkness layer's light level where no light shines (white: no darkness).
  Color ambient{1, 1, 1, 1};
  bool lights = true, particles = true, ui = true;
};

/// The view the world's main Camera2D gives on a picture of that size (a plain view of the
/// origin when the world has no camera).
RenderView ViewOfWorld(World& world, int width, int height);

}  // namespace uc
