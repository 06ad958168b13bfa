/*
 * Drives an enemy from path to push and from blow to death. UpdatePath asks for a path,
 * OnPathComplete stores it, and OnStep follows it with forces, jumps and shots. Blows only lower
 * health and set stun and knock-back; OnFrame then plays these out and starts the death once
 * health is gone. The work shared with bosses sits in EnemyRules, which reads and writes this
 * class's fields directly.
 */
#include "enemies/EnemyAI.h"

#include "enemies/Bullet.h"
#include "enemies/EnemySight.h"
#include "enemies/MimicSight.h"
#include "engine/DataError.h"
#include "engine/Physics.h"
#include "engine/anim/Animator.h"
#include "loot/DisplayItem.h"
#include "loot/Randomizer.h"
#include "menus/AudioManager.h"
#include "menus/CueList.h"
#include "run/GameManager.h"

namespace uc {

void EnemyAI::CheckTemplate(const std::string& file) const {
  const Entity& self = GetEntity();
  EnemyRules::CheckBody(*this, file, "an enemy", "its body");
  if (!self.GetComponentInChildren<EnemySight>(true) && !self.GetComponentInChildren<MimicSight>(true))
    throw DataError(file, self.Path(), "EnemySight",
                    "an enemy needs a sight child (EnemySight or MimicSight with a trigger collider)");
  EnemyRules::CheckCues(*this, file, "EnemyAI");
  // The missile is checked only for a shooter; other enemies may leave it empty.
  if (shootProj)
    EnemyRules::CheckMissile(*this, proj, file, "EnemyAI.proj",
                             "a shooting enemy needs a missile template (a Bullet) to spit");
  EnemyRules::CheckConsumableDrop(*this, file, "EnemyAI");
}

void EnemyAI::OnCreate() {
  playS = false;
  Entity& self = GetEntity();
  if (Entity* g = self.Find("GroundCheck")) m_GroundCheck = g->Handle();
  // Target equal to patrolSpot is the mark of an idle enemy: OnStep will not shoot then, and
  // TurnOnPlayer changes the target only in that state.
  target = self.Handle();
  patrolSpot = self.Handle();
  coll = self.GetComponent<CapsuleCollider2D>();
  healthSlider = self.GetComponentInChildren<ProgressBar>(true);
  if (Entity* ui = self.Find("UI")) UI = ui->Handle();
}

void EnemyAI::OnStart() {
  audioM = GetWorld().FindByType<AudioManager>();
  randomizer = GetWorld().FindByType<Randomizer>();
  manager = GetWorld().FindByType<GameManager>();
  isStunned = false;
  // A full stunTime means that no stun is running; Hurt tests for exactly this value.
  stunTime = stunDuration;
  anim = GetComponentInChildren<Animator>();
  pathRequester = GetComponent<PathRequester>();
  rb = GetComponent<RigidBody2D>();
  // The method is found by its name in the operations table, so a rename must change both. It
  // needs pathRequester and rb, which are fetched above.
  InvokeRepeating("UpdatePath", 0, 0.5f);
  if (Animator* a = anim.Get()) a->SetBool("Die", false);
  knockBackTime = 0.1f;
  if (ProgressBar* bar = healthSlider.Get()) bar->maximum = health;
  if (Entity* ui = UI.Get()) ui->SetActive(true);
}

// While the load screen is up the player can neither see nor move: nobody hunts yet.
bool EnemyAI::StageLoading() const {
  const GameManager* m = manager.Get();
  const Entity* screen = m ? m->loadScreen.Get() : nullptr;
  return screen && screen->ActiveSelf();
}

void EnemyAI::UpdatePath() {
  if (isStunned || StageLoading()) return;
  EnemyRules::RequestPath(*this);
}

void EnemyAI::OnPathComplete(const PathResult& p) {
  // An answer to a request made before the stun is dropped, and the old path stays in use.
  if (isStunned) return;
  EnemyRules::TakePath(*this, p);
}

void EnemyAI::OnFrame(float dt) {
  if (ProgressBar* bar = healthSlider.Get()) bar->current = health;
  // A sleeper's bar still follows its health, but its stun, burning and death wait until it wakes.
  if (isSleep) return;
  if (health <= 0) Die();
  if (isStunned) stunTime -= dt;
  // Refilling the timer rearms Hurt: a stun of 1.5 seconds runs down to 0, then stunTime is 1.5
  // again and the next blow can stun.
  if (stunTime <= 0) {
    isStunned = false;
    stunTime = stunDuration;
  }
  EnemyRules::RunEffects(*this, dt);
  EnemyRules::Rest(*this, dt);
}

// Runs again every frame until the delayed destruction, so the sound, the destruction and the loot
// each sit behind a flag that lets them happen once.
void EnemyAI::Die() {
  if (!playS) {
    playS = true;
    Destroy(GetEntity(), 1.5f);
    if (AudioManager* a = audioM.Get()) a->Play(dieSound, 1);
  }
  for (EntityRef* e : {&fireFX, &poisonFX, &UI})
    if (Entity* fx = e->Get()) fx->SetActive(false);
  if (Animator* a = anim.Get()) a->SetBool("Die", true);
  if (CapsuleCollider2D* c = coll.Get()) c->SetEnabled(false);
  if (RigidBody2D* body = rb.Get()) {
    body->freezeX = body->freezeY = body->freezeRotation = true;
    body->SetVelocity({0, 0});
  }
  if (!hasDroped) {
    hasDroped = true;
    DropLoot();
  }
}

void EnemyAI::DropLoot() {
  Randomizer& loot = *randomizer;
  Entity& self = GetEntity();
  loot.CalculateLootC(20);
  // The result is read straight after its own roll. It goes onto the spawned pedestal, which would
  // otherwise not show what was rolled.
  if (loot.resultConsu && displayC) {
    consumable = loot.resultConsu;
    Vec3 up = self.Rotation().Rotate({0, 1, 0});
    Entity* pedestal = Spawn(*displayC, self.Position() + up, Quat::Identity());
    if (DisplayItem* shown = pedestal ? pedestal->GetComponent<DisplayItem>() : nullptr)
      shown->consumable = consumable;
  }
  loot.CalculateLootG(60);
  if (loot.resultGold) {
    coinD = loot.resultGold;
    Spawn(*coinD, self.Position(), Quat::Identity());
  }
}

void EnemyAI::OnStep(float dt) {
  if (isSleep || health <= 0 || StageLoading()) return;
  EnemyRules::FindPlayerAttack(*this);
  if (isStunned) return;
  if (path.empty()) return;
  // The index may equal the path's size once the last waypoint is passed. ForceAndJump and
  // PushAdvanceFace index the path without a check, so this must come before them.
  if (currentWaypoint >= static_cast<int>(path.size())) {
    reachedEndOfPath = true;
    return;
  }
  reachedEndOfPath = false;
  if (timeBtwShoot > 0) timeBtwShoot -= dt;
  EnemyRules::ForceAndJump(*this, dt);
  // A walker must stand on the ground to shoot, while a flier may shoot anywhere. The timer above
  // runs only while a path is being followed.
  if ((m_Grounded || fly) && shootProj && !(target == patrolSpot) && timeBtwShoot <= 0) {
    StartRoutine("Shoot");
    // Holds the body still for the wind-up; Shoot releases it afterwards.
    rb->freezeX = rb->freezeY = rb->freezeRotation = true;
  }
  EnemyRules::PushAdvanceFace(*this, dt);
}

Routine EnemyAI::Shoot() {
  if (Animator* a = anim.Get()) a->SetTrigger("Shoot");
  if (AudioManager* a = GetWorld().FindByType<AudioManager>()) a->Play("Spit", 1);
  // Set before the wait, so that OnStep does not start another shot during the half second.
  timeBtwShoot = static_cast<float>(Rand().Range(5, 11));
  co_await Seconds(0.5f);
  if (proj && shootPos) {
    Entity& muzzle = *shootPos;
    // Bullet takes its direction from this rotation, so the muzzle's parent decides the side, not
    // the muzzle's own tilt.
    Quat facing = muzzle.Parent() ? muzzle.Parent()->Rotation() : muzzle.Rotation();
    Spawn(*proj, muzzle.Position(), facing);
  }
  // A body that died during the wind-up stays frozen: its collider is off, and set free it
  // would fall through the floor while its death plays.
  if (health > 0) {
    rb->freezeX = rb->freezeY = false;
    rb->freezeRotation = true;
  }
}

void EnemyAI::Flip() { EnemyRules::Flip(*this); }

void EnemyAI::OnTriggerEnter(Collider& other) { EnemyRules::WeaponHit(*this, other); }

void EnemyAI::Hurt() {
  // A blow during a stun does not lengthen it: with 1.0 of 1.5 seconds left the values differ and
  // the timer just runs on.
  if (stunTime == stunDuration) isStunned = true;
  if (Animator* a = anim.Get()) a->SetTrigger("Hurt");
  knockBack = true;
}

void EnemyAI::TakeDamage(float d) {
  if (health <= 0) return;
  if (AudioManager* a = audioM.Get()) a->Play(hurtSound, 1);
  Hurt();
  // Health may drop below zero here; OnFrame deals with the death.
  health -= d;
  EnemyRules::TurnOnPlayer(*this);
  EnemyRules::LogHealth(GetEntity(), health);
}

void EnemyAI::ElementalDamage(const std::string& type, float eDamage) {
  // WeaponHit lands the plain blow first, so a body with 10 health hit for 12 is at -2 and ignores
  // the elemental blow that follows. A resisted element neither hurts nor stuns.
  if (health <= 0 || type == resistance) return;
  health -= eDamage;
  SetElementalEffect(type);
  Hurt();
  EnemyRules::TurnOnPlayer(*this);
}

void EnemyAI::SetElementalEffect(const std::string& eType) { EnemyRules::SetElementalEffect(*this, eType); }

}  // namespace uc
