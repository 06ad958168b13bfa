#include "player/PlayerAttack.h"

#include "engine/LoadContext.h"
#include "engine/anim/Animator.h"
#include "menus/AudioManager.h"
#include "player/PlayerStats.h"

namespace uc {

void PlayerAttack::CheckData(LoadContext& ctx) const {
  // Every shot spawns one; a player who cannot shoot is a broken template, not a design.
  if (!arrow) ctx.FailAt("arrow", "the player needs an arrow template");
  if (startTimeBtwAttack < 0) ctx.FailAt("startTimeBtwAttack", "a cool-down cannot be negative");
  if (startTimeBtwShoot < 0) ctx.FailAt("startTimeBtwShoot", "a cool-down cannot be negative");
  if (fireDmgMaxTime < 0) ctx.FailAt("fireDmgMaxTime", "an enchantment cannot last less than nothing");
  if (poisonDmgMaxTime < 0) ctx.FailAt("poisonDmgMaxTime", "an enchantment cannot last less than nothing");
}

void PlayerAttack::OnStart() {
  audioM = GetWorld().FindByType<AudioManager>();
  stats = GetComponent<PlayerStats>();
  fireDmg = false;
  poisonDmg = false;
  fireDmgTime = fireDmgMaxTime;
  poisonDmgTime = poisonDmgMaxTime;
}

void PlayerAttack::OnFrame(float dt) {
  Enchantment(fireDmg, fireDmgTime, fireDmgMaxTime, fireWeaponFX, fireBowFX, dt);
  Enchantment(poisonDmg, poisonDmgTime, poisonDmgMaxTime, poisonWeaponFX, poisonBowFX, dt);

  // Caught in a web: the enchantments run on, but both cool-downs stand still.
  if (stats->onWeb) return;

  if (timeBtwAttack > 0)
    timeBtwAttack -= dt;
  else if (Input().GetButtonDown("Fire1"))
    Strike();

  if (timeBtwShoot > 0)
    timeBtwShoot -= dt;
  else if (Input().GetButtonDown("Fire2"))
    Shoot();
}

void PlayerAttack::Enchantment(bool& on, float& time, float maxTime, const EntityRef& weaponFX,
                               const EntityRef& bowFX, float dt) {
  if (!on) return;
  const bool running = time >= 0;
  if (running) {
    time -= dt;
  } else {
    on = false;
    time = maxTime;
  }
  // The looks are optional template data: an unenchantable weapon simply shows nothing.
  if (Entity* fx = weaponFX.Get()) fx->SetActive(running);
  if (Entity* fx = bowFX.Get()) fx->SetActive(running);
}

void PlayerAttack::Strike() {
  if (fireDmg) Play("Fire Sword", 0.8f, 1.2f);
  if (poisonDmg) Play("Poison Sword", 0.8f, 1.2f);
  Play("Sword", 0.5f, 1.4f);
  anim->SetTrigger("Attack");
  timeBtwAttack = startTimeBtwAttack;
}

void PlayerAttack::Shoot() {
  Play("Bow", 0.8f, 1.2f);
  anim->SetTrigger("Bow");
  // The arrow's art points up its own y axis; the quarter turn lays it along the facing, and
  // the hair of tilt keeps it off the exact axes.
  const Entity& from = *attackPos;
  Spawn(*arrow, from.Position(), from.Rotation() * Quat::Euler(1, 1, -90));
  timeBtwShoot = startTimeBtwShoot;
}

void PlayerAttack::PlayStep() { Play("Step", 0.3f, 1.8f); }

void PlayerAttack::Play(const char* cue, float lowPitch, float highPitch) {
  // Drawn even without a sound player, so a scene's random sequence does not hang on its audio.
  const float pitch = Rand().Range(lowPitch, highPitch);
  if (AudioManager* a = audioM.Get()) a->Play(cue, pitch);
}

}  // namespace uc
