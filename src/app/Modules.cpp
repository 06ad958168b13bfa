#include "app/Modules.h"

namespace uc {

// Each module adds its Install function here (one line each).

void InstallAudio();

void InstallModules() {
  InstallAudio();
}

}  // namespace uc
