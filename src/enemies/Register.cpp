#include "enemies/EnemyAI.h"
#include "enemies/EnemySight.h"
#include "enemies/MimicSight.h"
#include "engine/TypeRegistry.h"

namespace uc {

void RegisterEnemies() {
  auto& r = TypeRegistry::Instance();
  r.Register<EnemyAI>("EnemyAI");
  r.Register<EnemySight>("EnemySight");
  r.Register<MimicSight>("MimicSight");
}

}  // namespace uc
