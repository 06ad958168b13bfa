#pragma once
/// The process's audio output on OpenAL Soft: one device (the default output, a loopback device
/// that mixes into memory on request, or none at all), the decoded clip buffers, the volume
/// groups and the voices that audio sources play through. Without a device everything still
/// answers (sources keep time by the clock) and nothing is heard. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace uc {

/// One playing slot on the device. Empty when there is no device or no free slot.
struct AudioVoice {
  uint32_t id = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return id != 0; }
};

class AudioSystem {
 public:
  /// The process-wide instance. Starts without a device.
  static AudioSystem& Get();
  ~AudioSystem();

  // ---- The device ----
  /// Opens the system's default output. On failure returns false with `error` set and stays
  /// without a device; the game goes on in silence.
  bool OpenDefaultDevice(std::string& error);
  /// Opens a loopback device that mixes stereo at `sampleRate` Hz only when Render asks.
  bool OpenLoopback(int sampleRate, std::string& error);
  /// Closes the device; every voice and buffer goes. Sources already holding voices fall silent.
  void Close();
  bool HasDevice() const;
  bool IsLoopback() const;
  /// Output rate in Hz (0 without a device).
  int SampleRate() const;
  /// Loopback only: mixes the next `frames` sample frames and appends them to `out` as
  /// interleaved stereo floats in -1..1. Without a loopback device appends silence.
  void Render(int frames, std::vector<float>& out);

  // ---- Volumes ----
  /// "Master", "Music" or "Effects", 0..1 (default 1). Sounding voices follow at once.
  void SetVolume(const std::string& group, float volume);
  /// The group's volume; 1 for a name that is not a group.
  float Volume(const std::string& group) const;

  // ---- Clips ----
  /// The header of a clip file, cached by path. nullptr (logged once per file) when unreadable.
  const AudioClipInfo* ClipInfo(const std::string& path);
  /// Decodes a clip into a device buffer now instead of at its first play (device only).
  void Preload(const std::string& path);

  // ---- Voices (for AudioSource) ----
  AudioVoice AcquireVoice();
  /// True when the voice was handed out by the device that is open now.
  bool Owns(AudioVoice voice) const;
  /// Stops and frees the voice; `voice` becomes empty.
  void ReleaseVoice(AudioVoice& voice);
  /// Plays the clip on the voice from its beginning (restarting it if it is sounding).
  /// `group` picks the volume group ("Music" or anything else for "Effects").
  void StartVoice(AudioVoice voice, const std::string& clipPath, float volume, const std::string& group,
                  float pitch, bool loop);
  void StopVoice(AudioVoice voice);
  void SetVoiceVolume(AudioVoice voice, float volume);
  void SetVoicePitch(AudioVoice voice, float pitch);
  /// True while the device is still playing the voice's clip.
  bool IsVoicePlaying(AudioVoice voice) const;
  /// Voices currently held (tests, diagnostics).
  size_t VoiceCount() const;

 private:
  AudioSystem();
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace uc
