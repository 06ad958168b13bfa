#include "app/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <memory>

#include "app/FramePacer.h"
#include "app/GameIdentity.h"
#include "app/StateHash.h"
#include "engine/Engine.h"
#include "engine/StoredSettings.h"
#include "engine/detail/SdlInputDevices.h"
#include "engine/detail/SdlSceneRenderer.h"
#include "engine/render/Camera2D.h"
#include "engine/render/ScalePicture.h"
#include "engine/render/SoftwareCanvas.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "menus/PlayerSettings.h"

namespace uc {

namespace {

class GameWindow : public Presenter {
 public:
  explicit GameWindow(Engine& engine) : m_engine(engine) {}
  ~GameWindow() override;
  bool Open(const AppOptions& options, std::string& error);
  /// One frame; `pace` holds it to the frame cap (the window's own loop; a browser paces itself).
  bool Frame(float dt, bool pace);
  void Present(World& world) override;
  void OnSceneLoaded(World& world) override { m_devices->OnSceneLoaded(); }
  bool ReadPicture(std::vector<uint32_t>& pixels, int& width, int& height);

 private:
  void UpdateLayout();
  void PresentOnSurface(World& world);
  void ToggleFullscreen();
  void UpdateFrameRate();
  void ShowFrameCounter();
  Engine& m_engine;
  SDL_Window* m_window = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  SDL_Texture* m_frame = nullptr;
  int m_frameW = 0, m_frameH = 0;
  std::unique_ptr<detail::SdlSceneRenderer> m_scene;
  // Where the only renderer is SDL's software one, the picture is drawn on a canvas of ours (the
  // screenshots' own path, whose light pass works on the pixels) and scaled onto the window's
  // surface; there is no SDL renderer then.
  bool m_software = false;
  std::unique_ptr<SoftwareCanvas> m_canvas;
  std::unique_ptr<detail::SdlInputDevices> m_devices;
  ViewLayout m_layout;
  float m_pointScale = 1;
  bool m_quit = false;
  int m_fpsOption = 0;
  bool m_showFps = false;
  EntityRef m_counter;
  FramePacer m_pacer{MonotonicSeconds, SleepUntilMonotonic};
  long m_frames = 0;
  double m_openedAt = 0;
};

GameWindow::~GameWindow() {
  // What scripts/window-cpu.sh reads back: the pace the window actually held.
  const double open = MonotonicSeconds() - m_openedAt;
  if (m_frames > 0 && open > 0)
    std::cout << "window: " << m_frames << " frames in " << open << " s, " << m_frames / open << " fps"
              << std::endl;
  m_engine.SetPresenter(nullptr);
  m_devices.reset();
  m_scene.reset();
  m_canvas.reset();
  if (m_frame) SDL_DestroyTexture(m_frame);
  if (m_renderer) SDL_DestroyRenderer(m_renderer);
  if (m_window) SDL_DestroyWindow(m_window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

bool GameWindow::Open(const AppOptions& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    error = SDL_GetError();
    return false;
  }
  // Pixel art: whole-pixel scaling, never smoothed.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // Where the software renderer draws (no GPU), its picture goes to the window as it is: SDL
  // would otherwise push the window's pixels through a second, OpenGL renderer each frame, on
  // such a machine a software one too, at several times the cost of the copy.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // The largest whole multiple of the 16:9 picture that leaves room on the desktop.
  int w = 960, h = 540;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
    int s = std::max(1, std::min(mode.w * 8 / 10 / 480, mode.h * 8 / 10 / 270));
    w = 480 * s;
    h = 270 * s;
  }
  // High-DPI: phones and retina screens back the picture at device pixels, so it scales crisply.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                 (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  m_window =
      SDL_CreateWindow(kGame.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!m_window) {
    error = SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(m_window, 360, 270);
  m_renderer = SDL_CreateRenderer(
      m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  if (!m_renderer) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
  if (!m_renderer) {
    error = SDL_GetError();
    return false;
  }
  m_fpsOption = options.fpsGiven ? options.fps : 0;
  m_showFps = options.showFps;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(m_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
    // SDL's software renderer would only copy our picture onto the window's surface, through
    // its general stretch: the picture goes onto the surface straight.
    SDL_DestroyRenderer(m_renderer);
    m_renderer = nullptr;
    if (!SDL_GetWindowSurface(m_window)) {
      error = SDL_GetError();
      return false;
    }
    m_software = true;
  } else {
    m_scene = std::make_unique<detail::SdlSceneRenderer>(m_renderer, m_engine.GetAssets(),
                                                         m_engine.Config().assetsDir);
  }
  m_devices = std::make_unique<detail::SdlInputDevices>(m_engine);
  m_engine.SetPresenter(this);
  UpdateLayout();
  UpdateFrameRate();
  m_openedAt = MonotonicSeconds();
  return true;
}

void GameWindow::UpdateFrameRate() {
  // Some drivers (SDL's software renderer among them) say they wait for the display and do
  // not: the pacer holds the rate either way, and waits nothing when presents already do.
  SDL_DisplayMode mode{};
  int display = SDL_GetWindowDisplayIndex(m_window);
  int refresh = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
  double rate = ChooseFrameRate(m_fpsOption, m_engine.Settings().Get(PlayerSettings::kFrameCap), refresh);
  if (rate != m_pacer.Rate()) m_pacer.SetRate(rate);
}

void GameWindow::ShowFrameCounter() {
  World* world = m_engine.CurrentWorld();
  Entity* counter = m_counter.Get();
  // The settings panel's choice, or --show-fps for this session.
  const bool shown = m_showFps || PlayerSettings::Read(m_engine.Settings()).frameCounter;
  if (!shown || !world) {
    if (counter) world->Destroy(*counter);
    m_counter = {};
    return;
  }
  if (!counter || &counter->GetWorld() != world) {
    counter = &world->CreateEntity("FrameCounter");
    auto* r = counter->AddComponent<UIRect>();
    r->anchor = {0, 1};
    r->pivot = {0, 1};
    r->offset = {4, -4};
    r->size = {120, 10};
    auto* t = counter->AddComponent<UIText>();
    t->fontSize = 7;
    t->color = {1, 1, 0.6f, 1};
    t->alignment = "Left";
    m_counter = counter->Handle();
  }
  char text[48];
  std::snprintf(text, sizeof text, "%.0f fps  %.1f ms", m_pacer.MeasuredRate(),
                m_pacer.LastInterval() * 1000);
  counter->GetComponent<UIText>()->SetText(text);
}

void GameWindow::UpdateLayout() {
  int ow = 0, oh = 0, ww = 0, wh = 0;
  if (m_renderer)
    SDL_GetRendererOutputSize(m_renderer, &ow, &oh);
  else
    SDL_GetWindowSizeInPixels(m_window, &ow, &oh);
  SDL_GetWindowSize(m_window, &ww, &wh);
  m_pointScale = ww > 0 ? static_cast<float>(ow) / ww : 1;
  Vec2 ref{480, 270};
  if (World* w = m_engine.CurrentWorld())
    if (Camera2D* cam = Camera2D::Main(*w)) ref = cam->referenceResolution;
  m_layout = ComputeViewLayout(ow, oh, ref, m_engine.FillScreen());
}

void GameWindow::ToggleFullscreen() {
  bool full = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(m_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool GameWindow::Frame(float dt, bool pace) {
  UpdateLayout();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      m_quit = true;
    } else if (e.type == SDL_KEYDOWN && !e.key.repeat &&
               (e.key.keysym.sym == SDLK_F11 ||
                (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
      ToggleFullscreen();
    } else if (e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.sym == SDLK_F3) {
      // The key changes the player's stored choice, as the settings panel does.
      const bool shown = m_showFps || PlayerSettings::Read(m_engine.Settings()).frameCounter;
      m_showFps = false;
      m_engine.Settings().Set(PlayerSettings::kFrameCounter, shown ? 0.0f : 1.0f);
    } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
      m_devices->ReleaseAll();
    } else {
      m_devices->HandleEvent(e, m_layout, m_pointScale);
    }
  }
  if (m_quit) return false;
  m_devices->BeginFrame(m_layout);
  ShowFrameCounter();
  m_engine.Frame(dt);
  if (pace) {
    UpdateFrameRate();
  } else if (m_pacer.Rate() != 0) {
    m_pacer.SetRate(0);  // measured only
  }
  m_pacer.EndFrame();
  ++m_frames;
  return true;
}

void GameWindow::Present(World& world) {
  UpdateLayout();
  if (m_software) {
    PresentOnSurface(world);
    return;
  }
  if (!m_frame || m_frameW != m_layout.logicalWidth || m_frameH != m_layout.logicalHeight) {
    if (m_frame) SDL_DestroyTexture(m_frame);
    m_frameW = m_layout.logicalWidth;
    m_frameH = m_layout.logicalHeight;
    m_frame =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m_frameW, m_frameH);
    // The picture is opaque everywhere (cleared opaque, and every blend keeps it so): copied,
    // not blended, onto the window, the same pixels for a fraction of the work.
    if (m_frame) SDL_SetTextureBlendMode(m_frame, SDL_BLENDMODE_NONE);
  }
  if (!m_frame) return;
  m_scene->Draw(world, ViewOfWorld(world, m_frameW, m_frameH), m_frame, &m_devices->Overlay(),
                m_devices->OverlayOpacity());
  SDL_SetRenderTarget(m_renderer, nullptr);
  SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
  SDL_RenderClear(m_renderer);
  SDL_Rect dst{m_layout.viewportX, m_layout.viewportY, m_layout.viewportWidth, m_layout.viewportHeight};
  SDL_RenderCopy(m_renderer, m_frame, nullptr, &dst);
  SDL_RenderPresent(m_renderer);
}

void GameWindow::PresentOnSurface(World& world) {
  if (!m_canvas || m_frameW != m_layout.logicalWidth || m_frameH != m_layout.logicalHeight) {
    m_frameW = m_layout.logicalWidth;
    m_frameH = m_layout.logicalHeight;
    m_canvas = std::make_unique<SoftwareCanvas>(m_engine, m_frameW, m_frameH);
  }
  if (!m_canvas->Ok()) return;
  m_canvas->Draw(world, ViewOfWorld(world, m_frameW, m_frameH), &m_devices->Overlay(),
                 m_devices->OverlayOpacity());
  SDL_Surface* window = SDL_GetWindowSurface(m_window);
  if (!window) return;
  SDL_Rect dst{m_layout.viewportX, m_layout.viewportY, m_layout.viewportWidth, m_layout.viewportHeight};
  int k = m_frameW > 0 ? dst.w / m_frameW : 0;
  bool whole = k >= 1 && dst.w == k * m_frameW && dst.h == k * m_frameH && dst.x >= 0 && dst.y >= 0 &&
               dst.x + dst.w <= window->w && dst.y + dst.h <= window->h &&
               window->format->format == SoftwareCanvas::kPixelFormat;
  Uint32 black = SDL_MapRGB(window->format, 0, 0, 0);
  if (!whole) {
    // Any other scale or window format: SDL's stretch, which converts as it goes.
    SDL_FillRect(window, nullptr, black);
    SDL_Surface* picture =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<void*>(m_canvas->Pixels()), m_frameW, m_frameH, 32,
                                           m_canvas->Pitch(), SoftwareCanvas::kPixelFormat);
    if (picture) {
      SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
      SDL_BlitScaled(picture, nullptr, window, &dst);
      SDL_FreeSurface(picture);
    }
    SDL_UpdateWindowSurface(m_window);
    return;
  }
  // The bars beside or above and below the picture.
  const SDL_Rect bars[4] = {{0, 0, window->w, dst.y},
                            {0, dst.y + dst.h, window->w, window->h - dst.y - dst.h},
                            {0, dst.y, dst.x, dst.h},
                            {dst.x + dst.w, dst.y, window->w - dst.x - dst.w, dst.h}};
  for (const SDL_Rect& bar : bars)
    if (bar.w > 0 && bar.h > 0) SDL_FillRect(window, &bar, black);
  if (SDL_LockSurface(window) != 0) return;
  auto* at =
      static_cast<uint8_t*>(window->pixels) + static_cast<ptrdiff_t>(dst.y) * window->pitch + dst.x * 4;
  ScalePictureWhole(static_cast<const uint32_t*>(m_canvas->Pixels()), m_canvas->Pitch(), m_frameW, m_frameH,
                    reinterpret_cast<uint32_t*>(at), window->pitch, k);
  SDL_UnlockSurface(window);
  SDL_UpdateWindowSurface(m_window);
}

bool GameWindow::ReadPicture(std::vector<uint32_t>& pixels, int& width, int& height) {
  if (m_software) {
    if (!m_canvas || !m_canvas->Ok()) return false;
    width = m_frameW;
    height = m_frameH;
    pixels.assign(static_cast<size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) pixels[static_cast<size_t>(y) * width + x] = m_canvas->PixelAt(x, y);
    return true;
  }
  if (!m_frame) return false;
  width = m_frameW;
  height = m_frameH;
  pixels.assign(static_cast<size_t>(width) * height, 0);
  SDL_SetRenderTarget(m_renderer, m_frame);
  bool ok = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGB888, pixels.data(), width * 4) == 0;
  SDL_SetRenderTarget(m_renderer, nullptr);
  for (auto& p : pixels) p &= 0xffffffu;
  return ok;
}

// The window of OpenWindow/WindowFrame; the host's callbacks have no other way to reach it.
std::unique_ptr<GameWindow> g_window;

}  // namespace

bool OpenWindow(Engine& engine, const AppOptions& options, std::string& error) {
  g_window = std::make_unique<GameWindow>(engine);
  if (g_window->Open(options, error)) return true;
  g_window.reset();
  return false;
}

bool WindowFrame(Engine& engine, float dt) {
  if (!g_window) return false;
  if (g_window->Frame(dt, false)) return true;
  g_window.reset();
  return false;
}

bool ReadWindowPicture(std::vector<uint32_t>& pixels, int& width, int& height) {
  return g_window && g_window->ReadPicture(pixels, width, height);
}

int RunWindowed(Engine& engine, const AppOptions& options) {
  std::string error;
  if (!OpenWindow(engine, options, error)) {
    std::cerr << "error: cannot open the window: " << error << "\n";
    return 2;
  }
  try {
    engine.LoadSceneNow(options.scene);
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const bool fixed = !options.recordFile.empty();
    auto hashes = options.hashAt;
    const long limit = options.FrameLimit();
    double played = 0;  // seconds of game time, as the clock paced them
    for (long n = 0;; ++n) {
      // Paced by the clock, --frames counts frames and --seconds the time they took.
      if (!fixed &&
          ((options.frames && n >= *options.frames) || (options.seconds && played >= *options.seconds)))
        break;
      // At a fixed frame time the window keeps the headless run's clock: hashes and the frame
      // limit land on the same frames, so a recording can be checked against its replay.
      if (fixed) {
        const double t = n * (1.0 / options.fps);
        for (auto it = hashes.begin(); it != hashes.end();)
          if (t + 1e-9 >= *it && engine.CurrentWorld()) {
            std::cout << HashLine(*it, StateHash(engine, *engine.CurrentWorld())) << std::endl;
            it = hashes.erase(it);
          } else {
            ++it;
          }
        if (limit >= 0 && n >= limit) break;
      }
      Uint64 now = SDL_GetPerformanceCounter();
      float dt = static_cast<float>((now - last) / freq);
      last = now;
      // A recording is replayed at a fixed frame time; it is played at one, paced by the clock.
      if (fixed) dt = static_cast<float>(1.0 / options.fps);
      played += dt;
      if (!g_window->Frame(dt, true)) {
        g_window.reset();
        break;
      }
      if (engine.QuitRequested()) break;
    }
  } catch (...) {
    // The window goes before the engine it presents for.
    g_window.reset();
    throw;
  }
  // And so on a quit or a frame limit too: left to the end of the program, it would tell an
  // engine already gone that it no longer presents.
  g_window.reset();
  return 0;
}

void CloseWindow() { g_window.reset(); }

}  // namespace uc
