#pragma once
#include <string>
#include <vector>

#include "enemies/Damageable.h"
#include "enemies/EnemyRules.h"
#include "engine/Behaviour.h"
#include "engine/PathRequester.h"
#include "loot/Consumable.h"
#include "player/Attacker.h"
#include "player/ProgressBar.h"

namespace uc {

class Animator;
class AudioManager;
class GameManager;
class PlayerAttack;
class Randomizer;

/// An ordinary enemy: follows paths to its target, jumps, turns to face it, shoots where its
/// template says so, takes blows and elements, and dies leaving loot. It hurts the player only
/// by touching it (its `damage`, read by the player's vitals through `Attacker`).
class EnemyAI : public Behaviour, public Damageable, public Attacker {
 public:
  std::string hurtSound;
  std::string dieSound;

 private:
  bool playS = false;

 public:
  EntityRef enemyGFX;
  EntityRef target;
  EntityRef patrolSpot;
  float speed = 200;
  float jumpForce = 200;
  float nextWaypointDistance = 3;
  float health = 10;
  float stunTime = 1.5f;
  float stunDuration = 1.5f;
  float jumpHeight = 0;
  bool fly = false;
  bool shootProj = false;
  float timeBtwShoot = 5;
  EntityRef shootPos;
  TemplateRef proj;

 private:
  bool facingRight = true;

 public:
  float damage = 0;
  std::string resistance;
  bool isStunned = false;

 private:
  Vec2 force;
  std::vector<Vec2> path;
  int currentWaypoint = 0;
  bool reachedEndOfPath = false;
  Ref<PathRequester> pathRequester;
  Ref<RigidBody2D> rb;
  Ref<CapsuleCollider2D> coll;
  Ref<Animator> anim;
  Ref<PlayerAttack> playerAttack;
  LayerMask m_WhatIsGround;
  EntityRef m_GroundCheck;

 public:
  static constexpr float k_GroundedRadius = 0.2f;

 private:
  bool m_Grounded = false;

 public:
  float knockbackStrgX = 0;
  float knockbackStrgY = 0;

 private:
  float knockDirection = 0;

 public:
  bool knockBack = false;
  float knockBackTime = 0.1f;

 private:
  bool hasDroped = false;
  Ref<Randomizer> randomizer;

 public:
  TemplateRef displayC;
  RecordRef<Consumable> consumable;
  TemplateRef coinD;
  bool onFire = false;
  EntityRef fireFX;
  float fireTime = 3;
  bool isPoisoned = false;
  EntityRef poisonFX;
  float poisonTime = 3;
  Ref<ProgressBar> healthSlider;
  EntityRef UI;

 private:
  Ref<AudioManager> audioM;

 public:
  bool isSleep = false;
  /// A walker also jumps when the waypoint ahead lies more than this above its centre (0: only
  /// the jump toward a higher target).
  float climbHeight = 0;
  /// Seconds without headway along a path before it is dropped; as long again passes before
  /// the next request (0: never give up).
  float giveUpTime = 1.5f;

 private:
  /// Seconds without headway, or (negative) the rest left after giving up.
  float stuckTime = 0;
  Vec2 stuckFrom;
  Ref<GameManager> manager;

 public:
  void TakeDamage(float damage) override;
  void ElementalDamage(const std::string& type, float eDamage) override;
  void SetElementalEffect(const std::string& eType);
  float ContactDamage() const override { return damage; }

  /// Every half second: a new path to the target, unless stunned or still waiting for one.
  void UpdatePath();
  void OnPathComplete(const PathResult& p);
  void Flip();

  void OnCreate() override;
  void OnStart() override;
  void OnFrame(float dt) override;
  void OnStep(float dt) override;
  void OnTriggerEnter(Collider& other) override;

  /// Refuses an enemy template that cannot work: no rigid body, capsule collider, path requester,
  /// animator, "GroundCheck" or sight child; a cue the stage's sound list lacks; a death-loot
  /// pedestal that is not a consumable pedestal. Throws DataError naming the file and field.
  void CheckTemplate(const std::string& file) const;

  /// Where the body is and where it is heading (tests, dumps).
  const std::vector<Vec2>& Path() const { return path; }
  bool Grounded() const { return m_Grounded; }
  bool FacingRight() const { return facingRight; }
  bool HasDropped() const { return hasDroped; }

 private:
  friend struct EnemyRules;
  Routine Shoot();
  void Die();
  void DropLoot();
  void Hurt();
  bool StageLoading() const;

 public:
  static constexpr auto fields = std::tuple{Field("hurtSound", &EnemyAI::hurtSound),
                                            Field("dieSound", &EnemyAI::dieSound),
                                            Field("playS", &EnemyAI::playS),
                                            Field("enemyGFX", &EnemyAI::enemyGFX),
                                            Field("target", &EnemyAI::target),
                                            Field("patrolSpot", &EnemyAI::patrolSpot),
                                            Field("speed", &EnemyAI::speed),
                                            Field("jumpForce", &EnemyAI::jumpForce),
                                            Field("nextWaypointDistance", &EnemyAI::nextWaypointDistance),
                                            Field("health", &EnemyAI::health),
                                            Field("stunTime", &EnemyAI::stunTime),
                                            Field("stunDuration", &EnemyAI::stunDuration),
                                            Field("jumpHeight", &EnemyAI::jumpHeight),
                                            Field("fly", &EnemyAI::fly),
                                            Field("shootProj", &EnemyAI::shootProj),
                                            Field("timeBtwShoot", &EnemyAI::timeBtwShoot),
                                            Field("shootPos", &EnemyAI::shootPos),
                                            Field("proj", &EnemyAI::proj),
                                            Field("facingRight", &EnemyAI::facingRight),
                                            Field("damage", &EnemyAI::damage),
                                            Field("resistance", &EnemyAI::resistance),
                                            Field("isStunned", &EnemyAI::isStunned),
                                            Field("force", &EnemyAI::force),
                                            Field("path", &EnemyAI::path),
                                            Field("currentWaypoint", &EnemyAI::currentWaypoint),
                                            Field("reachedEndOfPath", &EnemyAI::reachedEndOfPath),
                                            Field("pathRequester", &EnemyAI::pathRequester),
                                            Field("rb", &EnemyAI::rb),
                                            Field("coll", &EnemyAI::coll),
                                            Field("anim", &EnemyAI::anim),
                                            Field("playerAttack", &EnemyAI::playerAttack),
                                            Field("m_WhatIsGround", &EnemyAI::m_WhatIsGround),
                                            Field("m_GroundCheck", &EnemyAI::m_GroundCheck),
                                            Field("m_Grounded", &EnemyAI::m_Grounded),
                                            Field("knockbackStrgX", &EnemyAI::knockbackStrgX),
                                            Field("knockbackStrgY", &EnemyAI::knockbackStrgY),
                                            Field("knockDirection", &EnemyAI::knockDirection),
                                            Field("knockBack", &EnemyAI::knockBack),
                                            Field("knockBackTime", &EnemyAI::knockBackTime),
                                            Field("hasDroped", &EnemyAI::hasDroped),
                                            Field("randomizer", &EnemyAI::randomizer),
                                            Field("displayC", &EnemyAI::displayC),
                                            Field("consumable", &EnemyAI::consumable),
                                            Field("coinD", &EnemyAI::coinD),
                                            Field("onFire", &EnemyAI::onFire),
                                            Field("fireFX", &EnemyAI::fireFX),
                                            Field("fireTime", &EnemyAI::fireTime),
                                            Field("isPoisoned", &EnemyAI::isPoisoned),
                                            Field("poisonFX", &EnemyAI::poisonFX),
                                            Field("poisonTime", &EnemyAI::poisonTime),
                                            Field("healthSlider", &EnemyAI::healthSlider),
                                            Field("UI", &EnemyAI::UI),
                                            Field("audioM", &EnemyAI::audioM),
                                            Field("isSleep", &EnemyAI::isSleep),
                                            Field("climbHeight", &EnemyAI::climbHeight),
                                            Field("giveUpTime", &EnemyAI::giveUpTime),
                                            Field("stuckTime", &EnemyAI::stuckTime),
                                            Field("stuckFrom", &EnemyAI::stuckFrom),
                                            Field("manager", &EnemyAI::manager)};
  static constexpr auto operations = std::tuple{Op("UpdatePath", &EnemyAI::UpdatePath),
                                                Op("Flip", &EnemyAI::Flip), Op("Shoot", &EnemyAI::Shoot)};
};

}  // namespace uc
