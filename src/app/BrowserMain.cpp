#ifdef __EMSCRIPTEN__
#include "app/BrowserMain.h"

#include <emscripten.h>

#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "app/AppHooks.h"
#include "app/FramePacer.h"
#include "app/GameIdentity.h"
#include "app/Window.h"
#include "engine/DataError.h"
#include "engine/DataFolder.h"
#include "engine/StateDump.h"
#include "engine/StoredSettings.h"
#include "menus/PlayerSettings.h"

namespace uc {

namespace {

struct BrowserRun {
  std::unique_ptr<Engine> engine;
  AppOptions options;
  double lastMs = 0;
};

// Owned for the life of the page: the browser's callbacks have no other way to reach it.
BrowserRun* g_run = nullptr;

// Tells the page why the game stopped; it shows the message in place of the game.
void ReportStop(const std::string& message, bool failed) {
  if (failed) std::cerr << "error: " << message << std::endl;
  MAIN_THREAD_EM_ASM(
      {
        if (Module.onGameStopped) Module.onGameStopped(UTF8ToString($0), !!$1);
      },
      message.c_str(), failed ? 1 : 0);
}

void Stop(const std::string& message, bool failed) {
  emscripten_cancel_main_loop();
  for (auto& finish : AppHooks::Instance().finish) finish(*g_run->engine, g_run->options);
  ReportStop(message, failed);
}

void Frame() {
  BrowserRun& run = *g_run;
  double now = emscripten_get_now();
  if (!BrowserFrameDue((now - run.lastMs) / 1000.0, run.engine->Settings().Get(PlayerSettings::kFrameCap)))
    return;
  float dt = static_cast<float>((now - run.lastMs) / 1000.0);
  run.lastMs = now;
  try {
    if (!WindowFrame(*run.engine, dt)) Stop("The game has ended.", false);
    // A page cannot close itself: quitting goes back to the title.
    if (run.engine->QuitRequested()) {
      run.engine->ClearQuitRequest();
      run.engine->RequestScene(0);
    }
  } catch (const DataError& e) {
    Stop(std::string("bad data: ") + e.what(), true);
  } catch (const std::exception& e) {
    Stop(e.what(), true);
  }
}

int StartInBrowser(EngineConfig config, const AppOptions& options) {
  auto& hooks = AppHooks::Instance();
  if (options.assetsDir.empty()) config.assetsDir = kBrowserAssetsFolder;
  if (options.dataDir.empty()) config.dataDir = ResolveDataFolder(kGame.dataFolder, kBrowserDataFolder);
  g_run = new BrowserRun{std::make_unique<Engine>(std::move(config)), options};
  Engine& engine = *g_run->engine;
  for (auto& setup : hooks.setup) setup(engine, options);
  std::string error;
  if (!OpenWindow(engine, options, error)) {
    ReportStop("cannot open the window: " + error, true);
    return 2;
  }
  engine.LoadSceneNow(options.scene);
  g_run->lastMs = emscripten_get_now();
  // 0 frames per second: the browser's own display rate (requestAnimationFrame).
  emscripten_set_main_loop(Frame, 0, 0);
  return 0;
}

}  // namespace

int RunInBrowser(EngineConfig config, const AppOptions& options) {
  if (options.headless) {
    ReportStop("--headless runs on the desktop build only", true);
    return 2;
  }
  // The page shows why the game could not start, in place of a loading bar that never ends.
  try {
    return StartInBrowser(std::move(config), options);
  } catch (const DataError& e) {
    ReportStop(std::string("bad data: ") + e.what(), true);
    return 3;
  } catch (const std::exception& e) {
    ReportStop(e.what(), true);
    return 1;
  }
}

}  // namespace uc

// For the page's tests and tools: the state dump of the running scene as JSON (the same as
// --dump writes). The text stays valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* uc_web_state() {
  static std::string text;
  uc::World* world = uc::g_run && uc::g_run->engine ? uc::g_run->engine->CurrentWorld() : nullptr;
  text = world ? uc::DumpState(*uc::g_run->engine, *world).dump() : "null";
  return text.c_str();
}

namespace {
// The first active entity with `which` as its tag, or with a component of the registered type
// "type:<Name>".
uc::Entity* FindProbed(uc::World& world, const std::string& which) {
  if (which.rfind("type:", 0) != 0) return world.FindWithTag(which);
  std::string type = which.substr(5);
  for (uc::Entity* e : world.Entities()) {
    if (!e->ActiveInHierarchy()) continue;
    for (const auto& c : e->Components())
      if (c->TypeName() == type) return e;
  }
  return nullptr;
}
}  // namespace

// For the page's tests, cheap enough to poll every frame: the clock, the scene, the stored
// settings and one entity (see FindProbed) as the dump writes it, or null.
extern "C" EMSCRIPTEN_KEEPALIVE const char* uc_web_probe(const char* which) {
  static std::string text;
  uc::World* world = uc::g_run && uc::g_run->engine ? uc::g_run->engine->CurrentWorld() : nullptr;
  if (!world) return "null";
  uc::Json d;
  d["frame"] = world->Time().frameCount;
  d["time"] = world->Time().time;
  d["scene"] = world->SceneIndex();
  uc::Json settings = uc::Json::object();
  for (const auto& [k, v] : uc::g_run->engine->Settings().All()) settings[k] = v;
  d["settings"] = settings;
  d["entity"] = nullptr;
  if (which && *which)
    if (uc::Entity* e = FindProbed(*world, which)) d["entity"] = uc::DumpEntity(*e);
  text = d.dump();
  return text.c_str();
}

// For the page's tests: writes a stored setting through the engine's store, as the game does.
extern "C" EMSCRIPTEN_KEEPALIVE void uc_web_set_setting(const char* key, float value) {
  if (uc::g_run && uc::g_run->engine && key) uc::g_run->engine->Settings().Set(key, value);
}
#endif
