/*
 * Turns the state of a world's camera into the numbers a renderer needs: what part of the world to
 * show, and how that picture sits in a window. Camera settings are read afresh at each call
 * through one lookup, and nothing is kept between calls. The layout arithmetic needs no world or
 * camera, so the headless path reuses it by passing in a screen shape of its own.
 */
#include "engine/render/Camera2D.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/World.h"
#include "engine/render/RenderView.h"

namespace uc {

// Entity order decides between several usable cameras. The result is a plain pointer into an
// entity, and callers handle null by keeping their defaults.
Camera2D* Camera2D::Main(World& world) {
  for (Entity* e : world.Entities()) {
    if (e->IsDestroying() || !e->ActiveInHierarchy()) continue;
    if (Camera2D* c = e->GetComponent<Camera2D>(); c && c->IsEnabled()) return c;
  }
  return nullptr;
}

RenderView ViewOfWorld(World& world, int width, int height) {
  RenderView v;
  v.width = width;
  v.height = height;
  if (Camera2D* cam = Camera2D::Main(world)) {
    v.center = cam->GetEntity().Position().xy();
    // Zero or a negative scale falls back to 16, so the view's scale stays positive.
    v.pixelsPerUnit = cam->pixelsPerUnit > 0 ? cam->pixelsPerUnit : 16;
    v.background = cam->backgroundColor;
    v.ambient = cam->ambientLight;
  }
  return v;
}

ViewLayout ComputeViewLayout(int windowWidth, int windowHeight, Vec2 reference, bool fill) {
  ViewLayout l;
  int refH = std::max(1, static_cast<int>(std::lround(reference.y)));
  // The narrowest and widest pictures the game is laid out for: 4:3 and 21:9 at this height.
  int minW = (refH * 4 + 2) / 3, maxW = (refH * 21 + 8) / 9;
  windowWidth = std::max(1, windowWidth);
  windowHeight = std::max(1, windowHeight);
  l.windowWidth = windowWidth;
  l.windowHeight = windowHeight;
  double aspect = static_cast<double>(windowWidth) / windowHeight;
  l.logicalHeight = refH;
  // For a reference height of 270 the limits are 360 and 630, so a 1080x1920 window computes 152
  // and gets 360.
  l.logicalWidth = std::clamp(static_cast<int>(std::lround(refH * aspect)), minW, maxW);
  // Integer division drops the fraction: 1366x768 with a 480x270 picture gives 2, a 960x540
  // viewport at (203, 114). A window too small in either direction gives 0 and takes the
  // fractional branch.
  int s = std::min(windowWidth / l.logicalWidth, windowHeight / l.logicalHeight);
  if (s >= 1 && !fill) {
    l.scale = static_cast<float>(s);
  } else {
    // Filling, or a window smaller than the picture: the largest scale that fits, not cropping.
    l.scale = std::min(static_cast<float>(windowWidth) / l.logicalWidth,
                       static_cast<float>(windowHeight) / l.logicalHeight);
  }
  l.viewportWidth = static_cast<int>(std::lround(l.logicalWidth * l.scale));
  l.viewportHeight = static_cast<int>(std::lround(l.logicalHeight * l.scale));
  l.viewportX = (windowWidth - l.viewportWidth) / 2;
  l.viewportY = (windowHeight - l.viewportHeight) / 2;
  return l;
}

ViewLayout HeadlessLayout(Engine& engine, World& world) {
  Vec2 ref{480, 270};
  if (Camera2D* cam = Camera2D::Main(world)) ref = cam->referenceResolution;
  int w = engine.Config().screenWidth, h = engine.Config().screenHeight;
  if (w <= 0 || h <= 0) {
    w = static_cast<int>(std::lround(ref.x));
    h = static_cast<int>(std::lround(ref.y));
  } else {
    // Only the shape matters: the picture is drawn at its logical size.
    w = static_cast<int>(std::lround(ref.y * static_cast<float>(w) / static_cast<float>(h)));
    // Height is replaced after width, because the width sum still divides by the old height.
    h = static_cast<int>(std::lround(ref.y));
  }
  return ComputeViewLayout(w, h, ref);
}

}  // namespace uc
