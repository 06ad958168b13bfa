/*
 * Plays one cue through the world's AudioManager at start, if there is one.
 */
#include "menus/SceneMusic.h"

#include "menus/AudioManager.h"

namespace uc {

void SceneMusic::OnStart() {
  if (auto* audio = GetWorld().FindByType<AudioManager>()) audio->Play(cue, pitch);
}

}  // namespace uc
