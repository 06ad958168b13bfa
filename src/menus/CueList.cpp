/*
 * Answers whether a cue name is in the sound list by searching the AudioManager on the root of one
 * fixed template.
 */
#include "menus/CueList.h"

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/LoadContext.h"
#include "engine/Template.h"
#include "menus/AudioManager.h"

namespace uc {

bool IsShippedCue(LoadContext& ctx, const std::string& cue) {
  Engine* engine = ctx.GetEngine();
  // Data read outside an engine has no list to hold it against.
  return !engine || IsShippedCue(*engine, cue);
}

namespace {
constexpr const char* kCueList = "menus/audio_manager";
}  // namespace

std::string ShippedCueListFile(Engine& engine) { return engine.Templates().FileOf(kCueList); }

// The match is exact, including upper and lower case. A template without an AudioManager, or with
// an empty list, refuses every name.
bool IsShippedCue(Engine& engine, const std::string& cue) {
  const AudioManager* list = engine.Templates().Get(kCueList).Root().GetComponent<AudioManager>();
  if (!list) return false;
  for (const Sound& s : list->sounds)
    if (s.name == cue) return true;
  return false;
}

}  // namespace uc
