#include "app/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <iostream>
#include <memory>

#include "app/GameIdentity.h"
#include "engine/Engine.h"
#include "engine/detail/SdlInputDevices.h"
#include "engine/detail/SdlSceneRenderer.h"
#include "engine/render/Camera2D.h"

namespace uc {

namespace {

class GameWindow : public Presenter {
 public:
  explicit GameWindow(Engine& engine) : m_engine(engine) {}
  ~GameWindow() override;
  bool Open(const AppOptions& options, std::string& error);
  bool Frame(float dt);
  void Present(World& world) override;
  void OnSceneLoaded(World& world) override { m_devices->OnSceneLoaded(); }
  bool ReadPicture(std::vector<uint32_t>& pixels, int& width, int& height);

 private:
  void UpdateLayout();
  void ToggleFullscreen();
  Engine& m_engine;
  SDL_Window* m_window = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  SDL_Texture* m_frame = nullptr;
  int m_frameW = 0, m_frameH = 0;
  std::unique_ptr<detail::SdlSceneRenderer> m_scene;
  std::unique_ptr<detail::SdlInputDevices> m_devices;
  ViewLayout m_layout;
  float m_pointScale = 1;
  bool m_vsync = false, m_quit = false;
  Uint64 m_frameStart = 0;
};

GameWindow::~GameWindow() {
  m_engine.SetPresenter(nullptr);
  m_devices.reset();
  m_scene.reset();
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
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(m_renderer, &info) == 0) m_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  m_scene = std::make_unique<detail::SdlSceneRenderer>(m_renderer, m_engine.GetAssets(),
                                                       m_engine.Config().assetsDir);
  m_devices = std::make_unique<detail::SdlInputDevices>(m_engine);
  m_engine.SetPresenter(this);
  UpdateLayout();
  m_frameStart = SDL_GetPerformanceCounter();
  return true;
}

void GameWindow::UpdateLayout() {
  int ow = 0, oh = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(m_renderer, &ow, &oh);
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

bool GameWindow::Frame(float dt) {
  UpdateLayout();
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      m_quit = true;
    } else if (e.type == SDL_KEYDOWN && !e.key.repeat &&
               (e.key.keysym.sym == SDLK_F11 ||
                (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
      ToggleFullscreen();
    } else if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
      m_devices->ReleaseAll();
    } else {
      m_devices->HandleEvent(e, m_layout, m_pointScale);
    }
  }
  if (m_quit) return false;
  m_devices->BeginFrame(m_layout);
  m_engine.Frame(dt);
  if (!m_vsync) {
    // Without vsync, hold the pace near 60 frames a second rather than spin.
    double spent =
        static_cast<double>(SDL_GetPerformanceCounter() - m_frameStart) / SDL_GetPerformanceFrequency();
    if (spent < 1.0 / 60) SDL_Delay(static_cast<Uint32>((1.0 / 60 - spent) * 1000));
  }
  m_frameStart = SDL_GetPerformanceCounter();
  return true;
}

void GameWindow::Present(World& world) {
  UpdateLayout();
  if (!m_frame || m_frameW != m_layout.logicalWidth || m_frameH != m_layout.logicalHeight) {
    if (m_frame) SDL_DestroyTexture(m_frame);
    m_frameW = m_layout.logicalWidth;
    m_frameH = m_layout.logicalHeight;
    m_frame =
        SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, m_frameW, m_frameH);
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

bool GameWindow::ReadPicture(std::vector<uint32_t>& pixels, int& width, int& height) {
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
  if (g_window->Frame(dt)) return true;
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
    while (true) {
      Uint64 now = SDL_GetPerformanceCounter();
      float dt = static_cast<float>((now - last) / freq);
      last = now;
      if (!WindowFrame(engine, dt) || engine.QuitRequested()) break;
    }
  } catch (...) {
    // The window goes before the engine it presents for.
    g_window.reset();
    throw;
  }
  return 0;
}

}  // namespace uc
