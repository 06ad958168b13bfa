#pragma once
/// A picture drawn in software (SDL's software renderer on a memory surface) through the same
/// scene renderer as the window: headless screenshots, the stage map, tests and benchmarks.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderView.h"

namespace uc {

class Engine;
class World;
class TouchOverlay;

class SoftwareCanvas {
 public:
  /// A picture of width x height pixels for the engine's assets. Check Ok() before drawing.
  SoftwareCanvas(Engine& engine, int width, int height);
  ~SoftwareCanvas();
  SoftwareCanvas(const SoftwareCanvas&) = delete;
  SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

  bool Ok() const;
  const std::string& Error() const { return m_error; }
  int Width() const { return m_width; }
  int Height() const { return m_height; }

  /// Draws the world as `view` says (its size is the canvas's). `overlay` is drawn when shown.
  void Draw(World& world, RenderView view, const TouchOverlay* overlay = nullptr,
            float overlayOpacity = 0.5f);
  /// The colour at a pixel as 0xRRGGBB (x right, y down from the top-left).
  uint32_t PixelAt(int x, int y) const;
  /// The picture's rows: Width() words of kPixelFormat each, Pitch() bytes apart (for handing
  /// the whole picture to a window).
  static constexpr uint32_t kPixelFormat = 0x16161804u;  // SDL_PIXELFORMAT_RGB888
  const void* Pixels() const;
  int Pitch() const;
  /// Writes the picture as a PNG file.
  bool WritePng(const std::string& file, std::string& error) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
  int m_width, m_height;
  std::string m_error;
};

/// The screen as the window shows it (the headless screen's shape, see HeadlessLayout), touch
/// controls included, written as a PNG. What --screenshot runs.
bool RenderScreenToPng(Engine& engine, World& world, const std::string& file, std::string& error);

/// Every sprite display of the region between `min` and `max` (world units), lights,
/// particles and UI left out, at `pixelsPerUnit`, written as a PNG (the stage map).
bool RenderRegionToPng(Engine& engine, World& world, Vec2 min, Vec2 max, float pixelsPerUnit,
                       const std::string& file, std::string& error);

}  // namespace uc
