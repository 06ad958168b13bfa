#include "engine/TypeRegistry.h"

namespace uc {

void RegisterEnemies() {
  auto& r = TypeRegistry::Instance();
  (void)r;
}

}  // namespace uc
