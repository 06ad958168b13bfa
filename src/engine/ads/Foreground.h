#pragma once
/// Whether the game has the player's attention: true headless and while its window has the
/// keyboard and is neither minimised nor hidden; false while another application is in front.
/// Main thread, once per frame at most.
namespace uc {
bool GameInForeground();
}  // namespace uc
