/*
 * Enters the behaviours of this folder in the type registry under string names. The strings are
 * lookup keys, as when DoorDetect finds "PlayerStats", so a changed one is no longer found by its
 * old name.
 */
#include "engine/TypeRegistry.h"
#include "world/Background.h"
#include "world/Camera2DFollow.h"
#include "world/Door.h"
#include "world/DoorDetect.h"
#include "world/DoorPrompt.h"
#include "world/DoorSensor.h"
#include "world/Effects.h"
#include "world/Fog.h"
#include "world/Restarter.h"

namespace uc {

void RegisterWorld() {
  auto& r = TypeRegistry::Instance();
  r.Register<Background>("Background");
  r.Register<Camera2DFollow>("Camera2DFollow");
  r.Register<Door>("Door");
  r.Register<DoorDetect>("DoorDetect");
  r.Register<DoorPrompt>("DoorPrompt");
  r.Register<DoorSensor>("DoorSensor");
  r.Register<Effects>("Effects");
  r.Register<Fog>("Fog");
  r.Register<Restarter>("Restarter");
}

}  // namespace uc
