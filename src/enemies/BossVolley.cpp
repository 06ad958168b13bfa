#include "enemies/BossVolley.h"

#include "enemies/BossAI.h"
#include "enemies/Bullet.h"
#include "enemies/EnemyRules.h"
#include "engine/LoadContext.h"
#include "menus/AudioManager.h"

namespace uc {

void BossVolley::CheckData(LoadContext& ctx) const {
  const std::string need = "a volley needs a missile template (a Bullet) to loose";
  if (!proj) ctx.FailAt("proj", need);
  if (!proj->Root().GetComponent<Bullet>())
    ctx.FailAt("proj", need + "; " + EnemyRules::Named(*this, *proj) + " has no Bullet on its root");
}

void BossVolley::OnStart() { ai = GetComponent<BossAI>(); }

void BossVolley::OnStep(float dt) {
  const BossAI* boss = ai.Get();
  if (!boss || boss->Dead() || !boss->Fighting()) return;
  timeBtwVolley -= dt;
  if (timeBtwVolley > 0) return;
  timeBtwVolley = volleyInterval;
  StartRoutine("Volley");
}

Routine BossVolley::Volley() {
  for (int i = 0; i < shots; ++i) {
    const BossAI* boss = ai.Get();
    if (!boss || boss->Dead() || !proj || !shootPos) co_return;
    if (AudioManager* a = GetWorld().FindByType<AudioManager>()) a->Play(cue, 1);
    Spawn(*proj, shootPos->Position(), GetEntity().Rotation());
    co_await Seconds(shotGap);
  }
}

}  // namespace uc
