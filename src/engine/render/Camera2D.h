#pragma once
/// The view onto the world: an orthographic camera centred on its entity. The first active
/// Camera2D of a world is the one the window and the screenshots show.
#include "engine/Component.h"
#include "engine/Fields.h"

namespace uc {

class World;
class Engine;

class Camera2D : public Component {
 public:
  /// Screen pixels per world unit, in logical pixels (before the window's whole-number scaling).
  float pixelsPerUnit = 16;
  /// The logical picture at 16:9. Wider or narrower screens keep the height and show more or
  /// less world sideways (from 4:3 up to 21:9); the rest is letterboxed.
  Vec2 referenceResolution{480, 270};
  /// What shows where nothing is drawn.
  Color backgroundColor{0.04f, 0.035f, 0.06f, 1};
  /// The light level where no Light2D shines. White switches the darkness layer off.
  Color ambientLight{1, 1, 1, 1};

  /// The first active, enabled camera of the world, or nullptr.
  static Camera2D* Main(World& world);

  static constexpr auto fields = std::tuple{
      Field("pixelsPerUnit", &Camera2D::pixelsPerUnit, Range(1, 4096)),
      Field("referenceResolution", &Camera2D::referenceResolution, Range(1, 16384)),
      Field("backgroundColor", &Camera2D::backgroundColor), Field("ambientLight", &Camera2D::ambientLight)};
};

/// How a logical picture sits in a window: whole-number scale, logical size, letterbox.
struct ViewLayout {
  /// Logical size in pixels (what the world and the UI are drawn at).
  int logicalWidth = 480, logicalHeight = 270;
  /// Window pixels per logical pixel; a whole number unless the window is smaller than the picture.
  float scale = 1;
  /// The picture's place in the window, in window pixels (the rest is black bars).
  int viewportX = 0, viewportY = 0, viewportWidth = 480, viewportHeight = 270;
  /// The window's size in pixels.
  int windowWidth = 480, windowHeight = 270;

  /// Window pixels to logical pixels (may fall outside the picture).
  Vec2 WindowToLogical(float x, float y) const { return {(x - viewportX) / scale, (y - viewportY) / scale}; }
};

/// The layout for a window of `windowWidth` x `windowHeight` pixels showing a picture whose
/// 16:9 size is `reference`: the height stays at reference.y, the width follows the window's
/// aspect ratio between 4:3 and 21:9, and the scale is the largest whole number that fits
/// (`fill`: the largest scale of any size that fits, so only the aspect's excess is bordered).
ViewLayout ComputeViewLayout(int windowWidth, int windowHeight, Vec2 reference = {480, 270},
                             bool fill = false);

/// The headless screen's layout: the shape of the engine's screen size (the main camera's 16:9
/// reference picture when none is set) at a scale of 1. Screenshots and scripted taps use it.
ViewLayout HeadlessLayout(Engine& engine, World& world);

}  // namespace uc
