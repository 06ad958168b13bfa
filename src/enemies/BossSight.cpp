/*
 * Passes step and trigger events to SightRules, which decides whether a contact counts; one that
 * does turns the boss on the player.
 */
#include "enemies/BossSight.h"

#include "enemies/BossAI.h"

namespace uc {

void BossSight::OnStart() {
  ai = GetComponentInParent<BossAI>();
  playerFound = false;
}

void BossSight::OnStep(float) { SightRules::Step(*this); }

void BossSight::OnTriggerStay(Collider& other) {
  if (!SightRules::Stay(*this, other)) return;
  BossAI& boss = *ai;
  // Must be read before target changes: Fighting() compares target with patrolSpot, so afterwards
  // the boss would no longer look idle and the music would not start.
  bool wasIdle = !boss.Fighting();
  if (Entity* player = SightRules::Player(*this)) boss.target = player->Handle();
  if (Entity* ui = boss.UI.Get()) ui->SetActive(true);
  if (wasIdle)
    if (AudioManager* a = GetWorld().FindByType<AudioManager>()) {
      a->Stop("Theme");
      a->Play("Battle Music", 1);
    }
}

void BossSight::OnTriggerExit(Collider& other) { SightRules::Exit(*this, other); }

Routine BossSight::SearchTime() {
  co_await Seconds(SightRules::kSearchSeconds);
  SightRules::GiveUp(*this);
}

}  // namespace uc
