/*
 * Turns the command line into an engine configuration, wires up whoever drives or records the
 * input, and runs the game in a browser, headless or windowed. Setup hooks run first, then the
 * bot, the demo and the recorder join as per-frame hooks in that order, and finish hooks close a
 * run that ends without an exception. Failures become exit codes.
 */
#include <chrono>
#include <iostream>
#include <memory>

#include "app/AppHooks.h"
#include "app/AttractMode.h"
#include "app/BrowserMain.h"
#include "app/GameIdentity.h"
#include "app/GameTypes.h"
#include "app/Harness.h"
#include "app/InputRecorder.h"
#include "app/Modules.h"
#include "app/Options.h"
#include "bot/Autoplay.h"
#include "engine/DataError.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/InputScript.h"

int main(int argc, char** argv) {
  uc::AppOptions options;
  // A returned code, zero included, ends the program here, before anything is set up.
  if (auto code = uc::ParseOptions(argc, argv, options)) return *code;
  try {
    // Must come before cfg is filled, so that whatever the recording's head puts into the options
    // reaches the seed and screen size below.
    if (!options.replayFile.empty()) uc::InputRecorder::ReadHead(options.replayFile, options);
    uc::RegisterGameTypes();
    uc::InstallModules();
    uc::EngineConfig cfg;
    cfg.assetsDir = options.assetsDir.empty() ? UNDERCROFT_ASSETS : options.assetsDir;
    cfg.dataDir = uc::ResolveDataFolder(uc::kGame.dataFolder, options.dataDir);
    cfg.headless = options.headless;
    cfg.screenWidth = options.screenWidth;
    cfg.screenHeight = options.screenHeight;
    // The clock's seed fits the 32 bits a player can type back into the menu's seed pad.
    cfg.seed = options.seed
                   ? *options.seed
                   : static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    // Printed even when the clock chose it, so the run can be repeated. The cast keeps the low 32
    // bits: a count of 4294967301 gives seed 5.
    std::cout << "seed " << cfg.seed << std::endl;
#ifdef __EMSCRIPTEN__
    return uc::RunInBrowser(std::move(cfg), options);
#endif
    uc::Engine engine(cfg);
    auto& hooks = uc::AppHooks::Instance();
    for (auto& setup : hooks.setup) setup(engine, options);
    // The bot presses before the recorder reads, so that its play is recorded like a person's.
    std::shared_ptr<uc::bot::Autoplay> bot;
    if (options.autoplay) {
      bot = std::make_shared<uc::bot::Autoplay>();
      bot->onOutcome = [&engine, &options](const std::string& outcome, int scene, double time) {
        std::cout << "AUTOPLAY " << outcome << " scene " << scene << " time " << time << std::endl;
        // Without this option the bot plays on after an outcome.
        if (options.stopAfterStage) engine.RequestQuit();
      };
      engine.AddFrameHook([bot](uc::Engine& e) { bot->Tick(e); });
    }
    // The title card's demo, for a person at the game: not while the bot, a script or a
    // recording already drives or records the input.
    const double attractAfter = options.attractAfter.value_or(options.headless ? 0 : 8);
    // Zero or less turns the demo off.
    if (attractAfter > 0 && !options.autoplay && options.replayFile.empty() && options.recordFile.empty()) {
      auto attract = std::make_shared<uc::AttractMode>(attractAfter);
      engine.AddFrameHook([attract](uc::Engine& e) { attract->Tick(e); });
    }
    std::shared_ptr<uc::InputRecorder> recorder;
    if (!options.recordFile.empty()) {
      // Takes cfg.seed because options.seed is empty when the clock supplied the seed.
      recorder =
          std::make_shared<uc::InputRecorder>(options.recordFile, cfg.seed, options.scene, options.fps);
      engine.AddFrameHook([recorder](uc::Engine& e) { recorder->Sample(e); });
    }
    int code;
    if (options.headless) {
      engine.LoadSceneNow(options.scene);
      code = uc::RunHeadless(engine, options);
    } else if (hooks.runWindowed) {
      code = hooks.runWindowed(engine, options);
    } else {
      std::cerr << "error: this build has no window; run with --headless\n";
      // Sets the code instead of returning, so the finish hooks still run.
      code = 2;
    }
    // Skipped when an exception leaves the try block.
    for (auto& finish : hooks.finish) finish(engine, options);
    return code;
  } catch (const uc::DataError& e) {
    std::cerr << "error: bad data: " << e.what() << "\n";
    return 3;
  } catch (const uc::ScriptError& e) {
    std::cerr << "error: bad input line: " << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "error: " << e.what() << "\n";
    return 1;
  }
}
