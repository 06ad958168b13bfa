/*
 * Asks SDL which window has keyboard focus, answering true when its video subsystem is not
 * initialised.
 */
#include "engine/ads/Foreground.h"

#include <SDL.h>

namespace uc {

bool GameInForeground() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return true;
  SDL_Window* w = SDL_GetKeyboardFocus();
  if (!w) return false;
  return (SDL_GetWindowFlags(w) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) == 0;
}

}  // namespace uc
