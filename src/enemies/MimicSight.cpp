/*
 * Holds a mimic asleep with its bar hidden until the first player notice, then leaves the chase to
 * the same SightRules calls an ordinary enemy uses.
 */
#include "enemies/MimicSight.h"

#include "enemies/EnemyAI.h"
#include "engine/anim/Animator.h"

namespace uc {

void MimicSight::OnStart() {
  ai = GetComponentInParent<EnemyAI>();
  ai->isSleep = true;
  playerFound = false;
  seenPlayer = false;
}

void MimicSight::OnFrame(float) {
  if (Animator* a = anim.Get()) a->SetBool("Hidden", !seenPlayer);
  // A chest with a health bar over it would give the mimic away.
  if (!seenPlayer)
    if (Entity* ui = ai->UI.Get()) ui->SetActive(false);
}

void MimicSight::OnStep(float) { SightRules::Step(*this); }

void MimicSight::OnTriggerStay(Collider& other) {
  if (!SightRules::Stay(*this, other)) return;
  // Read before seenPlayer is set below, so that only the first notice counts as waking and later
  // ones leave the bar alone.
  bool waking = !seenPlayer;
  ai->isSleep = false;
  if (Entity* player = SightRules::Player(*this)) ai->target = player->Handle();
  seenPlayer = true;
  // A mimic already at zero health when first noticed gets no bar.
  if (waking && ai->health > 0)
    if (Entity* ui = ai->UI.Get()) ui->SetActive(true);
}

void MimicSight::OnTriggerExit(Collider& other) { SightRules::Exit(*this, other); }

Routine MimicSight::SearchTime() {
  co_await Seconds(SightRules::kSearchSeconds);
  SightRules::GiveUp(*this);
}

}  // namespace uc
