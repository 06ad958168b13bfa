#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "menus/Sound.h"

namespace uc {

/// The scene's sound cues: every effect and every piece of music is played by name through
/// here, never from an audio source directly. Each cue has one audio source, so playing a cue
/// that is still sounding starts it over.
class AudioManager : public Behaviour {
 public:
  std::vector<Sound> sounds;

  /// Plays the first cue called `name` from its beginning at `pitch`. Unknown names do nothing.
  void Play(const std::string& name, float pitch);
  /// Stops the first cue called `name`. Unknown names do nothing.
  void Stop(const std::string& name);

  void OnCreate() override;

 private:
  Sound* Find(const std::string& name);

 public:
  static constexpr auto fields = std::tuple{Field("sounds", &AudioManager::sounds)};
};

}  // namespace uc
