/*
 * Turns play requests into calls on the shared audio system and works out by the scene clock when
 * a clip would end. Play sets that end time even with a device open, so IsPlaying can fall back on
 * it when the source got no voice or the device has closed. The voice is taken at the first Play
 * with a device, kept across Stop and given back in OnDestroy. The reference type at the end finds
 * a source again by its entity and component position.
 */
#include "engine/audio/AudioSource.h"

#include <limits>

#include "engine/Entity.h"
#include "engine/LoadContext.h"
#include "engine/TypeRegistry.h"
#include "engine/World.h"

namespace uc {

double AudioSource::Now() const { return GetWorld().Time().unscaledTime; }

// Decoding at scene load keeps the first play of a long clip from stalling a frame.
void AudioSource::OnCreate() { Preload(); }

void AudioSource::Preload() {
  if (clip) AudioSystem::Get().Preload(clip.path);
}

void AudioSource::Play(float playPitch) {
  pitch = playPitch;
  Play();
}

void AudioSource::Play() {
  if (!IsActiveAndEnabled()) return;
  AudioSystem& audio = AudioSystem::Get();
  m_started = true;
  const AudioClipInfo* info = clip ? audio.ClipInfo(clip.path) : nullptr;
  if (!info || info->frames == 0) {
    m_endsAt = Now();  // silence ends at once
  } else if (loop || pitch <= 0) {
    // A pitch of zero or less would divide by zero or put the end in the past, so it counts as
    // never ending.
    m_endsAt = std::numeric_limits<double>::infinity();
  } else {
    // A 3 second clip at pitch 2 ends 1.5 seconds from now.
    m_endsAt = Now() + info->Seconds() / pitch;
  }
  if (!audio.HasDevice()) return;
  // A voice from a device that has since closed is dead; take a fresh one.
  if (!audio.Owns(m_voice)) m_voice = audio.AcquireVoice();
  audio.StartVoice(m_voice, clip ? clip.path : std::string(), volume, group, pitch, loop);
}

void AudioSource::Stop() {
  m_started = false;
  AudioSystem::Get().StopVoice(m_voice);
}

bool AudioSource::IsPlaying() const {
  if (!m_started) return false;
  AudioSystem& audio = AudioSystem::Get();
  // An empty voice, as when the device had none free, leaves the answer to the clock.
  if (m_voice && audio.HasDevice()) return audio.IsVoicePlaying(m_voice);
  return Now() < m_endsAt;
}

void AudioSource::SetVolume(float v) {
  volume = v;
  AudioSystem::Get().SetVoiceVolume(m_voice, v);
}

void AudioSource::SetPitch(float p) {
  pitch = p;
  AudioSystem::Get().SetVoicePitch(m_voice, p);
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { AudioSystem::Get().ReleaseVoice(m_voice); }

// ---- AudioSourceRef ----

AudioSourceRef::AudioSourceRef(AudioSource* source) {
  if (!source) return;
  Entity& e = source->GetEntity();
  const auto& comps = e.Components();
  for (size_t i = 0; i < comps.size(); ++i)
    if (comps[i].get() == source) {
      // A position is kept instead of a pointer, so Get has no dangling pointer to follow; it
      // relies on the component order staying the same.
      m_entity = e.Handle();
      m_slot = static_cast<int>(i);
      return;
    }
}

AudioSource* AudioSourceRef::Get() const {
  Entity* e = m_entity.Get();
  if (!e || m_slot < 0 || m_slot >= static_cast<int>(e->Components().size())) return nullptr;
  return detail::CastComponent<AudioSource>(e->Components()[static_cast<size_t>(m_slot)].get());
}

AudioSource& AudioSourceRef::operator*() const {
  AudioSource* s = Get();
  if (!s) throw MissingReference("missing audio source");
  return *s;
}

void FieldTraits<AudioSourceRef>::Read(const Json& j, AudioSourceRef& v, LoadContext& ctx) {
  if (!j.is_null()) ctx.Fail("an audio source reference is made at run time; leave it out");
  v = {};
}

Json FieldTraits<AudioSourceRef>::Write(const AudioSourceRef& v) {
  Entity* e = v.EntityHandle().Get();
  // An entity that lives on without a source in that slot is written as null too.
  if (!e || !v.Get()) return nullptr;
  return Json{{"entity", e->Id()}, {"slot", v.Slot()}};
}

void RegisterAudioTypes() { TypeRegistry::Instance().Register<AudioSource>("AudioSource"); }

}  // namespace uc
