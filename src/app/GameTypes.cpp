#include "app/GameTypes.h"

namespace uc {

// Defined in the build's generated GameFolders.cpp: calls each game folder's Register<Folder>().
void RegisterGameFolders();

void RegisterGameTypes() {
  // Registering a name twice is an error, so the folders register once per process.
  static const bool registered = (RegisterGameFolders(), true);
  (void)registered;
}

}  // namespace uc
