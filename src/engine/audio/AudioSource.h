#pragma once
/// Plays one clip at a time on its entity, through the process's audio device. Without a device
/// (headless runs) it keeps time by the scene clock, so IsPlaying still answers as it would
/// with sound. The clip plays at the same loudness wherever the entity is.
#include <string>

#include "engine/Assets.h"
#include "engine/Component.h"
#include "engine/Fields.h"
#include "engine/audio/AudioSystem.h"

namespace uc {

class AudioSource : public Component {
 public:
  /// The clip ("audio:jump"). A source without one plays silence.
  AudioClipRef clip;
  /// 0..1, multiplied by the group's and the master volume.
  float volume = 1;
  /// Playback rate: 1 as recorded, 2 an octave up and half as long. Read by each Play.
  float pitch = 1;
  /// Repeat until stopped.
  bool loop = false;
  /// Volume group: "Music" or "Effects".
  std::string group = "Effects";

  /// Plays the clip from its beginning with the current volume, pitch and loop flag. A clip
  /// that is sounding starts over. Does nothing while the source is not active and enabled.
  void Play();
  /// Sets `pitch`, then plays.
  void Play(float playPitch);
  /// Silences the clip. Nothing happens if it is not sounding.
  void Stop();
  /// True from Play until the clip has ended (never for a looping clip) or Stop.
  bool IsPlaying() const;
  /// Changes the volume of a sounding clip too.
  void SetVolume(float v);
  /// Changes the rate of a sounding clip too.
  void SetPitch(float p);
  /// Decodes the clip for the device now rather than at the first play (long music).
  void Preload();

  void OnCreate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  double Now() const;
  AudioVoice m_voice;
  bool m_started = false;  // Play was called and no Stop since
  double m_endsAt = 0;     // without a device: when the clip ends, in unscaled scene seconds

 public:
  static constexpr auto fields =
      std::tuple{Field("clip", &AudioSource::clip), Field("volume", &AudioSource::volume),
                 Field("pitch", &AudioSource::pitch), Field("loop", &AudioSource::loop),
                 Field("group", &AudioSource::group)};
  static constexpr auto operations = std::tuple{
      Op("Play", static_cast<void (AudioSource::*)()>(&AudioSource::Play)), Op("Stop", &AudioSource::Stop)};
};

/// A reference to one particular audio source among several on an entity (the sound cue
/// player keeps one per cue). Set from code, never from data.
class AudioSourceRef {
 public:
  AudioSourceRef() = default;
  /// Refers to `source` (nullptr gives an empty reference).
  explicit AudioSourceRef(AudioSource* source);
  /// The source, or nullptr when it or its entity is gone.
  AudioSource* Get() const;
  AudioSource& operator*() const;
  AudioSource* operator->() const { return &**this; }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const AudioSourceRef&) const = default;
  const EntityRef& EntityHandle() const { return m_entity; }
  EntityRef& EntityHandle() { return m_entity; }
  /// Position of the source in its entity's component list.
  int Slot() const { return m_slot; }

 private:
  EntityRef m_entity;
  int m_slot = -1;
};

template <>
struct FieldTraits<AudioSourceRef> {
  /// Only null is accepted: the reference is made at run time.
  static void Read(const Json& j, AudioSourceRef& v, LoadContext& ctx);
  /// {"entity": id, "slot": n} or null.
  static Json Write(const AudioSourceRef& v);
  static void Remap(AudioSourceRef& v, const CloneMap& map) {
    FieldTraits<EntityRef>::Remap(v.EntityHandle(), map);
  }
};

}  // namespace uc
