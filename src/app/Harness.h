#pragma once
// The headless run: fixed frame time, scripted input, dumps, screenshots, map.
#include "app/Options.h"

namespace uc {

class Engine;

/// Runs the engine headless per the options. Returns the exit code.
int RunHeadless(Engine& engine, const AppOptions& options);

}  // namespace uc
