#pragma once
/// Sound data as the mixer wants it: interleaved signed 16-bit samples, one or two channels.
/// Clips are WAV (PCM 8/16/24/32-bit or 32/64-bit float) or OGG Vorbis files.
#include <cstdint>
#include <string>
#include <vector>

namespace uc {

/// What a clip file holds, read from its header without decoding the whole file.
struct AudioClipInfo {
  int channels = 0;
  int sampleRate = 0;
  /// Sample frames (one sample per channel each).
  int64_t frames = 0;
  /// Length in seconds at the recorded speed.
  double Seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }
};

/// A decoded clip.
struct AudioClipData {
  AudioClipInfo info;
  /// Interleaved, info.frames * info.channels values.
  std::vector<int16_t> samples;
};

/// Reads the header of a WAV or OGG file. Returns false with `error` set when the file is
/// missing, malformed, or has more than two channels.
bool ProbeAudioFile(const std::string& path, AudioClipInfo& out, std::string& error);
/// Decodes a WAV or OGG file. Returns false with `error` set on failure.
bool DecodeAudioFile(const std::string& path, AudioClipData& out, std::string& error);

/// WAV bytes already in memory (exposed for tests and tools).
bool ProbeWav(const std::string& bytes, AudioClipInfo& out, std::string& error);
bool DecodeWav(const std::string& bytes, AudioClipData& out, std::string& error);
/// OGG Vorbis bytes in memory, through stb_vorbis.
bool ProbeOgg(const std::string& bytes, AudioClipInfo& out, std::string& error);
bool DecodeOgg(const std::string& bytes, AudioClipData& out, std::string& error);
/// Largest sound file read (a few minutes of music).
inline constexpr size_t kMaxAudioFileBytes = 64u << 20;

/// Writes interleaved float samples (-1..1, clipped) as a 16-bit PCM WAV file.
bool WriteWav16(const std::string& path, const std::vector<float>& interleaved, int channels, int sampleRate,
                std::string& error);

}  // namespace uc
