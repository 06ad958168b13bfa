/*
 * Keeps the controller's target on the player while stay notices arrive, and leaves noticing,
 * searching and giving up to SightRules.
 */
#include "enemies/EnemySight.h"

#include "enemies/EnemyAI.h"

namespace uc {

void EnemySight::OnStart() {
  ai = GetComponentInParent<EnemyAI>();
  playerFound = false;
}

void EnemySight::OnStep(float) { SightRules::Step(*this); }

void EnemySight::OnTriggerStay(Collider& other) {
  if (!SightRules::Stay(*this, other)) return;
  // Set again on every player notice, which also restores a target that GiveUp had reset.
  if (Entity* player = SightRules::Player(*this)) ai->target = player->Handle();
}

void EnemySight::OnTriggerExit(Collider& other) { SightRules::Exit(*this, other); }

Routine EnemySight::SearchTime() {
  co_await Seconds(SightRules::kSearchSeconds);
  SightRules::GiveUp(*this);
}

}  // namespace uc
