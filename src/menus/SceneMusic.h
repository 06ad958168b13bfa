#pragma once
#include <string>

#include "engine/Behaviour.h"

namespace uc {

/// Starts a cue of the scene's sound list when the scene starts: the music of scenes that have
/// no run controller to start it (the intro, the menu).
class SceneMusic : public Behaviour {
 public:
  std::string cue = "Theme";
  float pitch = 1;

  void OnStart() override;

  static constexpr auto fields =
      std::tuple{Field("cue", &SceneMusic::cue), Field("pitch", &SceneMusic::pitch)};
};

}  // namespace uc
