#include "menus/CueCaller.h"

#include <algorithm>
#include <vector>

#include "engine/Log.h"
#include "engine/World.h"
#include "menus/AudioManager.h"

namespace uc {

AudioManager* CueCaller::Manager() const {
  if (auto* m = GetComponent<AudioManager>()) return m;
  return GetWorld().FindByType<AudioManager>();
}

void CueCaller::PlayCue() {
  if (AudioManager* m = Manager()) m->Play(cue, pitch);
}

void CueCaller::StopCue() {
  if (AudioManager* m = Manager()) m->Stop(cue);
}

void CueCaller::StopAll(AudioManager& m) {
  for (const Sound& s : m.sounds) m.Stop(s.name);
}

Routine CueCaller::PlayEveryCue() {
  AudioManager* m = Manager();
  if (!m) co_return;
  std::vector<std::string> names;
  for (const Sound& s : m->sounds)
    if (std::find(names.begin(), names.end(), s.name) == names.end()) names.push_back(s.name);
  for (const std::string& name : names) {
    // The manager may have gone with its entity while this waited.
    if (!(m = Manager())) co_return;
    // Whatever else the scene started would blur which cue was heard.
    StopAll(*m);
    m->Play(name, pitch);
    LogLine("cue '", name, "' at ", Time().time);
    co_await Seconds(spacing);
    if (!(m = Manager())) co_return;
    StopAll(*m);
    co_await Seconds(gap);
  }
}

}  // namespace uc
