#pragma once
/// Draws one sprite at its entity. Displays sort by sorting layer, then order, then creation.
/// A display whose world rotation faces left (a half turn about the vertical axis) draws mirrored.
#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Fields.h"

namespace uc {

class SpriteRenderer : public Component {
 public:
  SpriteRef sprite;
  /// Tint multiplied into the sprite; alpha fades it.
  Color color;
  /// Back to front: "Background", "Default", "Foreground", "Effects", "Overlay" (names in
  /// assets/layers.json "sortingLayers"), or any name listed there.
  std::string sortingLayer = "Default";
  int order = 0;
  bool flipX = false, flipY = false;
  /// Repeats the sprite over this size in world units (backdrops); 0 draws it once.
  Vec2 tiledSize;

  static constexpr auto fields = std::tuple{Field("sprite", &SpriteRenderer::sprite),
                                            Field("color", &SpriteRenderer::color),
                                            Field("sortingLayer", &SpriteRenderer::sortingLayer),
                                            Field("order", &SpriteRenderer::order),
                                            Field("flipX", &SpriteRenderer::flipX),
                                            Field("flipY", &SpriteRenderer::flipY),
                                            Field("tiledSize", &SpriteRenderer::tiledSize)};
};

}  // namespace uc
