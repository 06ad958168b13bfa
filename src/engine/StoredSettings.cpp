/*
 * Keeps float settings in memory and in a text file with one `"key" = value` line each. Reload
 * fills m_values through Parse; Set and Remove change the map and call Save, which writes the
 * whole file anew through Format. Parse drops a damaged line and goes on, so one bad line does not
 * cost the others. With an empty file name nothing is read or written, and the values live only in
 * memory.
 */
#include "engine/StoredSettings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace uc {

StoredSettings::StoredSettings(std::string file) : m_file(std::move(file)) { Reload(); }

void StoredSettings::Reload() {
  m_values.clear();
  m_keepAside = false;
  if (m_file.empty()) return;
  std::string text, why;
  ReadOptions options;
  options.maxBytes = kMaxFileBytes;
  options.followLinks = false;
  switch (ReadFileBounded(m_file, text, options, &why)) {
    case ReadStatus::Missing:
      return;
    case ReadStatus::Unreadable:
      // Kept for the player at the first write instead of being overwritten.
      Log("Settings unreadable (" + why + "): " + m_file);
      m_keepAside = true;
      return;
    case ReadStatus::TooLarge:
      // The keys that fit are kept and the file is written again at its true size at once, so
      // no later write copies the bulk.
      text.resize(text.find_last_of('\n') == std::string::npos ? 0 : text.find_last_of('\n') + 1);
      // The text now ends at its last newline: a final `"b" = 125` cut to `"b" = 12` would
      // otherwise be read as 12.
      m_values = Parse(text);
      Log("Settings file larger than " + std::to_string(kMaxFileBytes >> 10) + " KiB: rewritten");
      Save();
      return;
    case ReadStatus::Ok:
      m_values = Parse(text);
      return;
  }
}

float StoredSettings::Get(const std::string& key) const {
  auto it = m_values.find(key);
  // An unknown key reads as 0, the same as a stored 0.
  return it == m_values.end() ? 0.0f : it->second;
}

void StoredSettings::Set(const std::string& key, float value) {
  m_values[key] = value;
  Save();
}

void StoredSettings::Remove(const std::string& key) {
  // Removing a key that is not there writes nothing.
  if (m_values.erase(key)) Save();
}

void StoredSettings::Save() {
  if (m_file.empty()) return;
  std::string error;
  if (m_keepAside) {
    // Cleared before the move, so the move is tried once per Reload, whatever its outcome.
    m_keepAside = false;
    if (MoveAside(m_file, ".unreadable", &error))
      Log("Settings unreadable: kept as " + m_file + ".unreadable");
    else
      Log("Settings unreadable: " + error);
  }
  if (!WriteFileAtomically(m_file, Format(m_values), &error)) Log("Settings not saved: " + error);
}

namespace {
// Keys are written between quotes with \" and \\ escaped, so any key survives a round trip.
std::string Quote(const std::string& k) {
  std::string s = "\"";
  for (char c : k) {
    if (c == '"' || c == '\\') s += '\\';
    // Parse works line by line, so a raw newline in a key would split its entry in two.
    if (c == '\n') {
      s += "\\n";
      continue;
    }
    s += c;
  }
  return s + "\"";
}
}  // namespace

std::string StoredSettings::Format(const std::map<std::string, float>& values) {
  std::string out = "# Stored settings: \"key\" = value\n";
  char buf[64];
  for (const auto& [k, v] : values) {
    // Nine significant digits bring a finite float back exactly: 0.1f is written as 0.100000001
    // and reads back as the same float.
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    out += Quote(k) + " = " + buf + "\n";
  }
  return out;
}

std::map<std::string, float> StoredSettings::Parse(const std::string& text) {
  std::map<std::string, float> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size() || line[i] == '#' || line[i] != '"') continue;
    ++i;
    std::string key;
    bool closed = false;
    for (; i < line.size(); ++i) {
      char c = line[i];
      if (c == '\\' && i + 1 < line.size()) {
        char n = line[++i];
        key += n == 'n' ? '\n' : n;
      } else if (c == '"') {
        closed = true;
        ++i;
        break;
      } else {
        key += c;
      }
    }
    if (!closed) continue;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size() || line[i] != '=') continue;
    ++i;
    std::string rest = line.substr(i);
    const char* start = rest.c_str();
    char* end = nullptr;
    // strtod sets errno but does not clear it, so an ERANGE left from before would drop a good
    // line.
    errno = 0;
    double v = std::strtod(start, &end);
    // A number beyond float range would read as infinity; treat it as damage like any other.
    if (end == start || errno == ERANGE || !std::isfinite(v) || std::fabs(v) > FLT_MAX) continue;
    while (*end == ' ' || *end == '\t' || *end == '\r') ++end;
    // A carriage return has been passed over by now, so files with CRLF line ends load; `12x`
    // stops at the x and is dropped.
    if (*end != '\0') continue;
    out[key] = static_cast<float>(v);
  }
  return out;
}

}  // namespace uc
