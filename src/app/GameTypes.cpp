#include "app/GameTypes.h"

namespace uc {

// Each game folder's Register.cpp provides one of these.
// (Add the folder's function here when the folder gets its first behaviour.)
void RegisterPlayer();
void RegisterWorld();
void RegisterLevel();
void RegisterRun();
void RegisterMenus();
void RegisterEnemies();
void RegisterLoot();

void RegisterGameTypes() {
  RegisterPlayer();
  RegisterWorld();
  RegisterLevel();
  RegisterRun();
  RegisterMenus();
  RegisterEnemies();
  RegisterLoot();
}

}  // namespace uc
