#include "engine/TypeRegistry.h"
#include "world/Camera2DFollow.h"
#include "world/Restarter.h"

namespace uc {

void RegisterWorld() {
  auto& r = TypeRegistry::Instance();
  r.Register<Camera2DFollow>("Camera2DFollow");
  r.Register<Restarter>("Restarter");
}

}  // namespace uc
