#pragma once
// Listening in tests: a loopback device that mixes into memory, test tones written as WAV files,
// and measurements of what was heard (when a sound starts and stops, its pitch).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSystem.h"

namespace uc::test {

/// Opens the process's audio on a loopback device for the test's lifetime.
class Loopback {
 public:
  explicit Loopback(int rate = 44100) {
    std::string error;
    ok = AudioSystem::Get().OpenLoopback(rate, error);
    EXPECT_TRUE(ok) << error;
    recorder = std::make_unique<AudioRecorder>(AudioSystem::Get());
  }
  ~Loopback() { AudioSystem::Get().Close(); }
  AudioRecorder& Rec() { return *recorder; }
  /// Mixes `seconds` more.
  void Listen(double seconds) { recorder->RecordUntil(recorder->Seconds() + seconds); }
  bool ok = false;

 private:
  std::unique_ptr<AudioRecorder> recorder;
};

/// A mono sine tone of `seconds` at `hz`, peak `amplitude`, 22050 Hz, written as a WAV file.
inline std::string WriteTone(const std::string& path, double hz, double seconds, double amplitude = 0.5) {
  const int rate = 22050;
  std::vector<float> s(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<float>(amplitude *
                              std::sin(2 * 3.14159265358979323846 * hz * static_cast<double>(i) / rate));
  std::string error;
  EXPECT_TRUE(WriteWav16(path, s, 1, rate, error)) << error;
  return path;
}

/// First and last moment (seconds) at which the left channel exceeds `threshold`, in [from, to).
struct Span {
  double begin = -1, end = -1;
  double Length() const { return begin < 0 ? 0 : end - begin; }
  bool Heard() const { return begin >= 0; }
};
inline Span Sounding(const AudioRecorder& r, double from = 0, double to = 1e9, float threshold = 0.01f) {
  Span s;
  const auto& v = r.Samples();
  size_t a = static_cast<size_t>(std::max(0.0, from) * r.SampleRate());
  size_t b = std::min(v.size() / 2, static_cast<size_t>(std::min(to, 1e6) * r.SampleRate()));
  for (size_t i = a; i < b; ++i)
    if (std::fabs(v[2 * i]) > threshold) {
      double t = static_cast<double>(i) / r.SampleRate();
      if (s.begin < 0) s.begin = t;
      s.end = t;
    }
  return s;
}

/// The pitch of the left channel between two times, from its rising zero crossings (Hz).
inline double PitchHz(const AudioRecorder& r, double from, double to) {
  const auto& v = r.Samples();
  size_t a = static_cast<size_t>(from * r.SampleRate());
  size_t b = std::min(v.size() / 2, static_cast<size_t>(to * r.SampleRate()));
  int crossings = 0;
  size_t first = 0, last = 0;
  for (size_t i = a + 1; i < b; ++i)
    if (v[2 * (i - 1)] < 0 && v[2 * i] >= 0) {
      if (crossings == 0) first = i;
      last = i;
      ++crossings;
    }
  if (crossings < 2) return 0;
  return (crossings - 1) * static_cast<double>(r.SampleRate()) / static_cast<double>(last - first);
}

}  // namespace uc::test
