/*
 * Asks the world for the scene in `scene`, either at once or from a routine that first waits
 * `delay` seconds.
 */
#include "engine/SceneLoader.h"

#include "engine/InputState.h"
#include "engine/TypeRegistry.h"
#include "engine/World.h"

namespace uc {

void SceneLoader::Load() { GetWorld().LoadScene(scene); }

void SceneLoader::OnStart() {
  // A delay of 0 still suspends once, so the load comes from a routine pass, not from here.
  if (delay >= 0) StartRoutine(LoadLater());
}

void SceneLoader::OnFrame(float) {
  if (onAnyInput && Input().AnyDown()) Load();
}

Routine SceneLoader::LoadLater() {
  co_await Seconds(delay);
  Load();
}

void RegisterSceneLoaderTypes() { TypeRegistry::Instance().Register<SceneLoader>("SceneLoader"); }

}  // namespace uc
