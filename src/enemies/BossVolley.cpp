/*
 * Times a boss's volleys and plays each one out as a routine. OnStep runs the countdown and starts
 * the routine, which holds the boss, looses the missiles one by one and may leave it spent. The
 * casting flag is set and cleared by the routine and halts the countdown, so two timed volleys do
 * not overlap.
 */
#include "enemies/BossVolley.h"

#include "enemies/BossAI.h"
#include "enemies/Bullet.h"
#include "enemies/EnemyRules.h"
#include "engine/LoadContext.h"
#include "engine/anim/Animator.h"
#include "menus/AudioManager.h"
#include "menus/CueList.h"

namespace uc {

void BossVolley::CheckData(LoadContext& ctx) const {
  const std::string need = "a volley needs a missile template (a Bullet) to loose";
  if (!proj) ctx.FailAt("proj", need);
  if (!proj->Root().GetComponent<Bullet>())
    ctx.FailAt("proj", need + "; " + EnemyRules::Named(*this, *proj) + " has no Bullet on its root");
  for (const auto& [field, name] : {std::pair{"cue", &cue}, std::pair{"windUpCue", &windUpCue}})
    if (!name->empty() && !IsShippedCue(ctx, *name))
      ctx.FailAt(field, "\"" + *name + "\" is not a cue of the stage's sound list");
}

void BossVolley::ShowSpent(bool spent) {
  if (spentParameter.empty()) return;
  if (Animator* a = GetComponentInChildren<Animator>()) a->SetBool(spentParameter, spent);
}

void BossVolley::OnStart() {
  ai = GetComponent<BossAI>();
  if (Entity* glow = charge.Get()) glow->SetActive(false);
}

void BossVolley::OnStep(float dt) {
  const BossAI* boss = ai.Get();
  if (casting || !boss || boss->Dead() || !boss->Fighting()) return;
  timeBtwVolley -= dt;
  if (timeBtwVolley > 0) return;
  // Reloaded now but not counted down while casting: an interval of 4 and a volley of 0.75 seconds
  // put wind-ups at least 4.75 seconds apart.
  timeBtwVolley = volleyInterval;
  StartRoutine("Volley");
}

Routine BossVolley::Volley() {
  casting = true;
  BossAI* boss = ai.Get();
  // The loop waits after the last shot too, so three shots need three gaps: 0 + 3 * 0.25 = 0.75
  // seconds by default.
  if (boss) boss->Hold(windUp + shots * shotGap);
  if (AudioManager* audio = GetWorld().FindByType<AudioManager>(); audio && !windUpCue.empty())
    audio->Play(windUpCue, 1);
  if (Animator* a = GetComponentInChildren<Animator>()) a->SetTrigger("Shoot");
  if (Entity* glow = charge.Get()) glow->SetActive(true);
  if (windUp > 0) co_await Seconds(windUp);
  for (int i = 0; i < shots; ++i) {
    boss = ai.Get();
    // Leaves the loop, not the routine: casting must still be cleared below, or OnStep would stop
    // counting for good.
    if (!boss || boss->Dead() || !proj || !shootPos) break;
    if (AudioManager* audio = GetWorld().FindByType<AudioManager>()) audio->Play(cue, 1);
    Spawn(*proj, shootPos->Position(), GetEntity().Rotation());
    co_await Seconds(shotGap);
  }
  if (Entity* glow = charge.Get()) glow->SetActive(false);
  if (rest > 0) {
    if (BossAI* spent = ai.Get()) spent->Hold(rest, {0, -sinkSpeed});
    ShowSpent(true);
    co_await Seconds(rest);
    ShowSpent(false);
  }
  casting = false;
}

}  // namespace uc
