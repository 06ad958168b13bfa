#pragma once
// The command line of the undercroft executable.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace uc {

struct AppOptions {
  bool headless = false;
  int scene = 0;
  std::optional<uint64_t> seed;
  std::optional<double> seconds;
  std::optional<long> frames;
  int fps = 60;
  /// --fps was given: in a window it is then the frame cap, over the stored setting.
  bool fpsGiven = false;
  /// The on-screen frame counter starts shown (F3 toggles it).
  bool showFps = false;
  std::string dataDir;
  std::string assetsDir;
  std::string inputFile;
  std::string dumpFile;
  std::vector<std::pair<double, std::string>> dumpAt;
  std::string screenshotFile;
  std::vector<std::pair<double, std::string>> screenshotAt;
  std::string mapFile;
  /// Game times (seconds) at which to print the state's hash.
  std::vector<double> hashAt;
  std::string recordFile;
  std::string replayFile;
  bool autoplay = false;
  /// Idle seconds on the title card before the demo plays (0: never). Unset: 8 in a window,
  /// never headless.
  std::optional<double> attractAfter;
  /// With --autoplay: stop once the bot's stage has ended (finished, died or stuck).
  bool stopAfterStage = false;
  std::string audioOut;
  bool noAds = false;
  bool fullscreen = false;
  /// Headless screen size in pixels (its shape matters: 2400x1080 is a 20:9 phone); 0 = 16:9.
  int screenWidth = 0, screenHeight = 0;

  /// Frames to run, or -1 for no limit.
  long FrameLimit() const;
};

/// Parses argv. Returns an exit code to stop with (0 after --help/--version), or nullopt to run.
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out);

}  // namespace uc
