#pragma once
#include <string>

#include "engine/Assets.h"
#include "engine/Fields.h"
#include "engine/audio/AudioSource.h"

namespace uc {

/// One sound cue of a scene's list, as the designers author it. Nothing is filled in for them:
/// a field left out stays empty, 0 or false (a cue without a volume is silent).
struct Sound {
  std::string name;
  AudioClipRef clip;
  float volume = 0;
  float pitch = 0;
  bool loop = false;
  /// The cue's own audio source, made by the AudioManager when it is created.
  AudioSourceRef source;

  static constexpr auto fields =
      std::tuple{Field("name", &Sound::name),   Field("clip", &Sound::clip), Field("volume", &Sound::volume),
                 Field("pitch", &Sound::pitch), Field("loop", &Sound::loop), Field("source", &Sound::source)};
};

}  // namespace uc
