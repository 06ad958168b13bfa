#pragma once
// The recording of a play: what the input layer held at the start of each frame, written as the
// input script's down/up lines (taps on buttons and the picture as touch lines), with the seed,
// the first scene and the frame rate in its head so that --replay starts where the play did.
#include <cstdint>
#include <fstream>
#include <set>
#include <string>

#include "app/Options.h"

namespace uc {

class Engine;

class InputRecorder {
 public:
  /// Opens the file; throws std::runtime_error when it cannot be written.
  InputRecorder(const std::string& file, uint64_t seed, int scene, int fps);
  /// Called before each frame, after the devices (or the script, or the bot) fed the input.
  void Sample(Engine& engine);

  /// Reads the head of a recording into the options: seed, first scene, frame rate, and the
  /// script to play. Throws ScriptError on a file that has no seed line.
  static void ReadHead(const std::string& file, AppOptions& options);

 private:
  void Line(long frame, const char* verb, const std::string& what);
  std::ofstream m_out;
  std::string m_file;
  double m_dt;
  std::set<std::string> m_keys, m_buttons;
  int m_axis = 0;
};

}  // namespace uc
