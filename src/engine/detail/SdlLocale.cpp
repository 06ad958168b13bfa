/*
 * Copies the first of SDL's preferred locales into a string, joining language and country, then
 * frees SDL's list.
 */
#include "engine/detail/SdlLocale.h"

#include <SDL.h>

namespace uc::detail {

std::string PreferredLocaleName() {
  std::string name;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    if (locales[0].language) {
      name = locales[0].language;
      if (locales[0].country) name += std::string("_") + locales[0].country;
    }
    SDL_free(locales);
  }
  return name;
}

}  // namespace uc::detail
