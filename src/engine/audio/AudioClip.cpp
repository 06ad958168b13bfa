/*
 * Probes or decodes an audio file by reading all of it into memory and choosing the Ogg or WAV
 * routine from its first bytes. Both entry points return false on failure and put the reason, with
 * the path, in error.
 */
#include "engine/audio/AudioClip.h"

#include "engine/FileAccess.h"

namespace uc {

namespace {
// Its messages already contain the path, so callers return them unchanged and prefix only errors
// from the format routines.
bool ReadAll(const std::string& path, std::string& bytes, std::string& error) {
  ReadOptions options;
  options.maxBytes = kMaxAudioFileBytes;
  std::string why;
  switch (ReadFileBounded(path, bytes, options, &why)) {
    case ReadStatus::Ok:
      return true;
    case ReadStatus::Missing:
      error = "cannot open " + path;
      return false;
    case ReadStatus::Unreadable:
      error = path + ": cannot read it: " + why;
      return false;
    case ReadStatus::TooLarge:
      // Shifting by 20 divides the byte limit by 1048576.
      error = path + ": larger than " + std::to_string(kMaxAudioFileBytes >> 20) + " MiB";
      return false;
  }
  return false;
}

// By content, not by name: a renamed file still plays.
bool IsOgg(const std::string& bytes) { return bytes.compare(0, 4, "OggS") == 0; }

bool Probe(const std::string& bytes, AudioClipInfo& out, std::string& error) {
  // Whatever lacks the Ogg mark goes to the WAV routine, including empty or very short files.
  return IsOgg(bytes) ? ProbeOgg(bytes, out, error) : ProbeWav(bytes, out, error);
}
bool Decode(const std::string& bytes, AudioClipData& out, std::string& error) {
  return IsOgg(bytes) ? DecodeOgg(bytes, out, error) : DecodeWav(bytes, out, error);
}
}  // namespace

bool ProbeAudioFile(const std::string& path, AudioClipInfo& out, std::string& error) {
  // Effects are small; reading the whole file keeps the frame count honest.
  std::string bytes;
  if (!ReadAll(path, bytes, error)) return false;
  if (!Probe(bytes, out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

bool DecodeAudioFile(const std::string& path, AudioClipData& out, std::string& error) {
  std::string bytes;
  if (!ReadAll(path, bytes, error)) return false;
  if (!Decode(bytes, out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

}  // namespace uc
