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
class PlayerAttack;
class Randomizer;

/// The boss of a boss arena: moves, burns, is poisoned and knocked back like an ordinary enemy
/// (the shared hunter rules), but never sleeps and is never stunned; instead of shooting it
/// strikes with an attack area that is live for 0.3 s. Its bar sits on the arena's display and
/// shows once the fight starts; at its death the music turns back, the arena's exit appears at
/// its spot, a designated entity wakes, and a consumable and gold always drop.
class BossAI : public Behaviour, public Damageable, public Attacker {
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
  float health = 100;
  float jumpHeight = 0;
  bool fly = false;
  float timeBtwAttack = 2;
  EntityRef exitPos;
  TemplateRef exit;
  EntityRef item;

 private:
  bool facingRight = false;

 public:
  float damage = 0;
  std::string resistance;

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
  float hasDroped = 0;

 public:
  float maxDrop = 0;

 private:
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
  EntityRef attackColl;
  /// Strikes only with its target this close (units, centre to centre); 0 strikes at any range.
  float strikeRange = 0;
  /// A walker also jumps when the waypoint ahead lies more than this above its centre.
  float climbHeight = 0;
  /// Seconds without headway along a path before it is dropped (0: never give up).
  float giveUpTime = 1.5f;

 private:
  float stuckTime = 0;
  Vec2 stuckFrom;
  float holdTime = 0;
  Vec2 holdDrift;

 public:
  void TakeDamage(float damage) override;
  void ElementalDamage(const std::string& type, float eDamage) override;
  void SetElementalEffect(const std::string& eType);
  float ContactDamage() const override { return damage; }

  /// Every half second: a new path to the target whenever the last request is answered.
  void UpdatePath();
  void OnPathComplete(const PathResult& p);
  void Flip();

  void OnCreate() override;
  void OnStart() override;
  void OnFrame(float dt) override;
  void OnStep(float dt) override;
  void OnTriggerEnter(Collider& other) override;

  /// Refuses a boss template that cannot work (no rigid body, polygon body, path requester,
  /// animator, "GroundCheck", sight child or attack area; an unknown cue; no exit or exit spot).
  /// Throws DataError naming the file and field.
  void CheckTemplate(const std::string& file) const;

  /// Whether the boss is fighting (its target is not its own patrol spot).
  bool Fighting() const { return !(target == patrolSpot); }
  bool Dead() const { return health <= 0; }
  bool FacingRight() const { return facingRight; }
  float DropPasses() const { return hasDroped; }
  /// Holds the body, facing as it does now, for `seconds` (a cast's wind-up and its spent
  /// pause): no push along the path and no turning, only the steady `drift` (a flier's whole
  /// velocity, a walker's sideways one); the strike still comes round meanwhile.
  void Hold(float seconds, Vec2 drift = {});
  bool Holding() const { return holdTime > 0; }
  /// Where the body is heading (tests, dumps).
  const std::vector<Vec2>& Path() const { return path; }

 private:
  friend struct EnemyRules;
  friend class BossSight;
  Routine Shoot();
  Routine TurnOff();
  void Dying();
  void DropPass();
  bool InStrikeRange() const;
  /// The fight starts: "Theme" gives way to "Battle Music" and the bar shows.
  void StartBattle();

 public:
  static constexpr auto fields = std::tuple{Field("hurtSound", &BossAI::hurtSound),
                                            Field("dieSound", &BossAI::dieSound),
                                            Field("playS", &BossAI::playS),
                                            Field("enemyGFX", &BossAI::enemyGFX),
                                            Field("target", &BossAI::target),
                                            Field("patrolSpot", &BossAI::patrolSpot),
                                            Field("speed", &BossAI::speed),
                                            Field("jumpForce", &BossAI::jumpForce),
                                            Field("nextWaypointDistance", &BossAI::nextWaypointDistance),
                                            Field("health", &BossAI::health),
                                            Field("jumpHeight", &BossAI::jumpHeight),
                                            Field("fly", &BossAI::fly),
                                            Field("timeBtwAttack", &BossAI::timeBtwAttack),
                                            Field("exitPos", &BossAI::exitPos),
                                            Field("exit", &BossAI::exit),
                                            Field("item", &BossAI::item),
                                            Field("facingRight", &BossAI::facingRight),
                                            Field("damage", &BossAI::damage),
                                            Field("resistance", &BossAI::resistance),
                                            Field("force", &BossAI::force),
                                            Field("path", &BossAI::path),
                                            Field("currentWaypoint", &BossAI::currentWaypoint),
                                            Field("reachedEndOfPath", &BossAI::reachedEndOfPath),
                                            Field("pathRequester", &BossAI::pathRequester),
                                            Field("rb", &BossAI::rb),
                                            Field("coll", &BossAI::coll),
                                            Field("anim", &BossAI::anim),
                                            Field("playerAttack", &BossAI::playerAttack),
                                            Field("m_WhatIsGround", &BossAI::m_WhatIsGround),
                                            Field("m_GroundCheck", &BossAI::m_GroundCheck),
                                            Field("m_Grounded", &BossAI::m_Grounded),
                                            Field("knockbackStrgX", &BossAI::knockbackStrgX),
                                            Field("knockbackStrgY", &BossAI::knockbackStrgY),
                                            Field("knockDirection", &BossAI::knockDirection),
                                            Field("knockBack", &BossAI::knockBack),
                                            Field("knockBackTime", &BossAI::knockBackTime),
                                            Field("hasDroped", &BossAI::hasDroped),
                                            Field("maxDrop", &BossAI::maxDrop),
                                            Field("randomizer", &BossAI::randomizer),
                                            Field("displayC", &BossAI::displayC),
                                            Field("consumable", &BossAI::consumable),
                                            Field("coinD", &BossAI::coinD),
                                            Field("onFire", &BossAI::onFire),
                                            Field("fireFX", &BossAI::fireFX),
                                            Field("fireTime", &BossAI::fireTime),
                                            Field("isPoisoned", &BossAI::isPoisoned),
                                            Field("poisonFX", &BossAI::poisonFX),
                                            Field("poisonTime", &BossAI::poisonTime),
                                            Field("healthSlider", &BossAI::healthSlider),
                                            Field("UI", &BossAI::UI),
                                            Field("audioM", &BossAI::audioM),
                                            Field("attackColl", &BossAI::attackColl),
                                            Field("strikeRange", &BossAI::strikeRange, Range(0, 1000)),
                                            Field("climbHeight", &BossAI::climbHeight),
                                            Field("giveUpTime", &BossAI::giveUpTime),
                                            Field("stuckTime", &BossAI::stuckTime),
                                            Field("stuckFrom", &BossAI::stuckFrom),
                                            Field("holdTime", &BossAI::holdTime),
                                            Field("holdDrift", &BossAI::holdDrift)};
  static constexpr auto operations =
      std::tuple{Op("UpdatePath", &BossAI::UpdatePath), Op("Flip", &BossAI::Flip),
                 Op("Shoot", &BossAI::Shoot), Op("TurnOff", &BossAI::TurnOff)};
};

}  // namespace uc
