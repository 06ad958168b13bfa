#include "engine/audio/AudioClip.h"

#include <fstream>
#include <sstream>

namespace uc {

namespace {
bool ReadAll(const std::string& path, std::string& bytes, std::string& error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) {
    error = "cannot open " + path;
    return false;
  }
  std::ostringstream s;
  s << f.rdbuf();
  bytes = s.str();
  return true;
}

// By content, not by name: a renamed file still plays.
bool IsOgg(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  char magic[4] = {};
  f.read(magic, 4);
  return f && std::string(magic, 4) == "OggS";
}
}  // namespace

bool ProbeAudioFile(const std::string& path, AudioClipInfo& out, std::string& error) {
  if (IsOgg(path)) return ProbeOgg(path, out, error);
  // Effects are small; reading the whole file keeps the frame count honest.
  std::string bytes;
  if (!ReadAll(path, bytes, error)) return false;
  if (!ProbeWav(bytes, out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

bool DecodeAudioFile(const std::string& path, AudioClipData& out, std::string& error) {
  if (IsOgg(path)) return DecodeOgg(path, out, error);
  std::string bytes;
  if (!ReadAll(path, bytes, error)) return false;
  if (!DecodeWav(bytes, out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace uc
