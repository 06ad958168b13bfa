#pragma once
// The game's window: an SDL window and renderer, the input devices, and the real-time loop.
#include <cstdint>
#include <string>
#include <vector>

#include "app/Options.h"

namespace uc {

class Engine;

/// Opens the window, loads the options' first scene and runs frames until the player quits.
/// Returns the exit code.
int RunWindowed(Engine& engine, const AppOptions& options);

/// For a host that owns the loop (a browser): opens the window and its devices. The caller
/// loads the first scene afterwards. False with a message on failure.
bool OpenWindow(Engine& engine, const AppOptions& options, std::string& error);
/// One frame of the window opened by OpenWindow: events, the engine's frame of `dt` seconds,
/// presentation. False once the player has asked to quit (the window is then closed).
bool WindowFrame(Engine& engine, float dt);
/// Closes the window opened by OpenWindow, before the engine it presents for goes.
void CloseWindow();

/// The picture the open window drew last, at its logical size, as 0xRRGGBB from the top-left
/// (tests compare it with the software picture). False when no window is open.
bool ReadWindowPicture(std::vector<uint32_t>& pixels, int& width, int& height);

}  // namespace uc
