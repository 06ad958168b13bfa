#include "app/Modules.h"

#include "app/Presentation.h"
#include "app/StageMap.h"

namespace uc {

// Each module adds its Install function here (one line each).

void InstallAudio();
void InstallAds();
void InstallPlayerSettings();

void InstallModules() {
  InstallPresentation();
  InstallAudio();
  InstallAds();
  InstallPlayerSettings();
  InstallStageMap();
}

}  // namespace uc
