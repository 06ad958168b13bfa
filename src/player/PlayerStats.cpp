#include "player/PlayerStats.h"

#include "engine/Physics.h"
#include "player/PlatformerCharacter2D.h"

namespace uc {

namespace {

// Upgrade levels 0..5 by exact value; anything else keeps the template's figure.
bool UpgradeValue(float level, float base, float perLevel, float& out) {
  for (int i = 0; i <= 5; ++i) {
    if (level == static_cast<float>(i)) {
      out = base + perLevel * i;
      return true;
    }
  }
  return false;
}

}  // namespace

void PlayerStats::OnStart() {
  Entity& self = GetEntity();
  rgbd = self.GetComponent<RigidBody2D>();
  playerMove = self.GetComponent<PlatformerCharacter2D>();
  if (Entity* s = shieldObject.Get()) shieldSprite = s->GetComponent<SpriteRenderer>();
  knockBackTime = 0.08f;
  immuneTime = maxImmuneTime;
  UpgradeValue(Settings().Get("HealthLvl"), 100, 20, maxHealth);
  UpgradeValue(Settings().Get("BowLvl"), 0, 2, bonusBdamage);
  UpgradeValue(Settings().Get("AttackLvl"), 0, 2, bonusDamage);
}

void PlayerStats::OnFrame(float dt) {
  if (timeBtwBounce > 0) {
    timeBtwBounce -= dt;
  } else if (activeBounce) {
    SpawnBounce();
    timeBtwBounce = starttimeBtwBounce;
  }
}

void PlayerStats::ActivateBounce() {
  if (timeBtwBounce <= 0) activeBounce = true;
}

void PlayerStats::SpawnBounce() {
  activeBounce = false;
  Spawn(*bounce, GetEntity().Position());
}

void PlayerStats::SpawnBomb() {
  if (bombAmmout <= 0) return;
  Spawn(*bomb, GetEntity().Position());
  bombAmmout -= 1;
}

void PlayerStats::OnStep(float dt) {
}

void PlayerStats::OnTriggerEnter(Collider& other) {
}

void PlayerStats::Blow(float attackerDamage) {
}

}  // namespace uc
