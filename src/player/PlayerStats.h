/*
 * Keeps a run's figures and turns touches, timers and hazards into changes to them. Starting up
 * reads the stored upgrades, has the game manager load the run, then passes the equipment
 * identifiers to the inventory and refreshes the HUD. A physics step caps the figures, checks for
 * death and picks the looks before burning and poison take their health, so a fatal burn is
 * noticed one step later. Trigger contacts set hazard flags or land a blow, while the frame update
 * handles the bounce pad.
 */
#pragma once
#include "engine/Behaviour.h"
#include "engine/SpriteRenderer.h"
#include "engine/anim/AnimatorController.h"
#include "run/RunCarrier.h"

namespace uc {

class Animator;
class AudioManager;
class GameManager;
class PlatformerCharacter2D;
class RigidBody2D;

/// Everything the player has and is during a run: health, armour, shield, effects, bombs,
/// coins, equipment identifiers, upgrade bonuses and the run's difficulty and stage counter.
class PlayerStats : public Behaviour, public RunCarrier {
 public:
  // OnStart sends the HUD twice this as its level number: 1.5 goes out as 3.
  float dificulty = 0;
  int level = 0;
  float bonusDamage = 0;
  float bonusBdamage = 0;
  float health = 100;
  // OnStart replaces this with the figure for the stored "HealthLvl" before it loads the run,
  // because NewRunHealth hands it out.
  float maxHealth = 100;
  // Counts down in OnStep; above 0, boss and enemy contacts do nothing. OnStart fills it too, so
  // the player begins with a short immunity.
  float immuneTime = 0;
  float maxImmuneTime = 0.3f;
  // With this at 10, a blow on armour 5 leaves -5, which the next step makes 0, and health is
  // untouched. With no armour, an attacker of 15 costs 10 + 15 = 25 health.
  float damageTaken = 10;
  float knockbackStrgX = 0;
  float knockbackStrgY = 0;

 private:
  // Holds the boss's x at the moment of the blow, not a sign. Boss at 4 and player at 6 gives a
  // push to the right.
  float knockDirection = 0;

 public:
  float armor = 0;
  // Up to 100 shows the iron sprite, above that the gold one. Any shield above 0 also stops a
  // boss's blow from starting a knockback.
  float shield = 0;
  bool onFire = false;
  EntityRef fireFX;
  // Seconds of burning left, at 5 health a second, so a full 3 costs about 15. Touching fire again
  // meanwhile adds no time, since contact only sets the flag.
  float fireTime = 3;
  bool isPoisoned = false;
  EntityRef poisonFX;
  float poisonTime = 3;
  // Freezes horizontal movement and halts PlayerAttack's cool-downs and buttons. This class only
  // sets it, so release has to come from outside.
  bool onWeb = false;
  bool knockBack = false;
  float knockBackTime = 0.08f;
  int bombAmmout = 5;
  int coinAmmout = 0;
  float weaponID = 1;
  float bowID = 1;
  AnimSetRef ironArmor;
  AnimSetRef goldArmor;
  AnimSetRef noArmor;
  TemplateRef bomb;
  TemplateRef bounce;
  // A request left by ActivateBounce; the next OnFrame spawns the pad, clears it and starts the
  // cool-down.
  bool activeBounce = false;
  float starttimeBtwBounce = 0;
  float timeBtwBounce = 0;
  EntityRef shieldObject;
  SpriteRef ironShield;
  SpriteRef goldShield;

 private:
  Ref<SpriteRenderer> shieldSprite;
  Ref<PlatformerCharacter2D> playerMove;
  Ref<AudioManager> audioM;
  Ref<Animator> anim;
  Ref<RigidBody2D> rgbd;
  Ref<GameManager> manager;

 public:
  /// The one mapping between these figures and the save record, both ways.
  PlayerData RunRecord() const override;
  // Copies values unchecked; OnStep caps health and armour later. A figure added to the record
  // must be added in both directions.
  void TakeRunRecord(const PlayerData& record) override;
  float NewRunHealth() const override { return maxHealth; }

  /// HUD bomb control: places a bomb if one is carried.
  void SpawnBomb();
  /// HUD bounce control: requests a pad once the cool-down has run out.
  void ActivateBounce();

  void OnStart() override;
  void OnFrame(float dt) override;
  void OnStep(float dt) override;
  // Hazard tags are handled before the immunity test, enemy and boss tags after it.
  void OnTriggerEnter(Collider& other) override;

 private:
  void SpawnBounce();
  void Blow(float attackerDamage);
  void UpdateLooks();

 public:
  static constexpr auto fields = std::tuple{Field("dificulty", &PlayerStats::dificulty),
                                            Field("level", &PlayerStats::level),
                                            Field("bonusDamage", &PlayerStats::bonusDamage),
                                            Field("bonusBdamage", &PlayerStats::bonusBdamage),
                                            Field("health", &PlayerStats::health),
                                            Field("maxHealth", &PlayerStats::maxHealth),
                                            Field("immuneTime", &PlayerStats::immuneTime),
                                            Field("maxImmuneTime", &PlayerStats::maxImmuneTime),
                                            Field("damageTaken", &PlayerStats::damageTaken),
                                            Field("knockbackStrgX", &PlayerStats::knockbackStrgX),
                                            Field("knockbackStrgY", &PlayerStats::knockbackStrgY),
                                            Field("knockDirection", &PlayerStats::knockDirection),
                                            Field("armor", &PlayerStats::armor),
                                            Field("shield", &PlayerStats::shield),
                                            Field("onFire", &PlayerStats::onFire),
                                            Field("fireFX", &PlayerStats::fireFX),
                                            Field("fireTime", &PlayerStats::fireTime),
                                            Field("isPoisoned", &PlayerStats::isPoisoned),
                                            Field("poisonFX", &PlayerStats::poisonFX),
                                            Field("poisonTime", &PlayerStats::poisonTime),
                                            Field("onWeb", &PlayerStats::onWeb),
                                            Field("knockBack", &PlayerStats::knockBack),
                                            Field("knockBackTime", &PlayerStats::knockBackTime),
                                            Field("bombAmmout", &PlayerStats::bombAmmout),
                                            Field("coinAmmout", &PlayerStats::coinAmmout),
                                            Field("weaponID", &PlayerStats::weaponID),
                                            Field("bowID", &PlayerStats::bowID),
                                            Field("ironArmor", &PlayerStats::ironArmor),
                                            Field("goldArmor", &PlayerStats::goldArmor),
                                            Field("noArmor", &PlayerStats::noArmor),
                                            Field("bomb", &PlayerStats::bomb),
                                            Field("bounce", &PlayerStats::bounce),
                                            Field("activeBounce", &PlayerStats::activeBounce),
                                            Field("starttimeBtwBounce", &PlayerStats::starttimeBtwBounce),
                                            Field("timeBtwBounce", &PlayerStats::timeBtwBounce),
                                            Field("shieldObject", &PlayerStats::shieldObject),
                                            Field("ironShield", &PlayerStats::ironShield),
                                            Field("goldShield", &PlayerStats::goldShield),
                                            Field("shieldSprite", &PlayerStats::shieldSprite),
                                            Field("playerMove", &PlayerStats::playerMove),
                                            Field("audioM", &PlayerStats::audioM),
                                            Field("anim", &PlayerStats::anim),
                                            Field("rgbd", &PlayerStats::rgbd),
                                            Field("manager", &PlayerStats::manager)};
  static constexpr auto operations = std::tuple{Op("SpawnBomb", &PlayerStats::SpawnBomb),
                                                Op("ActivateBounce", &PlayerStats::ActivateBounce)};
};

}  // namespace uc
