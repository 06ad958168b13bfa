/*
 * Draws a world into a memory surface and turns the result into readable pixels or a PNG. A canvas
 * is usable only if its surface, renderer and scene renderer were all made; otherwise the drawing
 * and reading methods do nothing or return empty values, and the error text tells why. The two
 * functions at the end each build a temporary canvas, choose the view, draw once and write the
 * file.
 */
#include "engine/render/SoftwareCanvas.h"

#include <SDL.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/detail/SdlSceneRenderer.h"
#include "engine/render/Camera2D.h"
#include "engine/ui/TouchOverlay.h"
#include "engine/ui/UIButton.h"

// The writer is compiled privately into this file only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace uc {

// The header spells the format as a number so that it needs no SDL include; this keeps the two
// equal.
static_assert(SoftwareCanvas::kPixelFormat == SDL_PIXELFORMAT_RGB888);

struct SoftwareCanvas::Impl {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<detail::SdlSceneRenderer> scene;
  // Teardown runs against the order of creation: the scene renderer uses the SDL renderer, which
  // in turn draws into the surface.
  ~Impl() {
    scene.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
  }
};

// Failure is reported through m_error and a null scene, not by an exception. The area is computed
// in 64 bits and may reach 33,554,432 pixels, so 8192x4096 is accepted while 16384x2049 is
// refused.
SoftwareCanvas::SoftwareCanvas(Engine& engine, int width, int height)
    : m_impl(std::make_unique<Impl>()), m_width(width), m_height(height) {
  // A stage map at a generous scale stays well within this; more would be a mistake, not a map.
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384 ||
      static_cast<int64_t>(width) * height > (32 << 20)) {
    m_error =
        "a picture of " + std::to_string(width) + "x" + std::to_string(height) + " pixels cannot be made";
    return;
  }
  // SDL reads this hint when a texture is created, so it is set before the scene renderer exists.
  // "0" selects nearest sampling, and the setting is process-wide.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  m_impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kPixelFormat);
  if (m_impl->surface) m_impl->renderer = SDL_CreateSoftwareRenderer(m_impl->surface);
  // One test covers both steps, as the renderer stays null when the surface could not be made.
  if (!m_impl->renderer) {
    m_error = std::string("software renderer: ") + SDL_GetError();
    return;
  }
  m_impl->scene = std::make_unique<detail::SdlSceneRenderer>(m_impl->renderer, engine.GetAssets(),
                                                             engine.Config().assetsDir, m_impl->surface);
}

// Defined here because unique_ptr needs the complete Impl to delete it.
SoftwareCanvas::~SoftwareCanvas() = default;

bool SoftwareCanvas::Ok() const { return m_impl->scene != nullptr; }

void SoftwareCanvas::Draw(World& world, RenderView view, const TouchOverlay* overlay, float overlayOpacity) {
  if (!Ok()) return;
  // The caller's view is a copy, so its size can be overwritten to match the surface.
  view.width = m_width;
  view.height = m_height;
  m_impl->scene->Draw(world, view, nullptr, overlay, overlayOpacity);
  // SDL may queue drawing commands; without the flush the surface could be read before they have
  // run.
  SDL_RenderFlush(m_impl->renderer);
}

uint32_t SoftwareCanvas::PixelAt(int x, int y) const {
  if (!Ok() || x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
  const SDL_Surface* s = m_impl->surface;
  const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
  // The format leaves the top byte unused, so it is masked off to make colours comparable.
  return reinterpret_cast<const uint32_t*>(row)[x] & 0xffffffu;
}

const void* SoftwareCanvas::Pixels() const { return Ok() ? m_impl->surface->pixels : nullptr; }

int SoftwareCanvas::Pitch() const { return Ok() ? m_impl->surface->pitch : 0; }

bool SoftwareCanvas::WritePng(const std::string& file, std::string& error) const {
  if (!Ok()) {
    error = m_error;
    return false;
  }
  // Rows are packed without padding, which is why the writer gets a stride of m_width * 3 and not
  // the surface's pitch.
  std::vector<uint8_t> rgb(static_cast<size_t>(m_width) * m_height * 3);
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x) {
      uint32_t p = PixelAt(x, y);
      uint8_t* o = &rgb[(static_cast<size_t>(y) * m_width + x) * 3];
      // Bytes go out red first whatever the machine's byte order: 0x102030 becomes 0x10, 0x20,
      // 0x30.
      o[0] = static_cast<uint8_t>(p >> 16);
      o[1] = static_cast<uint8_t>(p >> 8);
      o[2] = static_cast<uint8_t>(p);
    }
  if (!stbi_write_png(file.c_str(), m_width, m_height, 3, rgb.data(), m_width * 3)) {
    error = "cannot write the PNG file";
    return false;
  }
  return true;
}

bool RenderScreenToPng(Engine& engine, World& world, const std::string& file, std::string& error) {
  ViewLayout layout = HeadlessLayout(engine, world);
  SoftwareCanvas canvas(engine, layout.logicalWidth, layout.logicalHeight);
  if (!canvas.Ok()) {
    error = canvas.Error();
    return false;
  }
  // The touch controls as the engine's pointers have them: shown once a finger has touched.
  TouchOverlay overlay = engine.Pointers().Overlay();
  // The overlay is a copy, so fitting it to this picture's size leaves the engine's own overlay as
  // it was.
  overlay.SetScreen(static_cast<float>(layout.logicalWidth), static_cast<float>(layout.logicalHeight));
  TouchControls* tc = world.FindByType<TouchControls>();
  InputState scratch;  // the copy must not let go of the engine's own presses
  overlay.SetLive(tc && tc->IsEnabled() && world.Time().timeScale > 0 && !overlay.UnderFullScreenAd(),
                  scratch);
  // A negative choice means none was made, so the component's opacity applies, or 0.5 without one.
  // A choice of 0 still counts.
  float chosen = engine.Pointers().OpacityChoice();
  canvas.Draw(world, ViewOfWorld(world, layout.logicalWidth, layout.logicalHeight), &overlay,
              chosen >= 0 ? chosen : (tc ? tc->opacity : 0.5f));
  return canvas.WritePng(file, error);
}

bool RenderRegionToPng(Engine& engine, World& world, Vec2 min, Vec2 max, float pixelsPerUnit,
                       const std::string& file, std::string& error) {
  // The comparisons are negated so that NaN, which fails every ordering test, is refused as well.
  if (!(pixelsPerUnit > 0) || !(max.x > min.x) || !(max.y > min.y)) {
    error = "the region is empty";
    return false;
  }
  // Rounding up keeps a partly covered last pixel: 10.1 units at 16 pixels per unit is 161.6, so
  // 162. As the view is centred on the region, the surplus is shared by both sides.
  int w = static_cast<int>(std::ceil((max.x - min.x) * pixelsPerUnit));
  int h = static_cast<int>(std::ceil((max.y - min.y) * pixelsPerUnit));
  SoftwareCanvas canvas(engine, w, h);
  if (!canvas.Ok()) {
    error = canvas.Error();
    return false;
  }
  // The main camera still supplies the background colour; its position and scale are replaced
  // below.
  RenderView view = ViewOfWorld(world, w, h);
  view.center = (min + max) * 0.5f;
  view.pixelsPerUnit = pixelsPerUnit;
  view.lights = view.particles = view.ui = false;
  canvas.Draw(world, view);
  return canvas.WritePng(file, error);
}

}  // namespace uc
