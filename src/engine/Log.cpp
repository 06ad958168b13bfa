/*
 * Sends each line to a single sink: the live LogCapture's vector if there is one, otherwise
 * standard error unless quiet is set.
 */
#include "engine/Log.h"

#include <cstdio>

namespace uc {

namespace {
std::vector<std::string>* g_capture = nullptr;
bool g_quiet = false;
}  // namespace

void Log(const std::string& line) {
  // Checked before the quiet flag, so a capture still collects lines while quiet is on.
  if (g_capture) {
    g_capture->push_back(line);
    return;
  }
  if (g_quiet) return;
  std::fprintf(stderr, "%s\n", line.c_str());
}

void SetLogQuiet(bool quiet) { g_quiet = quiet; }

LogCapture::LogCapture() { g_capture = &m_lines; }
LogCapture::~LogCapture() { g_capture = nullptr; }

bool LogCapture::Contains(const std::string& fragment) const {
  for (const auto& l : m_lines)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace uc
