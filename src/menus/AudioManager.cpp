#include "menus/AudioManager.h"

#include "engine/Entity.h"

namespace uc {

void AudioManager::OnCreate() {
  // Before any other behaviour can ask for a cue; in list order, so a cue's source is the
  // same one every time the scene is built.
  for (Sound& s : sounds) {
    AudioSource* source = GetEntity().AddComponent<AudioSource>();
    source->clip = s.clip;
    source->volume = s.volume;
    source->pitch = s.pitch;
    source->loop = s.loop;
    // The cue list has no group column: the looping cues are the music.
    source->group = s.loop ? "Music" : "Effects";
    source->Preload();
    s.source = AudioSourceRef(source);
  }
}

Sound* AudioManager::Find(const std::string& name) {
  for (Sound& s : sounds)
    if (s.name == name) return &s;
  return nullptr;
}

void AudioManager::Play(const std::string& name, float pitch) {
  Sound* s = Find(name);
  if (!s) return;
  // A cue asked for before set-up has no source yet; it stays silent rather than failing its caller.
  AudioSource* source = s->source.Get();
  if (!source) return;
  source->pitch = pitch;
  source->Play();
}

void AudioManager::Stop(const std::string& name) {
  Sound* s = Find(name);
  if (!s) return;
  if (AudioSource* source = s->source.Get()) source->Stop();
}

}  // namespace uc
