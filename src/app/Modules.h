#pragma once

namespace uc {
/// Plugs the optional modules (window and renderer, audio, stage map, ads) into AppHooks.
void InstallModules();
}  // namespace uc
