#include "player/PlayerStats.h"

#include "engine/Physics.h"
#include "engine/anim/Animator.h"
#include "menus/AudioManager.h"
#include "menus/UpgradeLevels.h"
#include "player/Attacker.h"
#include "player/Inventory.h"
#include "player/PlatformerCharacter2D.h"
#include "player/UIManager.h"
#include "run/GameManager.h"

namespace uc {

namespace {

// The contact damage of the touching entity's controller; 0 for a body without one (a missile).
float AttackerDamage(const Entity& attacker) {
  const Attacker* a = attacker.GetComponent<Attacker>();
  return a ? a->ContactDamage() : 0.0f;
}

}  // namespace

PlayerData PlayerStats::RunRecord() const {
  PlayerData d;
  d.health = health;
  d.armor = armor;
  d.shield = shield;
  d.coins = coinAmmout;
  d.bombs = bombAmmout;
  d.weaponID = weaponID;
  d.bowID = bowID;
  d.dificulty = dificulty;
  d.level = level;
  return d;
}

void PlayerStats::TakeRunRecord(const PlayerData& d) {
  health = d.health;
  armor = d.armor;
  shield = d.shield;
  coinAmmout = d.coins;
  bombAmmout = d.bombs;
  weaponID = d.weaponID;
  bowID = d.bowID;
  dificulty = d.dificulty;
  level = d.level;
}

void PlayerStats::OnStart() {
  audioM = GetWorld().FindByType<AudioManager>();
  manager = GetWorld().FindByType<GameManager>();
  // The upgrades first: a new run starts at the maximum health they give.
  // A damaged stored level reads as the nearest real one, the same as the menu shows it.
  maxHealth = upgrades::MaxHealthAt(upgrades::StoredLevel(Settings(), "HealthLvl"));
  bonusBdamage = upgrades::DamageBonusAt(upgrades::StoredLevel(Settings(), "BowLvl"));
  bonusDamage = upgrades::DamageBonusAt(upgrades::StoredLevel(Settings(), "AttackLvl"));
  manager->LoadPlayer();

  Entity& self = GetEntity();
  anim = self.GetComponent<Animator>();
  rgbd = self.GetComponent<RigidBody2D>();
  playerMove = self.GetComponent<PlatformerCharacter2D>();
  if (Entity* s = shieldObject.Get()) shieldSprite = s->GetComponent<SpriteRenderer>();

  knockBackTime = 0.08f;
  immuneTime = maxImmuneTime;

  if (Inventory* inventory = GetComponent<Inventory>()) {
    inventory->WeaponLoad(weaponID);
    inventory->BowLoad(bowID);
  }
  if (UIManager* hud = GetWorld().FindByType<UIManager>()) {
    hud->UpdateLevel(dificulty * 2);
    hud->UpDateWUI();
    hud->UpDateBUI();
  }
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
  if (Input().GetKeyDown("C")) coinAmmout += 100;

  if (immuneTime > 0) immuneTime -= dt;

  rgbd->freezeRotation = true;
  rgbd->freezeX = onWeb;

  if (health > maxHealth) health = maxHealth;
  if (armor > 200)
    armor = 200;
  else if (armor < 0)
    armor = 0;

  if (health <= 0) {
    manager->ResetSave();
    manager->PlayerDead();
    GetEntity().SetActive(false);
  }

  UpdateLooks();

  if (onFire) {
    if (fireTime >= 0) {
      health -= 5 * dt;
      fireTime -= dt;
      fireFX->SetActive(true);
    } else {
      fireTime = 3;
      onFire = false;
      fireFX->SetActive(false);
    }
  }

  if (isPoisoned) {
    if (poisonTime >= 0) {
      health -= 2 * dt;
      poisonTime -= dt;
      poisonFX->SetActive(true);
    } else {
      poisonFX->SetActive(false);
      poisonTime = 3;
      isPoisoned = false;
    }
  }

  if (knockBack) {
    if (knockBackTime <= 0) {
      knockBack = false;
      knockBackTime = 0.08f;
    } else {
      // Away from the boss; standing exactly at its x counts as being on its right.
      const float side = knockDirection <= GetEntity().Position().x ? 1.0f : -1.0f;
      rgbd->SetVelocity({side * knockbackStrgX * dt, knockbackStrgY * dt});
      knockBackTime -= dt;
    }
  }
}

void PlayerStats::UpdateLooks() {
  if (armor == 0)
    anim->SetAnimationSet(noArmor);
  else if (armor > 0 && armor <= 100)
    anim->SetAnimationSet(ironArmor);
  else if (armor > 100 && armor <= 200)
    anim->SetAnimationSet(goldArmor);

  if (shield == 0) {
    shieldObject->SetActive(false);
  } else if (shield > 0) {
    shieldObject->SetActive(true);
    shieldSprite->sprite = shield <= 100 ? ironShield : goldShield;
  }
}

void PlayerStats::OnTriggerEnter(Collider& other) {
  Entity& o = other.GetEntity();
  if (o.CompareTag("Bounce")) {
    rgbd->SetVelocity({0, 0});
    rgbd->AddForce({0, 800});
  }
  if (o.CompareTag("Web")) onWeb = true;
  if (o.CompareTag("Poison")) isPoisoned = true;
  if (o.CompareTag("Fire")) onFire = true;
  // Right after a blow the player is spared for a moment (the sprite flashes meanwhile): a
  // slime that lands twice, or two enemies that touch in the same step, take one blow, not a
  // burst. Hazards above still take hold.
  if (immuneTime > 0) return;
  if (o.CompareTag("Boss")) {
    Blow(AttackerDamage(o));
    knockDirection = o.Position().x;
    if (playerMove->m_Grounded && shield <= 0) knockBack = true;
  }
  if (o.CompareTag("Enemy")) Blow(AttackerDamage(o));
}

void PlayerStats::Blow(float attackerDamage) {
  if (armor > 0) {
    // The armour takes the whole blow; any overshoot below 0 is cut back at the next step.
    armor -= damageTaken;
  } else {
    health -= damageTaken + attackerDamage;
  }
  immuneTime = maxImmuneTime;
  // Feedback after the damage, so a scene without a sound player still takes the blow.
  anim->SetTrigger("Hurt");
  audioM->Play("Hurt", Rand().Range(0.9f, 1.2f));
}

}  // namespace uc
