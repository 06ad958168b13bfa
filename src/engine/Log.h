#pragma once
/// The debug log: plain lines on standard error. Tests can capture the lines.
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace uc {

/// Writes one line to the debug log (standard error, or the capture sink if one is set).
void Log(const std::string& line);

/// Builds a line from several values streamed with <<, e.g. LogLine("Ad Loaded").
template <class... Args>
void LogLine(const Args&... args) {
  std::ostringstream s;
  (s << ... << args);
  Log(s.str());
}

/// While alive, collects every logged line instead of printing it. Not nestable; tests only.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<std::string>& Lines() const { return m_lines; }
  bool Contains(const std::string& fragment) const;
  void Clear() { m_lines.clear(); }

 private:
  std::vector<std::string> m_lines;
};

/// When set, log lines are also echoed to standard error while captured (for debugging tests).
void SetLogQuiet(bool quiet);

}  // namespace uc
