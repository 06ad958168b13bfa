#include "app/InputRecorder.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "engine/Engine.h"
#include "engine/FileAccess.h"
#include "engine/InputScript.h"
#include "engine/ui/PointerRouter.h"

namespace uc {

InputRecorder::InputRecorder(const std::string& file, uint64_t seed, int scene, int fps)
    : m_out(file), m_file(file), m_dt(1.0 / fps) {
  if (!m_out) throw std::runtime_error("cannot write the recording " + file);
  m_out << "# undercroft input recording\n# seed " << seed << "\n# scene " << scene << "\n# fps " << fps
        << "\n";
}

void InputRecorder::Line(long frame, const char* verb, const std::string& what) {
  // Rounded down to the microsecond: the replay's frame n applies lines up to n / fps, so the
  // printed time must never land after it.
  const double t = std::floor(frame * m_dt * 1e6) / 1e6;
  char at[32];
  std::snprintf(at, sizeof at, "%.6f", t);
  m_out << at << ' ' << verb << ' ' << what << '\n';
}

void InputRecorder::Sample(Engine& engine) {
  const long frame = engine.TotalFrames();
  const InputState& in = engine.Input();
  auto diff = [&](std::set<std::string>& was, const std::vector<std::string>& now,
                  const std::vector<std::string>& tapped) {
    std::set<std::string> held(now.begin(), now.end());
    for (const auto& k : tapped)
      if (!was.count(k)) Line(frame, "tap", k);
    for (const auto& k : was)
      if (!held.count(k)) Line(frame, "up", k);
    for (const auto& k : held)
      if (!was.count(k)) Line(frame, "down", k);
    was = std::move(held);
  };
  diff(m_keys, in.HeldKeys(), in.TappedKeys());
  diff(m_buttons, in.HeldButtons(), in.TappedButtons());
  // A stick or the touch stick moves the axis by degrees; the script holds it at a side, which
  // is what the motor makes of anything past half way.
  const float a = in.GetAxis("Horizontal");
  const int side = a <= -0.5f ? -1 : a >= 0.5f ? 1 : 0;
  if (side != m_axis) {
    if (m_axis != 0) Line(frame, "up", m_axis < 0 ? "Horizontal-" : "Horizontal+");
    if (side != 0) Line(frame, "down", side < 0 ? "Horizontal-" : "Horizontal+");
    m_axis = side;
  }
  engine.Pointers().KeepTaps(true);
  for (Vec2 p : engine.Pointers().TakeTaps()) {
    char xy[64];
    std::snprintf(xy, sizeof xy, "%.2f %.2f", p.x, p.y);
    // The tap went down before this frame: the replay presses it at the same frame.
    Line(frame, "touch", xy);
  }
  m_out.flush();
}

void InputRecorder::ReadHead(const std::string& file, AppOptions& o) {
  std::string text, why;
  ReadOptions limits;
  limits.maxBytes = 16u << 20;
  if (ReadFileBounded(file, text, limits, &why) != ReadStatus::Ok)
    throw ScriptError(file + ": cannot read the recording " + why);
  std::istringstream in(text);
  bool seed = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("# ", 0) != 0) continue;
    std::istringstream words(line.substr(2));
    std::string key;
    words >> key;
    if (key == "seed") {
      uint64_t s = 0;
      if (words >> s) o.seed = s, seed = true;
    } else if (key == "scene") {
      int s = 0;
      if (words >> s && s >= 0) o.scene = s;
    } else if (key == "fps") {
      int f = 0;
      if (words >> f && f >= 1 && f <= 1000) o.fps = f;
    }
  }
  if (!seed) throw ScriptError(file + ": not a recording: no '# seed N' line");
  o.inputFile = file;
}

}  // namespace uc
