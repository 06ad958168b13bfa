/*
 * Pulls mixed stereo sound out of the audio system into one growing buffer, which the level checks
 * and the WAV export then read. The buffer's length is also the clock: seconds become frame
 * indexes through a rate taken once at construction, so a device opened later at another rate
 * would make the times wrong.
 */
#include "engine/audio/AudioRecorder.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace uc {

namespace {
// The 44.1 kHz of a CD when there is no device to ask.
constexpr int kFallbackRate = 44100;
}  // namespace

AudioRecorder::AudioRecorder(AudioSystem& audio)
    : m_audio(audio), m_rate(audio.SampleRate() > 0 ? audio.SampleRate() : kFallbackRate) {}

void AudioRecorder::Record(int64_t frames) {
  // Large requests in slices, so a long silent stretch does not mix in one huge block.
  constexpr int64_t kSlice = 1 << 14;
  // 40000 frames are mixed as 16384, 16384 and 7232.
  while (frames > 0) {
    int n = static_cast<int>(std::min(frames, kSlice));
    m_audio.Render(n, m_samples);
    frames -= n;
  }
}

void AudioRecorder::RecordUntil(double seconds) {
  auto target = static_cast<int64_t>(std::llround(seconds * m_rate));
  if (target > Frames()) Record(target - Frames());
}

namespace {
template <class F>
void ForRange(const std::vector<float>& s, int rate, double from, double to, F&& f) {
  auto n = static_cast<int64_t>(s.size() / 2);
  // Rounding outward keeps frames that the range only partly covers, and clamping turns times
  // outside the recording into an empty range instead of a bad index.
  int64_t a = std::clamp<int64_t>(static_cast<int64_t>(std::floor(from * rate)), 0, n);
  int64_t b = std::clamp<int64_t>(static_cast<int64_t>(std::ceil(to * rate)), 0, n);
  for (int64_t i = a * 2; i < b * 2; ++i) f(s[static_cast<size_t>(i)]);
}
}  // namespace

float AudioRecorder::Peak(double from, double to) const {
  float peak = 0;
  ForRange(m_samples, m_rate, from, to, [&](float v) { peak = std::max(peak, std::fabs(v)); });
  return peak;
}

float AudioRecorder::Rms(double from, double to) const {
  double sum = 0;
  int64_t n = 0;
  ForRange(m_samples, m_rate, from, to, [&](float v) {
    sum += static_cast<double>(v) * v;
    ++n;
  });
  // n counts the samples of both channels; an empty range gives 0 instead of a division by zero.
  return n ? static_cast<float>(std::sqrt(sum / static_cast<double>(n))) : 0.0f;
}

bool AudioRecorder::WriteWav(const std::string& path, std::string& error) const {
  return WriteWav16(path, m_samples, 2, m_rate, error);
}

}  // namespace uc
