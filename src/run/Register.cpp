/*
 * Enters five behaviours in the shared type registry, each under its class name; PausedPrompt is a
 * plain class and has no entry.
 */
#include "engine/TypeRegistry.h"
#include "run/Entrance.h"
#include "run/Exit.h"
#include "run/ExitPrompt.h"
#include "run/GameManager.h"
#include "run/LoadProgress.h"

namespace uc {

void RegisterRun() {
  auto& r = TypeRegistry::Instance();
  r.Register<GameManager>("GameManager");
  r.Register<Exit>("Exit");
  r.Register<ExitPrompt>("ExitPrompt");
  r.Register<Entrance>("Entrance");
  r.Register<LoadProgress>("LoadProgress");
}

}  // namespace uc
