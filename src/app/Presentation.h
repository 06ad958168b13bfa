#pragma once

namespace uc {
/// Plugs the window, the software screenshots and the presentation components into the app.
void InstallPresentation();
}  // namespace uc
