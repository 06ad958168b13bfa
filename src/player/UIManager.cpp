#include "player/UIManager.h"

namespace uc {

void UIManager::UpdateLevel(float lvl) { (void)lvl; }
void UIManager::UpDateWUI() {}
void UIManager::UpDateBUI() {}

}  // namespace uc
