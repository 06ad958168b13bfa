/*
 * Runs a boss from idle through fight to death, leaving path following, burning, poison and weapon
 * hits to EnemyRules, which works on this object's own fields. OnFrame updates the bar and handles
 * death, while OnStep times the strikes and then moves the body. The boss is idle as long as
 * target equals patrolSpot; being hit or seeing the player changes target and so opens the fight.
 * Damage only lowers health, and the next OnFrame notices that it has run out. Strikes run as
 * routines that freeze the body and later release it.
 */
#include "enemies/BossAI.h"

#include <algorithm>

#include "enemies/BossSight.h"
#include "engine/DataError.h"
#include "engine/anim/Animator.h"
#include "loot/DisplayItem.h"
#include "loot/Randomizer.h"
#include "menus/AudioManager.h"
#include "menus/CueList.h"
#include "run/Exit.h"

namespace uc {

// Stops at the first rule that fails, so a template with several faults reports them one at a
// time.
void BossAI::CheckTemplate(const std::string& file) const {
  const Entity& self = GetEntity();
  const std::string at = self.Path();
  auto need = [&](bool ok, const char* field, const std::string& what) {
    if (!ok) throw DataError(file, at, field, "a boss " + what);
  };
  EnemyRules::CheckBody(*this, file, "a boss", "its body, rounded so it slides over the seams between tiles");
  need(self.GetComponentInChildren<BossSight>(true), "BossSight",
       "needs a sight child (BossSight with a trigger collider)");
  need(attackColl.Get() != nullptr, "BossAI.attackColl", "needs its attack area (an entity of its own tree)");
  need(exit && exit->Root().GetComponent<Exit>(), "BossAI.exit",
       "needs the stage exit template it leaves at its death (a template with an Exit)");
  EnemyRules::CheckCues(*this, file, "BossAI");
  EnemyRules::CheckConsumableDrop(*this, file, "BossAI");
}

void BossAI::OnCreate() {
  playS = false;
  Entity& self = GetEntity();
  if (Entity* g = self.Find("GroundCheck")) m_GroundCheck = g->Handle();
  // Equal handles mean idle to Fighting(), so both start as the boss itself.
  target = self.Handle();
  patrolSpot = self.Handle();
  coll = self.GetComponent<CapsuleCollider2D>();
}

void BossAI::OnStart() {
  audioM = GetWorld().FindByType<AudioManager>();
  randomizer = GetWorld().FindByType<Randomizer>();
  anim = GetComponentInChildren<Animator>();
  pathRequester = GetComponent<PathRequester>();
  rb = GetComponent<RigidBody2D>();
  // The method is named by a string here and in `operations`; a rename has to change both.
  InvokeRepeating("UpdatePath", 0, 0.5f);
  if (Animator* a = anim.Get()) a->SetBool("Die", false);
  knockBackTime = 0.1f;
  // The starting health becomes the bar's full mark, so later changes to health show as a fraction
  // of it.
  if (ProgressBar* bar = healthSlider.Get()) bar->maximum = health;
  if (Entity* ui = UI.Get()) ui->SetActive(false);
  if (Entity* strike = attackColl.Get()) strike->SetActive(false);
}

void BossAI::UpdatePath() { EnemyRules::RequestPath(*this); }

void BossAI::OnPathComplete(const PathResult& p) { EnemyRules::TakePath(*this, p); }

void BossAI::OnFrame(float dt) {
  if (ProgressBar* bar = healthSlider.Get()) bar->current = health;
  // Runs again on each frame until the delayed destroy removes the boss, so one-time steps in
  // Dying need their own guard.
  if (health <= 0) Dying();
  EnemyRules::RunEffects(*this, dt);
  EnemyRules::Rest(*this, dt);
}

void BossAI::Dying() {
  bool firstFrame = !playS;
  if (firstFrame) {
    playS = true;
    if (AudioManager* a = audioM.Get()) a->Play(dieSound, 1);
  }
  // Repeated on every dying frame because RunEffects is still called after Dying.
  for (EntityRef* e : {&fireFX, &poisonFX, &UI})
    if (Entity* fx = e->Get()) fx->SetActive(false);
  if (firstFrame) {
    if (AudioManager* a = audioM.Get()) {
      a->Play("Theme", 1);
      a->Stop("Battle Music");
    }
    // Scheduled once, with 1.5 s left for the death animation to play.
    Destroy(GetEntity(), 1.5f);
  }
  if (Animator* a = anim.Get()) a->SetBool("Die", true);
  if (CapsuleCollider2D* c = coll.Get()) c->SetEnabled(false);
  if (RigidBody2D* body = rb.Get()) {
    // With the collider off nothing carries the body, so it has to be frozen in place.
    body->freezeX = body->freezeY = body->freezeRotation = true;
    body->SetVelocity({0, 0});
  }
  // The count rises on every dying frame, which limits the passes: with maxDrop 0 the first frame
  // drops and makes it 1, and the next finds 1 > 0 and skips. A maxDrop of 1 gives two passes.
  if (!(hasDroped > maxDrop)) DropPass();
  hasDroped += 1;
}

void BossAI::DropPass() {
  Entity& self = GetEntity();
  // The exit and the item come before the loot, so they appear even when there is no Randomizer
  // and the method returns early.
  if (exit) {
    Vec3 at = exitPos ? exitPos->Position() : self.Position();
    Spawn(*exit, at, Quat::Identity());
  }
  if (Entity* e = item.Get()) e->SetActive(true);
  Randomizer* loot = randomizer.Get();
  if (!loot) return;
  loot->CalculateLootC(100);
  if (loot->resultConsu && displayC) {
    consumable = loot->resultConsu;
    // Written to the template itself before spawning, so that the new copy starts with this
    // consumable.
    displayC->Root().GetComponent<DisplayItem>()->consumable = consumable;
    Vec3 up = self.Rotation().Rotate({0, 1, 0});
    Spawn(*displayC, self.Position() + up, Quat::Identity());
  }
  loot->CalculateLootG(100);
  if (loot->resultGold) {
    coinD = loot->resultGold;
    Spawn(*coinD, self.Position(), Quat::Identity());
  }
}

void BossAI::OnStep(float dt) {
  if (health <= 0) return;
  EnemyRules::FindPlayerAttack(*this);
  // The strike comes round while the boss fights, also once it has caught up with the player
  // and has no more path to follow: a boss standing over the player must not stop striking.
  if (timeBtwAttack > 0) timeBtwAttack -= dt;
  // A walker must be on the ground to strike; a flier may strike anywhere.
  if ((m_Grounded || fly) && Fighting() && timeBtwAttack <= 0 && InStrikeRange()) {
    StartRoutine("Shoot");
    // Holds the boss still through the wind-up; Shoot releases it.
    rb->freezeX = rb->freezeY = rb->freezeRotation = true;
  }
  // Placed after the strike code so that a hold stops movement but not attacks.
  if (holdTime > 0) {
    holdTime -= dt;
    // A blow still throws it back: only its own drift is stopped.
    Vec2 v = rb->Velocity();
    // A walker keeps its vertical speed, so it goes on falling during a hold.
    if (!knockBack) rb->SetVelocity({holdDrift.x, fly ? holdDrift.y : v.y});
    if (anim) anim->SetFloat("Speed", 0);
    return;
  }
  if (path.empty()) return;
  if (currentWaypoint >= static_cast<int>(path.size())) {
    reachedEndOfPath = true;
    return;
  }
  reachedEndOfPath = false;
  EnemyRules::ForceAndJump(*this, dt);
  EnemyRules::PushAdvanceFace(*this, dt);
}

void BossAI::Hold(float seconds, Vec2 drift) {
  // A shorter hold cannot cut a longer one: with 1 s left, a call for 0.4 s leaves 1 s. The drift
  // is replaced either way.
  holdTime = std::max(holdTime, seconds);
  holdDrift = drift;
}

bool BossAI::InStrikeRange() const {
  if (strikeRange <= 0) return true;
  // A target that is gone counts as out of range, but only when a range is set.
  const Entity* t = target.Get();
  return t && Vec2::Distance(t->Position().xy(), GetEntity().Position().xy()) <= strikeRange;
}

Routine BossAI::Shoot() {
  if (Animator* a = anim.Get()) a->SetTrigger("Shoot");
  // The pause counts from the start of the wind-up. Even a pause of 1 s outlasts the 0.5 s wind-up
  // and 0.3 s live time, so the area is off before the next strike.
  timeBtwAttack = static_cast<float>(Rand().Range(1, 3));
  co_await Seconds(0.5f);
  if (Entity* strike = attackColl.Get()) strike->SetActive(true);
  StartRoutine("TurnOff");
  // A boss that died during the wind-up stays frozen: its body collider is off, and set free it
  // would drop through the floor while its death plays.
  if (health > 0) {
    rb->freezeX = rb->freezeY = false;
    rb->freezeRotation = true;
  }
}

Routine BossAI::TurnOff() {
  co_await Seconds(0.3f);
  if (Entity* strike = attackColl.Get()) strike->SetActive(false);
}

void BossAI::Flip() {
  facingRight = !facingRight;
  Entity& self = GetEntity();
  // Turns the whole entity, so its children, the attack area among them, change sides with it.
  // facingRight must change together with the rotation.
  self.SetRotation(self.Rotation() * Quat::Euler(0, 180, 0));
}

void BossAI::OnTriggerEnter(Collider& other) { EnemyRules::WeaponHit(*this, other); }

void BossAI::StartBattle() {
  if (AudioManager* a = audioM.Get()) {
    a->Play("Battle Music", 1);
    a->Stop("Theme");
  }
  if (Entity* ui = UI.Get()) ui->SetActive(true);
}

void BossAI::TakeDamage(float d) {
  if (health <= 0) return;
  if (Animator* a = anim.Get()) a->SetTrigger("Hurt");
  if (AudioManager* a = audioM.Get()) a->Play(hurtSound, 1);
  knockBack = true;
  // May go below zero: 5 health and a blow of 8 leave -3. Further blows are then ignored by the
  // check at the top.
  health -= d;
  if (!Fighting()) {
    if (Entity* player = GetWorld().FindWithTag("Player")) target = player->Handle();
    StartBattle();
  }
  EnemyRules::LogHealth(GetEntity(), health);
}

void BossAI::ElementalDamage(const std::string& type, float eDamage) {
  // A matching resistance blocks everything: the damage, the lasting effect and the knockback.
  if (health <= 0 || type == resistance) return;
  health -= eDamage;
  SetElementalEffect(type);
  if (Animator* a = anim.Get()) a->SetTrigger("Hurt");
  knockBack = true;
  EnemyRules::TurnOnPlayer(*this);
}

void BossAI::SetElementalEffect(const std::string& eType) { EnemyRules::SetElementalEffect(*this, eType); }

}  // namespace uc
