/*
 * Checks the text of one pad key and forwards its presses to the SeedMenu found in the world;
 * without one a press does nothing.
 */
#include "menus/SeedKey.h"

#include "engine/LoadContext.h"
#include "menus/SeedMenu.h"

namespace uc {

void SeedKey::CheckData(LoadContext& ctx) const {
  bool digit = key.size() == 1 && key[0] >= '0' && key[0] <= '9';
  if (!digit && key != SeedMenu::kEraseKey)
    ctx.FailAt("key", "\"" + key + "\" is no key of the seed pad: a digit 0 to 9, or \"" +
                          SeedMenu::kEraseKey + "\"");
}

void SeedKey::Press() {
  if (auto* seeds = GetWorld().FindByType<SeedMenu>()) seeds->Press(key);
}

}  // namespace uc
