#pragma once
/// Collects what a loopback device mixes, for a WAV file or for checks in tests.
#include <cstdint>
#include <string>
#include <vector>

namespace uc {

class AudioSystem;

class AudioRecorder {
 public:
  /// Records from `audio`, which should have a loopback device open (silence otherwise).
  explicit AudioRecorder(AudioSystem& audio);

  /// Mixes and keeps the device's output up to `seconds` since recording began. Calls with
  /// earlier times do nothing, so the recording never runs backwards.
  void RecordUntil(double seconds);
  /// Mixes and keeps the next `frames` sample frames.
  void Record(int64_t frames);

  int SampleRate() const { return m_rate; }
  int64_t Frames() const { return static_cast<int64_t>(m_samples.size() / 2); }
  double Seconds() const { return m_rate > 0 ? static_cast<double>(Frames()) / m_rate : 0.0; }
  /// Interleaved stereo, -1..1.
  const std::vector<float>& Samples() const { return m_samples; }
  /// Loudest absolute sample between two times (seconds since recording began).
  float Peak(double from, double to) const;
  /// Root mean square between two times.
  float Rms(double from, double to) const;
  /// Writes the recording as a 16-bit stereo WAV file.
  bool WriteWav(const std::string& path, std::string& error) const;

 private:
  AudioSystem& m_audio;
  int m_rate;
  std::vector<float> m_samples;
};

}  // namespace uc
