#include "level/StageBounds.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "run/Entrance.h"

namespace uc {

bool StageBounds::Outside(Vec2 p) const {
  if (size.x <= 0 || size.y <= 0) return false;
  return std::fabs(p.x - center.x) > size.x / 2 + margin || std::fabs(p.y - center.y) > size.y / 2 + margin;
}

void StageBounds::Return(Entity& player) {
  Vec3 to = m_home;
  if (Entrance* entrance = GetWorld().FindByType<Entrance>()) to = entrance->GetEntity().Position();
  LogLine("Player left the stage at (", player.Position().x, ", ", player.Position().y,
          "): put back at the entrance");
  player.SetPosition({to.x, to.y, player.Position().z});
  if (auto* rb = player.GetComponent<RigidBody2D>()) {
    rb->SetVelocity({0, 0});
    rb->SetAngularVelocity(0);
  }
}

void StageBounds::OnStep(float) {
  Entity* player = GetWorld().FindWithTag("Player");
  if (player && !m_hasHome && !Outside(player->Position().xy())) {
    m_home = player->Position();
    m_hasHome = true;
  }
  if (player && m_hasHome && Outside(player->Position().xy())) Return(*player);
  if (++m_steps < sweepSteps) return;
  m_steps = 0;
  // Only what is inside now is remembered, so the set follows the stage's bodies. Every body on
  // an active entity counts, switched on or not.
  std::unordered_set<uint64_t> inside;
  std::vector<Entity*> left;
  for (Component* rb : GetWorld().AllOfType<RigidBody2D>()) {
    Entity& e = rb->GetEntity();
    if (e.IsDestroying() || !e.ActiveInHierarchy() || &e == player || e.tag == "Player") continue;
    if (!Outside(e.Position().xy()))
      inside.insert(e.Id());
    else if (m_seenInside.count(e.Id()))
      left.push_back(&e);
  }
  // In the order the entities were made (ids count up), as a walk of the stage would meet them.
  std::sort(left.begin(), left.end(), [](const Entity* a, const Entity* b) { return a->Id() < b->Id(); });
  for (Entity* e : left) {
    LogLine("'", e->name, "' left the stage at (", e->Position().x, ", ", e->Position().y, "): destroyed");
    GetWorld().Destroy(*e);
  }
  m_seenInside.swap(inside);
}

}  // namespace uc
