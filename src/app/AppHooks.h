#pragma once
// Optional capabilities that other modules plug into the executable (rendering to PNG, the
// stage map, the window, audio capture). A capability left unset is reported as unavailable.
#include <functional>
#include <string>
#include <vector>

#include "app/Options.h"

namespace uc {

class Engine;
class World;

struct AppHooks {
  /// Renders the current screen to a PNG file. Returns false with a message on failure.
  std::function<bool(Engine&, World&, const std::string& file, std::string& error)> screenshot;
  /// Renders the whole stage to a PNG file.
  std::function<bool(Engine&, World&, const std::string& file, std::string& error)> stageMap;
  /// Runs the game in a window until the player quits; returns the exit code.
  std::function<int(Engine&, const AppOptions&)> runWindowed;
  /// Set up services (audio capture, software renderer) before the first scene; headless or not.
  std::vector<std::function<void(Engine&, const AppOptions&)>> setup;
  /// Finish services when the run stops (writes the audio file).
  std::vector<std::function<void(Engine&, const AppOptions&)>> finish;

  static AppHooks& Instance();
};

}  // namespace uc
