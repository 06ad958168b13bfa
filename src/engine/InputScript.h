#pragma once
/// Scripted input for the headless harness, one event a line, '#' starts a comment:
///
///   <t> down <control>        <t> up <control>        <t> tap <control>
///   <t> call <Class>.<Operation>
///   <t> set <Class>.<field> <json value>
///   <t> move <tag> <x> <y>
///   <t> touch <x> <y>         a finger's tap at logical pixel x, y of the picture (0, 0 top-left)
///
/// <t> is seconds since the start (frames / fps, unscaled). Controls: Horizontal-, Horizontal+,
/// Jump, Fire1, Fire2, or a key name (LeftControl, C, R, Escape, Space, letters).
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace uc {

class Engine;
class Bindings;

struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class InputScript {
 public:
  struct Event {
    enum class Verb { Down, Up, Tap, Call, Set, Move, Touch } verb;
    double time = 0;
    std::string target;  // control, Class, or tag
    std::string member;  // operation or field
    std::string value;   // for set
    float x = 0, y = 0;  // for move and touch
    int line = 0;
  };

  /// Parses a script; throws ScriptError naming the file and line on a bad line, including
  /// unknown classes, operations and fields.
  static InputScript Parse(const std::string& text, const std::string& file);
  static InputScript Load(const std::string& file);

  /// Applies every event due at `time` (seconds since start). Taps are released on the next call.
  /// A `set` whose value the field refuses throws ScriptError naming the file and line.
  /// Touches go through the engine's pointers, on the picture size of their last BeginFrame.
  void Apply(Engine& engine, const Bindings& bindings, double time);
  bool Finished() const { return m_next >= m_events.size() && m_pendingUps.empty(); }
  const std::vector<Event>& Events() const { return m_events; }

 private:
  std::string m_file;
  std::vector<Event> m_events;
  size_t m_next = 0;
  std::vector<std::string> m_pendingUps;
  std::vector<std::pair<int64_t, Vec2>> m_pendingLifts;
  int64_t m_nextFinger = 1;
};

}  // namespace uc
