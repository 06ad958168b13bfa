#pragma once
// The player's two attack buttons: melee strikes and bow shots with their cool-downs, and the
// timed fire and poison enchantments a pickup can grant. The strike itself deals nothing: it
// starts the "Attack" animation, which sweeps the weapon's "Weapon" hit area through the air,
// and every target the area enters applies the figures published here to itself.
#include "engine/Behaviour.h"

namespace uc {

class Animator;
class AudioManager;
class PlayerStats;

class PlayerAttack : public Behaviour {
 public:
  float timeBtwAttack = 0;
  float startTimeBtwAttack = 0;
  float timeBtwShoot = 0;
  float startTimeBtwShoot = 0;
  /// Where arrows leave from; a child of the player, so it turns with the facing.
  EntityRef attackPos;
  TemplateRef arrow;
  LayerMask whatIsEnemies;
  bool fireDmg = false;
  float fireDmgTime = 0;
  float fireDmgMaxTime = 0;
  bool poisonDmg = false;
  float poisonDmgTime = 0;
  float poisonDmgMaxTime = 0;
  EntityRef fireWeaponFX;
  EntityRef poisonWeaponFX;
  EntityRef fireBowFX;
  EntityRef poisonBowFX;

 private:
  Ref<PlayerStats> stats;
  Ref<AudioManager> audioM;

 public:
  /// One melee hit, in health points (the weapon's damage plus the upgrade bonus).
  float damage = 0;
  /// Added once per active enchantment to a melee hit.
  float eDamage = 0;
  /// One arrow, in health points.
  float bowDamage = 0;
  Ref<Animator> anim;

  /// Footfall event of the run animation.
  void PlayStep();

  void OnStart() override;
  void OnFrame(float dt) override;
  void CheckData(LoadContext& ctx) const override;

 private:
  void Enchantment(bool& on, float& time, float maxTime, const EntityRef& weaponFX, const EntityRef& bowFX,
                   float dt);
  void Strike();
  void Shoot();
  void Play(const char* cue, float lowPitch, float highPitch);

 public:
  static constexpr auto fields = std::tuple{Field("timeBtwAttack", &PlayerAttack::timeBtwAttack),
                                            Field("startTimeBtwAttack", &PlayerAttack::startTimeBtwAttack),
                                            Field("timeBtwShoot", &PlayerAttack::timeBtwShoot),
                                            Field("startTimeBtwShoot", &PlayerAttack::startTimeBtwShoot),
                                            Field("attackPos", &PlayerAttack::attackPos),
                                            Field("arrow", &PlayerAttack::arrow),
                                            Field("whatIsEnemies", &PlayerAttack::whatIsEnemies),
                                            Field("fireDmg", &PlayerAttack::fireDmg),
                                            Field("fireDmgTime", &PlayerAttack::fireDmgTime),
                                            Field("fireDmgMaxTime", &PlayerAttack::fireDmgMaxTime),
                                            Field("poisonDmg", &PlayerAttack::poisonDmg),
                                            Field("poisonDmgTime", &PlayerAttack::poisonDmgTime),
                                            Field("poisonDmgMaxTime", &PlayerAttack::poisonDmgMaxTime),
                                            Field("fireWeaponFX", &PlayerAttack::fireWeaponFX),
                                            Field("poisonWeaponFX", &PlayerAttack::poisonWeaponFX),
                                            Field("fireBowFX", &PlayerAttack::fireBowFX),
                                            Field("poisonBowFX", &PlayerAttack::poisonBowFX),
                                            Field("stats", &PlayerAttack::stats),
                                            Field("audioM", &PlayerAttack::audioM),
                                            Field("damage", &PlayerAttack::damage),
                                            Field("eDamage", &PlayerAttack::eDamage),
                                            Field("bowDamage", &PlayerAttack::bowDamage),
                                            Field("anim", &PlayerAttack::anim)};
  static constexpr auto operations = std::tuple{Op("PlayStep", &PlayerAttack::PlayStep)};
};

}  // namespace uc
