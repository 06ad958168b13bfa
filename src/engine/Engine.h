#pragma once
/// The engine: the services that outlive a scene (random generator, stored settings, input,
/// templates, assets, records, the scene table) and the current scene's World.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Assets.h"
#include "engine/InputState.h"
#include "engine/Random.h"
#include "engine/Records.h"
#include "engine/StoredSettings.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "engine/ui/PointerRouter.h"

namespace uc {

struct EngineConfig {
  /// The assets folder (scenes/, templates/, sprites/, ...).
  std::string assetsDir;
  /// The per-user data folder; empty keeps settings in memory (tests).
  std::string dataDir;
  uint64_t seed = 1;
  /// No window, no audio device, fixed frame time.
  bool headless = true;
  /// Headless: the screen's size in pixels, whose aspect ratio shapes the picture (screenshots,
  /// where taps land). 0 x 0 is the camera's 16:9 reference picture.
  int screenWidth = 0, screenHeight = 0;
};

/// Something drawn after each frame's game work (the window or the software renderer).
class Presenter {
 public:
  virtual ~Presenter() = default;
  /// Called after the late-frame phase, before deferred destroys. May be skipped headless.
  virtual void Present(World& world) = 0;
  /// A new scene's world has just been built.
  virtual void OnSceneLoaded(World& world) {}
};

class Engine {
 public:
  explicit Engine(EngineConfig config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  const EngineConfig& Config() const { return m_config; }
  Random& Rand() { return m_random; }
  StoredSettings& Settings() { return *m_settings; }
  InputState& Input() { return m_input; }
  /// Fingers and the mouse: the touch controls (laid out by assets/input/bindings.json), the
  /// UI and plain taps. One for the engine's life, so the controls' shown state outlives a scene.
  PointerRouter& Pointers();
  TemplateLibrary& Templates() { return *m_templates; }
  Assets& GetAssets() { return *m_assets; }
  RecordLibrary& Records() { return *m_records; }
  const std::string& DataDir() const { return m_config.dataDir; }
  /// Saves go to `dir` and the stored settings become an in-memory copy until EndScratchData:
  /// play that must leave the player's own files as they were (a demo).
  void BeginScratchData(const std::string& dir);
  void EndScratchData();
  bool OnScratchData() const { return m_realSettings != nullptr; }

  // ---- Scenes ----
  /// Number of scenes in assets/scenes/index.json.
  int SceneCount() const { return static_cast<int>(m_sceneFiles.size()); }
  const std::string& SceneFile(int index) const { return m_sceneFiles.at(index); }
  /// Builds the scene by build index now, replacing the current world. Throws DataError.
  World& LoadSceneNow(int index);
  /// Builds a scene from a JSON document (tests, tools). index may be -1.
  World& LoadSceneFromJson(const Json& doc, const std::string& file, int index = -1);
  /// An empty world for code-built tests.
  World& NewEmptyWorld(const std::string& name = "Test");
  /// Asks for a scene load at the end of the current frame.
  void RequestScene(int index) { m_pendingScene = index; }
  int PendingScene() const { return m_pendingScene; }
  World* CurrentWorld() { return m_world.get(); }

  // ---- The picture ----
  /// Fill the window (scaled by any factor, keeping the shape) instead of whole-pixel scaling
  /// with borders. The player's choice; the window follows it at its next frame.
  void SetFillScreen(bool fill) { m_fillScreen = fill; }
  bool FillScreen() const { return m_fillScreen; }

  // ---- Leaving ----
  /// Asks the host to end the application after this frame (a menu's quit control). A host
  /// that cannot end (a web page) clears the request and does what stands in for it.
  void RequestQuit() { m_quitRequested = true; }
  bool QuitRequested() const { return m_quitRequested; }
  void ClearQuitRequest() { m_quitRequested = false; }

  // ---- Frames ----
  /// One whole frame: the world's frame, presentation, deferred destroys, input edges, scene switch.
  void Frame(float realDt);
  void SetPresenter(Presenter* p) { m_presenter = p; }
  /// Hooks run at the start of each frame before any game work (devices, scripted input).
  void AddFrameHook(std::function<void(Engine&)> hook) { m_frameHooks.push_back(std::move(hook)); }
  /// Hooks run when a new scene's world is built (before its first frame).
  void AddSceneHook(std::function<void(World&)> hook) { m_sceneHooks.push_back(std::move(hook)); }
  long TotalFrames() const { return m_totalFrames; }

 private:
  void SwitchTo(std::unique_ptr<World> w);
  EngineConfig m_config;
  Random m_random;
  InputState m_input;
  std::unique_ptr<PointerRouter> m_pointers;
  std::unique_ptr<StoredSettings> m_settings;
  std::unique_ptr<StoredSettings> m_realSettings;  // set aside while on scratch data
  std::string m_realDataDir;
  std::unique_ptr<Assets> m_assets;
  std::unique_ptr<RecordLibrary> m_records;
  std::unique_ptr<TemplateLibrary> m_templates;
  std::vector<std::string> m_sceneFiles;
  std::unique_ptr<World> m_world;
  Presenter* m_presenter = nullptr;
  std::vector<std::function<void(Engine&)>> m_frameHooks;
  std::vector<std::function<void(World&)>> m_sceneHooks;
  int m_pendingScene = -1;
  long m_totalFrames = 0;
  bool m_quitRequested = false;
  bool m_fillScreen = false;
};

}  // namespace uc
