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

Routine CueCaller::PlayEveryCue() {
  AudioManager* m = Manager();
  if (!m) co_return;
  std::vector<std::string> names;
  for (const Sound& s : m->sounds)
    if (std::find(names.begin(), names.end(), s.name) == names.end()) names.push_back(s.name);
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) m->Stop(names[i - 1]);
    m->Play(names[i], pitch);
    LogLine("cue '", names[i], "' at ", Time().time);
    co_await Seconds(spacing);
  }
  if (!names.empty()) m->Stop(names.back());
}

}  // namespace uc
