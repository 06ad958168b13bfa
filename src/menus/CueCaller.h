#pragma once
#include <string>

#include "engine/Behaviour.h"

namespace uc {

class AudioManager;

/// Plays the scene's cues from scripted runs and sound checks. Scripts call operations without
/// arguments, so a script sets `cue` and `pitch`, then calls PlayCue or StopCue. PlayEveryCue
/// goes through the whole cue list: each cue sounds for `spacing` seconds, then `gap` seconds of
/// silence follow, so a recording shows each cue on its own; it logs when each cue began.
class CueCaller : public Behaviour {
 public:
  std::string cue;
  float pitch = 1;
  float spacing = 1.5f;
  float gap = 0.3f;

  void PlayCue();
  void StopCue();
  Routine PlayEveryCue();

 private:
  AudioManager* Manager() const;
  static void StopAll(AudioManager& m);

 public:
  static constexpr auto fields =
      std::tuple{Field("cue", &CueCaller::cue), Field("pitch", &CueCaller::pitch),
                 Field("spacing", &CueCaller::spacing), Field("gap", &CueCaller::gap)};
  static constexpr auto operations =
      std::tuple{Op("PlayCue", &CueCaller::PlayCue), Op("StopCue", &CueCaller::StopCue),
                 Op("PlayEveryCue", &CueCaller::PlayEveryCue)};
};

}  // namespace uc
