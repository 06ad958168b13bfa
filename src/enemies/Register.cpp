/*
 * Enters the enemy behaviours in the shared type registry, each under the text name given beside
 * it.
 */
#include "enemies/BarSprite.h"
#include "enemies/BossAI.h"
#include "enemies/BossSight.h"
#include "enemies/BossVolley.h"
#include "enemies/Bullet.h"
#include "enemies/EnemyAI.h"
#include "enemies/EnemySight.h"
#include "enemies/MimicSight.h"
#include "enemies/Projectile.h"
#include "enemies/StrikeArea.h"
#include "enemies/TrainingDummy.h"
#include "engine/TypeRegistry.h"

namespace uc {

void RegisterEnemies() {
  // The reference matters: with plain auto the registrations would go into a local copy that is
  // lost on return, or the line would not compile.
  auto& r = TypeRegistry::Instance();
  r.Register<EnemyAI>("EnemyAI");
  r.Register<BarSprite>("BarSprite");
  r.Register<EnemySight>("EnemySight");
  r.Register<MimicSight>("MimicSight");
  r.Register<Projectile>("Projectile");
  r.Register<Bullet>("Bullet");
  r.Register<TrainingDummy>("TrainingDummy");
  r.Register<BossAI>("BossAI");
  r.Register<BossSight>("BossSight");
  r.Register<BossVolley>("BossVolley");
  r.Register<StrikeArea>("StrikeArea");
}

}  // namespace uc
