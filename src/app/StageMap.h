#pragma once

namespace uc {
/// Plugs the stage map (--map FILE.png: the whole stage as it stands, at 16 pixels per unit)
/// into AppHooks.
void InstallStageMap();
}  // namespace uc
