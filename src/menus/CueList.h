#pragma once
// Whether a cue name that designer data plays exists in the game's shipped sound list, so a
// typo fails when the data is read rather than staying silent in play.
#include <string>

namespace uc {

class Engine;
class LoadContext;

/// True when the sound list of the stage's cue player ("menus/audio_manager") holds `cue`.
bool IsShippedCue(LoadContext& ctx, const std::string& cue);
/// The same, against the given engine's templates.
bool IsShippedCue(Engine& engine, const std::string& cue);
/// The file the sound list comes from, for a refusal to name beside the file that plays the cue:
/// the list may be what is wrong.
std::string ShippedCueListFile(Engine& engine);

}  // namespace uc
