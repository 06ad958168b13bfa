#pragma once
// The browser's entry point. A page cannot be blocked by a loop of our own: it calls us back
// once per display frame, and everything those frames need lives on the heap.
#ifdef __EMSCRIPTEN__
#include "app/Options.h"
#include "engine/Engine.h"

namespace uc {

/// Where the data package puts the assets folder.
inline constexpr const char* kBrowserAssetsFolder = "/assets";
/// Where the page mounts the browser-persistent (IndexedDB) file system for saves and stored
/// settings, populated before main runs; the data folder unless --data-dir says otherwise.
inline constexpr const char* kBrowserDataFolder = "/data";

/// Builds the engine, runs the set-up hooks, opens the window, loads the first scene and hands
/// the frames to the browser. Returns at once (0, or an exit code when the window cannot open); the game then
/// runs from the browser's frame callbacks until the page closes. Throws what the engine's
/// construction throws.
int RunInBrowser(EngineConfig config, const AppOptions& options);

}  // namespace uc
#endif
