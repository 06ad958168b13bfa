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
  /// For a host that owns the loop (a browser calls back once per display frame): opens the
  /// window and its devices and returns; false with a message on failure. State lives on the
  /// heap. The caller loads the first scene afterwards.
  std::function<bool(Engine&, const AppOptions&, std::string& error)> openWindow;
  /// One frame of the window opened by openWindow: devices, the engine's frame of `dt` seconds,
  /// presentation. Returns false once the player has asked to quit.
  std::function<bool(Engine&, float dt)> windowFrame;
  /// Set up services (audio capture, software renderer) before the first scene; headless or not.
  std::vector<std::function<void(Engine&, const AppOptions&)>> setup;
  /// Finish services when the run stops (writes the audio file).
  std::vector<std::function<void(Engine&, const AppOptions&)>> finish;

  static AppHooks& Instance();
};

}  // namespace uc
