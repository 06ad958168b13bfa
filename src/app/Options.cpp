/*
 * Fills an AppOptions from the command line and works out how many frames the run may last. Most
 * values go straight into the caller's struct while CLI11 parses; those with a syntax of their
 * own, the S:FILE pairs and the WxH size, are held as strings and checked once parsing has
 * succeeded. A bad one prints a message to stderr and gives exit code 2. FrameLimit reads the
 * parsed fps, so it is meaningful only after ParseOptions.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <iostream>

namespace uc {

// An explicit frame count wins over seconds. Seconds are converted at the chosen rate and rounded
// to the nearest frame: 2.5 s at 60 fps gives 150.
long AppOptions::FrameLimit() const {
  if (frames) return *frames;
  if (seconds) return static_cast<long>(std::llround(*seconds * fps));
  return -1;
}

namespace {
// "S:FILE" pairs for --dump-at and --screenshot-at.
std::string ParseTimed(const std::string& arg, std::vector<std::pair<double, std::string>>& out) {
  // The first colon splits the pair, so the file name may itself contain colons: "2.5:out.json"
  // gives 2.5 and "out.json".
  size_t colon = arg.find(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == arg.size())
    return "expected S:FILE, got '" + arg + "'";
  char* end = nullptr;
  std::string t = arg.substr(0, colon);
  double s = std::strtod(t.c_str(), &end);
  // The number must use up all the text before the colon, so "2x:a.png" is refused; strtod also
  // accepts "inf" and "nan", which isfinite turns away.
  if (!end || *end != '\0' || !std::isfinite(s) || s < 0)
    return "expected a time in seconds before ':' in '" + arg + "'";
  out.push_back({s, arg.substr(colon + 1)});
  return "";
}
}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& o) {
  CLI::App app{"Undercroft: a roguelite dungeon platformer. Every stage is generated when you enter it."};
  app.set_version_flag("--version", std::string("undercroft ") + UNDERCROFT_VERSION);
  app.add_flag("--headless", o.headless, "No window, no audio device, fixed frame time");
  app.add_option("--scene", o.scene,
                 "Build index of the first scene (0 intro, 1 menu, 2 stage, 3-4 bosses, 5 tutorial)")
      ->check(CLI::NonNegativeNumber);
  std::optional<uint64_t> seed;
  app.add_option("--seed", o.seed, "Seed of the run's random generator (default: from the clock)");
  app.add_option("--seconds", o.seconds, "Stop after this many seconds of game time (frames / fps)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--frames", o.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
  app.add_option("--fps", o.fps,
                 "Frames per second: headless, the fixed frame time; in a window, the cap (default: the "
                 "stored setting \"FrameCap\", 30 or 60, else the display's rate)")
      ->check(CLI::Range(1, 1000));
  app.add_flag("--show-fps", o.showFps, "Show the frame counter (F3 shows and hides it)");
  app.add_option("--data-dir", o.dataDir,
                 "Folder for the save file and stored settings (also UNDERCROFT_DATA_DIR)");
  app.add_option("--assets", o.assetsDir, "Folder of the game's data (default: the one built in)");
  app.add_option("--input", o.inputFile,
                 "Scripted input: '<t> down|up|tap <control>', '<t> call Class.Op', ...")
      ->check(CLI::ExistingFile);
  app.add_option("--dump", o.dumpFile, "Write the state as JSON when the run stops");
  // CLI11 only collects the raw pairs here; they are split after parsing, when an error can name
  // its option.
  std::vector<std::string> dumpAt, shotAt;
  app.add_option("--dump-at", dumpAt, "S:FILE  write the state at S seconds (repeatable)");
  app.add_option("--screenshot", o.screenshotFile, "Write a PNG of the screen when the run stops");
  app.add_option("--screenshot-at", shotAt, "S:FILE  write a PNG of the screen at S seconds (repeatable)");
  app.add_option("--map", o.mapFile, "Write a PNG of the whole stage when the run stops");
  app.add_option("--hash-at", o.hashAt,
                 "S  print 'HASH S <hex>' of the entities and their fields at S seconds (repeatable)")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--record", o.recordFile,
                 "Write everything the input layer receives, with the seed, as an input script");
  app.add_option("--replay", o.replayFile, "Play back a script written by --record (its seed, scene, fps)")
      ->check(CLI::ExistingFile);
  app.add_flag("--autoplay", o.autoplay, "The game plays itself with the player's controls");
  app.add_option("--attract-after", o.attractAfter,
                 "Idle seconds on the title card before the game plays a demo stage (0 never; default 8 in a "
                 "window, never headless)")
      ->check(CLI::NonNegativeNumber);
  app.add_flag("--stop-after-stage", o.stopAfterStage,
               "With --autoplay: stop when the stage ends (finished, died, stuck), printing how");
  app.add_option("--audio-out", o.audioOut, "Headless: write the mixed audio to a WAV file");
  app.add_flag("--no-ads", o.noAds, "Turn the advertising service off");
  app.add_flag("--fullscreen", o.fullscreen, "Start in fullscreen");
  std::string screen;
  app.add_option("--screen", screen,
                 "WxH  headless screen size, e.g. 2400x1080 for a 20:9 phone (default 16:9)");
  try {
    // --help and --version arrive as exceptions too; exit() prints their text and returns 0, or
    // the error and a nonzero code.
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e);
  }
  // fps already holds 60 by default, so its value cannot tell "--fps 60" from no option at all;
  // the count can.
  o.fpsGiven = app.count("--fps") > 0;
  if (!screen.empty()) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    // Exactly three conversions must succeed: "2400x1080" gives 3, "2400" gives 1, and
    // "2400x1080p" gives 4 because the last %c catches trailing text. Each side must lie in 1 to
    // 16384.
    if (std::sscanf(screen.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X') || w <= 0 ||
        h <= 0 || w > 16384 || h > 16384) {
      std::cerr << "--screen: expected WxH in pixels, got '" << screen << "'\n";
      return 2;
    }
    o.screenWidth = w;
    o.screenHeight = h;
  }
  for (const auto& a : dumpAt)
    if (auto err = ParseTimed(a, o.dumpAt); !err.empty()) {
      std::cerr << "--dump-at: " << err << "\n";
      return 2;
    }
  for (const auto& a : shotAt)
    if (auto err = ParseTimed(a, o.screenshotAt); !err.empty()) {
      std::cerr << "--screenshot-at: " << err << "\n";
      return 2;
    }
  // Checked here because each option is valid alone.
  if (!o.replayFile.empty() && !o.inputFile.empty()) {
    std::cerr << "--replay and --input both name an input script; give one\n";
    return 2;
  }
  return std::nullopt;
}

}  // namespace uc
