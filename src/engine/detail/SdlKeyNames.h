#pragma once
// The names the game's input uses for SDL's keys and game-controller buttons ("LeftControl",
// "Space", "C"; "A", "Start", "DPadLeft"), and the pad stick's dead zone.
#include <cstdint>
#include <string>

namespace uc::detail {

/// A key by its SDL keycode: letters "A".."Z", digits "0".."9", "Left", "Space", "Return",
/// "Escape", "LeftControl", "RightShift", "F1", ...; other keys as SDL names them.
std::string KeyName(int32_t sdlKeycode);
/// A game-controller button by its SDL_GameControllerButton number; empty if unknown.
std::string PadButtonName(int sdlButton);
/// A stick axis reading (-32768..32767) as -1..1, with readings within `deadZone` (a
/// fraction of full travel) as 0 and the rest stretched so full travel still gives 1.
float StickValue(int rawAxis, float deadZone);

}  // namespace uc::detail
