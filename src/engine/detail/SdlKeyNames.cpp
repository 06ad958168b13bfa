/*
 * Translates SDL's numeric keys and buttons into the names that SdlInputDevices looks up in the
 * bindings, and raw stick readings into -1..1. The functions keep no state. An empty name means
 * the input has none, and HandleEvent then ignores it, so changing a returned string breaks
 * bindings that use it.
 */
#include "engine/detail/SdlKeyNames.h"

#include <SDL.h>

#include <cmath>

namespace uc::detail {

std::string KeyName(int32_t k) {
  // SDL's letter keycodes run in ASCII order, so an offset is enough: SDLK_c is 2 past SDLK_a and
  // gives "C". The digits and F1 to F12 are contiguous too.
  if (k >= SDLK_a && k <= SDLK_z) return std::string(1, static_cast<char>('A' + (k - SDLK_a)));
  if (k >= SDLK_0 && k <= SDLK_9) return std::string(1, static_cast<char>('0' + (k - SDLK_0)));
  if (k >= SDLK_F1 && k <= SDLK_F12) return "F" + std::to_string(1 + (k - SDLK_F1));
  switch (k) {
    case SDLK_LEFT:
      return "Left";
    case SDLK_RIGHT:
      return "Right";
    case SDLK_UP:
      return "Up";
    case SDLK_DOWN:
      return "Down";
    case SDLK_SPACE:
      return "Space";
    case SDLK_RETURN:
      return "Return";
    case SDLK_KP_ENTER:
      return "KeypadEnter";
    case SDLK_ESCAPE:
      return "Escape";
    case SDLK_TAB:
      return "Tab";
    case SDLK_BACKSPACE:
      return "Backspace";
    case SDLK_DELETE:
      return "Delete";
    case SDLK_LCTRL:
      return "LeftControl";
    case SDLK_RCTRL:
      return "RightControl";
    case SDLK_LSHIFT:
      return "LeftShift";
    case SDLK_RSHIFT:
      return "RightShift";
    case SDLK_LALT:
      return "LeftAlt";
    case SDLK_RALT:
      return "RightAlt";
    case SDLK_AC_BACK:
      return "Escape";  // a phone's back key pauses like Escape
    default:
      break;
  }
  // Keys without a name of the game's own take SDL's, which may be empty.
  const char* n = SDL_GetKeyName(k);
  return n ? n : "";
}

std::string PadButtonName(int b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A:
      return "A";
    case SDL_CONTROLLER_BUTTON_B:
      return "B";
    case SDL_CONTROLLER_BUTTON_X:
      return "X";
    case SDL_CONTROLLER_BUTTON_Y:
      return "Y";
    case SDL_CONTROLLER_BUTTON_BACK:
      return "Back";
    case SDL_CONTROLLER_BUTTON_GUIDE:
      return "Guide";
    case SDL_CONTROLLER_BUTTON_START:
      return "Start";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return "LeftStick";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return "RightStick";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return "LeftShoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return "RightShoulder";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return "DPadUp";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return "DPadDown";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return "DPadLeft";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return "DPadRight";
    default:
      return "";
  }
}

float StickValue(int raw, float deadZone) {
  // The two sides have different divisors because the range is lopsided: -32768 gives exactly -1
  // and 32767 exactly 1.
  float v = raw < 0 ? raw / 32768.0f : raw / 32767.0f;
  // The upper clamp keeps 1 - deadZone at 0.05 or more, so the division below can't be by zero.
  deadZone = deadZone < 0 ? 0 : (deadZone > 0.95f ? 0.95f : deadZone);
  float m = std::fabs(v);
  if (m <= deadZone) return 0;
  // With a dead zone of 0.25, a raw -16384 is -0.5 and becomes -(0.5 - 0.25) / 0.75, about -0.33.
  // Output starts from 0 at the zone's edge instead of jumping.
  float out = (m - deadZone) / (1 - deadZone);
  out = out > 1 ? 1 : out;
  return v < 0 ? -out : out;
}

}  // namespace uc::detail
