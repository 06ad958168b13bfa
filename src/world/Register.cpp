#include "engine/TypeRegistry.h"
#include "world/Camera2DFollow.h"

namespace uc {

void RegisterWorld() {
  auto& r = TypeRegistry::Instance();
  r.Register<Camera2DFollow>("Camera2DFollow");
}

}  // namespace uc
