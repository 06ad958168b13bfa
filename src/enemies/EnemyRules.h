#pragma once
// The movement, damage and effect rules every controller that hunts the player shares: ordinary
// enemies and bosses move, burn, are poisoned, knocked back and turned by the same rules. Each
// controller keeps its own fields (the same names in both); these templates work on any class
// that has them and names `EnemyRules` a friend.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "enemies/Bullet.h"
#include "engine/Behaviour.h"
#include "engine/DataError.h"
#include "engine/Engine.h"
#include "engine/PathRequester.h"
#include "engine/Physics.h"
#include "engine/Template.h"
#include "engine/anim/Animator.h"
#include "loot/DisplayItem.h"
#include "menus/AudioManager.h"
#include "menus/CueList.h"
#include "player/PlayerAttack.h"

namespace uc {

struct EnemyRules {
  /// The load check of what every hunter's template needs on its root: a body of `capsule`'s
  /// kind, a path requester, an animator and its feet. `kind` names it ("an enemy", "a boss").
  template <class AI>
  static void CheckBody(const AI& ai, const std::string& file, const std::string& kind,
                        const std::string& capsule) {
    const Entity& self = ai.GetEntity();
    auto need = [&](bool ok, const char* field, const std::string& what) {
      if (!ok) throw DataError(file, self.Path(), field, kind + " " + what);
    };
    need(self.template GetComponent<RigidBody2D>(), "RigidBody2D", "needs a rigid body on its root");
    need(self.template GetComponent<CapsuleCollider2D>(), "CapsuleCollider2D",
         "needs a capsule collider (" + capsule + ") on its root");
    need(self.template GetComponent<PathRequester>(), "PathRequester", "needs a path requester on its root");
    need(self.template GetComponentInChildren<Animator>(true), "Animator",
         "needs an animator on its root or a child");
    need(self.Find("GroundCheck"), "GroundCheck", "needs a child named \"GroundCheck\" at its feet");
  }

  /// The load check of the hurt and death cues against the stage's sound list; `type` is the
  /// controller's class name, for the field path.
  template <class AI>
  static void CheckCues(const AI& ai, const std::string& file, const std::string& type) {
    for (const auto& [field, cue] :
         {std::pair{".hurtSound", &ai.hurtSound}, std::pair{".dieSound", &ai.dieSound}}) {
      if (!IsShippedCue(ai.GetWorld().GetEngine(), *cue))
        throw DataError(file, ai.GetEntity().Path(), type + field,
                        "\"" + *cue + "\" is not a cue of the stage's sound list (" +
                            ShippedCueListFile(ai.GetWorld().GetEngine()) + ")");
    }
  }

  /// A template as a refusal names it, with the file it came from: the mistake may lie there.
  static std::string Named(const Behaviour& b, const Template& t) {
    std::string file = b.GetWorld().GetEngine().Templates().FileOf(t.Name());
    return "template:" + t.Name() + (file.empty() ? "" : " (" + file + ")");
  }

  /// The load check of a missile template: a Bullet on its root. `need` says who needs it.
  template <class AI>
  static void CheckMissile(const AI& ai, const TemplateRef& proj, const std::string& file,
                           const std::string& field, const std::string& need) {
    if (!proj) throw DataError(file, ai.GetEntity().Path(), field, need);
    if (!proj->Root().template GetComponent<Bullet>())
      throw DataError(file, ai.GetEntity().Path(), field,
                      need + "; " + Named(ai, *proj) + " has no Bullet on its root");
  }

  /// The load check of the consumable dropped at death: a consumable pedestal, when there is one.
  template <class AI>
  static void CheckConsumableDrop(const AI& ai, const std::string& file, const std::string& type) {
    if (ai.displayC && !ai.displayC->Root().template GetComponent<DisplayItem>())
      throw DataError(file, ai.GetEntity().Path(), type + ".displayC",
                      "the dropped consumable's template must be a consumable pedestal (DisplayItem), not " +
                          Named(ai, *ai.displayC));
  }

  /// The debug line after a blow: the entity's name, "'s health: " and the health left.
  static void LogHealth(const Entity& self, float health) {
    std::ostringstream s;
    s << health;
    LogLine(self.name + "'s health: " + s.str());
  }

  /// A path answer: an error keeps the path in use; otherwise it replaces it from its start.
  template <class AI>
  static void TakePath(AI& ai, const PathResult& p) {
    if (p.error || Resting(ai)) return;
    ai.path = p.waypoints;
    ai.currentWaypoint = 0;
  }

  /// Asks for a path from the body to the target unless the last request is still out.
  template <class AI>
  static void RequestPath(AI& ai) {
    if (Resting(ai) || !ai.pathRequester->IsDone()) return;
    Vec3 from = ai.rb->GetEntity().Position();
    from.z = 0;
    AI* self = &ai;
    ai.pathRequester->StartPath(from, ai.target->Position(),
                                [self](const PathResult& p) { self->OnPathComplete(p); });
  }

  /// Knock-back, burning and poison of one frame.
  template <class AI>
  static void RunEffects(AI& ai, float dt) {
    Entity& self = ai.GetEntity();
    if (ai.knockBack) {
      if (ai.knockBackTime > 0) {
        float x = ai.knockDirection <= self.Position().x ? ai.knockbackStrgX : -ai.knockbackStrgX;
        ai.rb->SetVelocity({x * dt, ai.knockbackStrgY * dt});
        ai.knockBackTime -= dt;
      } else {
        ai.knockBack = false;
        ai.knockBackTime = 0.1f;
      }
    }
    if (ai.onFire) {
      if (ai.fireTime >= 0) {
        ai.health -= 5 * dt;
        ai.fireTime -= dt;
        if (Entity* fx = ai.fireFX.Get()) fx->SetActive(true);
      } else {
        if (Entity* fx = ai.fireFX.Get()) fx->SetActive(false);
        ai.fireTime = 3;
        ai.onFire = false;
      }
    }
    if (ai.isPoisoned) {
      if (ai.poisonTime >= 0) {
        ai.health -= 2 * dt;
        ai.poisonTime -= dt;
        if (Entity* fx = ai.poisonFX.Get()) fx->SetActive(true);
      } else {
        if (Entity* fx = ai.poisonFX.Get()) fx->SetActive(false);
        ai.poisonTime = 3;
        ai.isPoisoned = false;
      }
    }
  }

  /// One element taking hold, an even chance each; a running effect keeps its time.
  template <class AI>
  static void SetElementalEffect(AI& ai, const std::string& eType) {
    if (eType == "Poison" && ai.Rand().Range(0, 2) == 0) {
      ai.isPoisoned = true;
      LogLine(ai.GetEntity().name + " is poisoned");
    }
    if (eType == "Fire" && ai.Rand().Range(0, 2) == 0) {
      ai.onFire = true;
      LogLine(ai.GetEntity().name + " is on fire");
    }
  }

  /// The player's sword entering the body: its figures at the moment of contact, plain damage
  /// first, then one elemental blow per active enchantment; the wielder's x is where the
  /// knock-back throws from.
  template <class AI>
  static void WeaponHit(AI& ai, const Collider& other) {
    if (!other.GetEntity().CompareTag("Weapon")) return;
    // A body that has not stepped yet (a mimic still asleep) has not looked for the figures.
    FindPlayerAttack(ai);
    const PlayerAttack& attack = *ai.playerAttack;
    ai.TakeDamage(attack.damage);
    if (attack.fireDmg) ai.ElementalDamage("Fire", attack.eDamage);
    if (attack.poisonDmg) ai.ElementalDamage("Poison", attack.eDamage);
    if (const Entity* wielder = other.GetEntity().Parent()) ai.knockDirection = wielder->Position().x;
  }

  /// The scene's attack figures, found once and again only if they went away.
  template <class AI>
  static void FindPlayerAttack(AI& ai) {
    if (!ai.playerAttack)
      if (PlayerAttack* a = ai.GetWorld().template FindByType<PlayerAttack>()) ai.playerAttack = a;
  }

  /// An idle controller that is hit turns on the player, seen or not.
  template <class AI>
  static void TurnOnPlayer(AI& ai) {
    if (ai.target == ai.patrolSpot)
      if (Entity* player = ai.GetWorld().FindWithTag("Player")) ai.target = player->Handle();
  }

  /// Steps 7 and 8 of following a path: the force toward the waypoint, and the jump.
  template <class AI>
  static void ForceAndJump(AI& ai, float dt) {
    Vec2 at = ai.GetEntity().Position().xy();
    Vec2 waypoint = ai.path[static_cast<size_t>(ai.currentWaypoint)];
    ai.force = (waypoint - at).Normalized() * ai.speed * dt;
    bool belowTarget = at.y < ai.target->Position().y + ai.jumpHeight;
    // A walker also jumps for a waypoint above it that it cannot reach by walking: the graph
    // is one grid of free space, so a step up in the path is where a jump is needed.
    bool stepUp = ai.climbHeight > 0 && waypoint.y > at.y + ai.climbHeight;
    if (ai.m_Grounded && (belowTarget || stepUp)) ai.rb->AddForce({0, ai.jumpForce});
  }

  /// Steps 10 to 14: push, animation speed, waypoint advance, facing and the ground check, and
  /// the give-up of a walker that makes no headway toward its waypoint.
  template <class AI>
  static void PushAdvanceFace(AI& ai, float dt) {
    Entity& self = ai.GetEntity();
    ai.rb->AddForce(ai.force);
    if (ai.anim) ai.anim->SetFloat("Speed", std::fabs(ai.rb->Velocity().x));
    Vec2 at = self.Position().xy();
    float distance = Vec2::Distance(at, ai.path[static_cast<size_t>(ai.currentWaypoint)]);
    if (distance < ai.nextWaypointDistance) ++ai.currentWaypoint;
    WatchHeadway(ai, dt);
    float tx = ai.target->Position().x;
    if ((tx > at.x && !ai.facingRight) || (tx < at.x && ai.facingRight)) ai.Flip();
    if (!ai.fly) {
      ai.m_Grounded = false;
      Vec2 feet = ai.m_GroundCheck->Position().xy();
      for (Collider* c :
           ai.GetWorld().Physics().OverlapCircleAll(feet, AI::k_GroundedRadius, ai.m_WhatIsGround))
        if (&c->GetEntity() != &self) ai.m_Grounded = true;
    }
  }

  /// A body that has not got anywhere for `giveUpTime` seconds while following a path (a
  /// walker hopping at a wall it cannot climb, a flier pressed into a corner) drops the path and
  /// rests as long again before it asks for a new one from where it stands. A walker counts
  /// only sideways headway, since hopping on the spot is how it is stuck.
  template <class AI>
  static void WatchHeadway(AI& ai, float dt) {
    if (ai.giveUpTime <= 0) return;
    Vec2 at = ai.GetEntity().Position().xy();
    Vec2 moved = at - ai.stuckFrom;
    if (!ai.fly) moved.y = 0;
    if (moved.Length() > kHeadway) {
      ai.stuckFrom = at;
      ai.stuckTime = 0;
      return;
    }
    ai.stuckTime += dt;
    if (ai.stuckTime < ai.giveUpTime) return;
    ai.path.clear();
    ai.currentWaypoint = 0;
    ai.stuckTime = -ai.giveUpTime;
  }

  /// Every frame: the rest after a give-up runs out, and the next path is asked for at once.
  template <class AI>
  static void Rest(AI& ai, float dt) {
    if (ai.stuckTime >= 0) return;
    ai.stuckTime += dt;
    if (ai.stuckTime < 0) return;
    ai.stuckTime = 0;
    ai.stuckFrom = ai.GetEntity().Position().xy();
    RequestPath(ai);
  }

  /// Whether a give-up's rest is running (no path requests, no path taken).
  template <class AI>
  static bool Resting(const AI& ai) {
    return ai.stuckTime < 0;
  }

  /// Turns the body round and the health bar back, so the bar keeps reading the same way.
  template <class AI>
  static void Flip(AI& ai) {
    ai.facingRight = !ai.facingRight;
    Entity& self = ai.GetEntity();
    self.SetRotation(self.Rotation() * Quat::Euler(0, 180, 0));
    if (Entity* ui = ai.UI.Get()) ui->SetRotation(ui->Rotation() * Quat::Euler(0, -180, 0));
  }

  /// How far (units) a body must get to count as making headway.
  static constexpr float kHeadway = 0.5f;
};

}  // namespace uc
