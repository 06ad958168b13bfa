/*
 * Keeps an entity tree's transforms, activation and component lists consistent while they change.
 * Local position, rotation and scale are the stored truth; the world values are a cache that a
 * move marks stale down the subtree and that the next read rebuilds from the parents. Activation
 * is settled over the subtree first, and then a live world is told component by component. Moves
 * are reported to the world's physics and sprite index, and components enter and leave the world's
 * lists through Keep and Forget.
 */
#include "engine/Entity.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/World.h"
#include "engine/render/SpriteIndex.h"

namespace uc {

namespace {
uint64_t g_nextEntityId = 1;
}

// A world that takes no ids leaves its entities at id 0 and does not advance the shared counter.
Entity::Entity(World& world, std::string n)
    : name(std::move(n)), m_world(&world), m_id(world.TakesIds() ? g_nextEntityId++ : 0) {
  m_slot = detail::EntitySlots::Add(this, m_gen);
}

// The world forgets the components while they still exist, since it is handed references to them.
// The slot is given up last, after their destructors have run.
Entity::~Entity() {
  for (const auto& c : m_components) m_world->Forget(*c);
  m_components.clear();
  detail::EntitySlots::Remove(m_slot);
}

// Under an inactive parent this stores the flag alone: the refresh finds the effective state
// unchanged and runs no callbacks.
void Entity::SetActive(bool active) {
  if (m_activeSelf == active) return;
  m_activeSelf = active;
  RefreshActiveInHierarchy(m_parent ? m_parent->m_activeInHierarchy : true);
}

void Entity::RefreshActiveInHierarchy(bool parentActive) {
  // First settle the flag over the whole subtree, then run the callbacks, so that a behaviour
  // reacting to the change sees a consistent hierarchy.
  std::vector<Entity*> changed;
  std::vector<Entity*> stack{this};
  while (!stack.empty()) {
    Entity* e = stack.back();
    stack.pop_back();
    // A parent is popped before its children are pushed, so its flag is already settled here.
    bool pa = e == this ? parentActive : e->m_parent->m_activeInHierarchy;
    bool now = pa && e->m_activeSelf;
    // Children depend on this flag and their own, so an unchanged entity leaves its whole subtree
    // unchanged.
    if (now == e->m_activeInHierarchy) continue;
    e->m_activeInHierarchy = now;
    changed.push_back(e);
    // Pushed in reverse so that they pop in list order; the callbacks below then run parents
    // first, depth first.
    for (auto it = e->m_children.rbegin(); it != e->m_children.rend(); ++it) stack.push_back(*it);
  }
  if (!m_world->IsLive()) return;
  for (Entity* e : changed) {
    if (!e->m_born) continue;
    EntityRef guard = e->Handle();
    // Copy: callbacks may add components.
    std::vector<Component*> comps;
    for (auto& c : e->m_components) comps.push_back(c.get());
    for (Component* c : comps) {
      // An earlier callback may have ended the entity, so its handle is asked again before the
      // next component is touched.
      if (!guard.Get()) break;
      // The flag is read afresh for each call, so a callback that switches the entity again
      // changes what the remaining components are told.
      m_world->OnComponentLive(*c, e->m_activeInHierarchy);
    }
  }
}

// With `keepWorld` the position and rotation are kept but the scale is not: local scale 1 moved
// from the root to under a parent of scale 2 becomes world scale 2.
void Entity::SetParent(Entity* parent, bool keepWorld) {
  if (parent == m_parent) return;
  for (Entity* p = parent; p; p = p->m_parent)
    if (p == this) return;  // would make a cycle
  // Read before the parent changes, because a stale cache is rebuilt through `m_parent`.
  Vec3 wp = Position();
  Quat wr = Rotation();
  if (m_parent) {
    auto& sib = m_parent->m_children;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  m_parent = parent;
  if (parent) parent->m_children.push_back(this);
  if (keepWorld) {
    SetPosition(wp);
    SetRotation(wr);
  } else {
    MarkTransformDirty();
  }
  RefreshActiveInHierarchy(m_parent ? m_parent->m_activeInHierarchy : true);
}

// Empty parts are skipped, so "Arm//Hand" equals "Arm/Hand" and an empty path gives this entity.
// Among children of the same name the first is followed, with no return to try the others.
Entity* Entity::Find(const std::string& path) const {
  const Entity* cur = this;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!part.empty()) {
      const Entity* next = nullptr;
      for (Entity* c : cur->m_children)
        if (c->name == part) {
          next = c;
          break;
        }
      if (!next) return nullptr;
      cur = next;
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Entity*>(cur);
}

std::string Entity::Path() const { return m_parent ? m_parent->Path() + "/" + name : name; }

Entity* Entity::Root() {
  Entity* e = this;
  while (e->m_parent) e = e->m_parent;
  return e;
}

// The two noted flags keep repeated moves from being reported again until they are cleared. The
// walk does not stop at children that are already stale, because their version must still rise.
void Entity::MarkTransformDirty() {
  m_worldDirty = true;
  ++m_transformVersion;
  if (!physicsDirty) {
    physicsDirty = true;
    if (physicsUsers > 0) m_world->Physics().NoteMoved(*this);
  }
  if (spriteUsers > 0 && !spriteMoveNoted) {
    spriteMoveNoted = true;
    m_world->Sprites().NoteMoved(*this);
  }
  for (Entity* c : m_children) c->MarkTransformDirty();
}

// A clean entity has clean ancestors, since marking runs downward, so the early return is enough.
// A local point is scaled, turned, then shifted: (1, 0, 0) under a parent at (10, 0, 0) with scale
// 2 and a quarter turn from x to y becomes (2, 0, 0), (0, 2, 0), then (10, 2, 0).
void Entity::UpdateWorldCache() const {
  if (!m_worldDirty) return;
  if (m_parent) {
    m_parent->UpdateWorldCache();
    m_worldRot = m_parent->m_worldRot * m_localRot;
    m_worldScale = m_parent->m_worldScale * m_localScale;
    m_worldPos = m_parent->m_worldPos + m_parent->m_worldRot.Rotate(m_parent->m_worldScale * m_localPos);
  } else {
    m_worldPos = m_localPos;
    m_worldRot = m_localRot;
    m_worldScale = m_localScale;
  }
  m_worldDirty = false;
}

Vec3 Entity::Position() const {
  UpdateWorldCache();
  return m_worldPos;
}
Quat Entity::Rotation() const {
  UpdateWorldCache();
  return m_worldRot;
}
Vec3 Entity::LossyScale() const {
  UpdateWorldCache();
  return m_worldScale;
}

namespace {
// Positions and scales a stage can hold. Beyond them (or not finite) a move is dropped with a log
// line: a camera, a physics body or a drawing that follows the entity stays finite.
bool Placeable(Vec3 p) {
  auto ok = [](float v) { return std::isfinite(v) && std::fabs(v) <= kPositionLimit; };
  return ok(p.x) && ok(p.y) && ok(p.z);
}
bool Turnable(Quat r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.z) && std::isfinite(r.w);
}
bool Refuse(const Entity& e, const char* what, Vec3 v) {
  LogLine("Entity '", e.name, "': ", what, " (", v.x, ", ", v.y, ", ", v.z, ") refused");
  return false;
}
}  // namespace

void Entity::SetLocalPosition(Vec3 p) {
  if (!Placeable(p)) {
    Refuse(*this, "position", p);
    return;
  }
  m_localPos = p;
  MarkTransformDirty();
}
void Entity::SetLocalRotation(Quat r) {
  if (!Turnable(r)) {
    Refuse(*this, "rotation", {r.x, r.y, r.z});
    return;
  }
  m_localRot = r;
  MarkTransformDirty();
}
void Entity::SetLocalScale(Vec3 s) {
  if (!Placeable(s)) {
    Refuse(*this, "scale", s);
    return;
  }
  m_localScale = s;
  MarkTransformDirty();
}

// An axis with divisor 0 gives 0 instead of infinity or NaN: (6, 4, 0) by (2, 0, 1) is (3, 0, 0).
static Vec3 SafeDiv(Vec3 a, Vec3 b) {
  return {b.x != 0 ? a.x / b.x : 0, b.y != 0 ? a.y / b.y : 0, b.z != 0 ? a.z / b.z : 0};
}

Vec3 Entity::TransformPoint(Vec3 local) const {
  UpdateWorldCache();
  return m_worldPos + m_worldRot.Rotate(m_worldScale * local);
}

Vec3 Entity::InverseTransformPoint(Vec3 world) const {
  UpdateWorldCache();
  return SafeDiv(m_worldRot.Inverse().Rotate(world - m_worldPos), m_worldScale);
}

void Entity::SetPosition(Vec3 p) {
  if (!Placeable(p)) {
    Refuse(*this, "position", p);
    return;
  }
  if (m_parent) {
    m_parent->UpdateWorldCache();
    // The inverse of UpdateWorldCache, steps in reverse: with an unrotated parent at x 10 and
    // scale 2, world x 16 becomes local x 3.
    m_localPos =
        SafeDiv(m_parent->m_worldRot.Inverse().Rotate(p - m_parent->m_worldPos), m_parent->m_worldScale);
  } else {
    m_localPos = p;
  }
  MarkTransformDirty();
}

void Entity::SetRotation(Quat r) {
  if (!Turnable(r)) {
    Refuse(*this, "rotation", {r.x, r.y, r.z});
    return;
  }
  // World rotation is parent times local, so the parent's inverse goes on the left.
  m_localRot = m_parent ? m_parent->Rotation().Inverse() * r : r;
  MarkTransformDirty();
}

// The delta is turned but not scaled: a length of 1 moves one world unit whatever the entity's
// scale.
void Entity::Translate(Vec3 delta) { SetPosition(Position() + Rotation().Rotate(delta)); }

void Entity::SetWorldPoseFromPhysics(Vec3 p, Quat r) {
  if (!Placeable(p) || !Turnable(r)) {
    Refuse(*this, "pose from physics", p);
    return;
  }
  if (m_parent) {
    m_parent->UpdateWorldCache();
    m_localPos =
        SafeDiv(m_parent->m_worldRot.Inverse().Rotate(p - m_parent->m_worldPos), m_parent->m_worldScale);
    m_localRot = m_parent->m_worldRot.Inverse() * r;
  } else {
    m_localPos = p;
    m_localRot = r;
  }
  MarkTransformDirty();
  // Must follow the marking, which sets the flag. Children keep theirs, as their bodies were not
  // written here.
  physicsDirty = false;  // the body already is where it says
}

Component* Entity::Keep(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->m_entity = this;
  m_components.push_back(std::move(c));
  m_world->Keep(*raw);
  return raw;
}

// The component goes live at once only if the entity is born and active in a live world; Keep
// alone runs no such callback, which is why EntityBuilder uses it.
Component* Entity::AddComponent(std::unique_ptr<Component> c) {
  Component* raw = Keep(std::move(c));
  if (m_born && m_activeInHierarchy && m_world->IsLive()) m_world->OnComponentLive(*raw, true);
  return raw;
}

Component* Entity::GetComponentByType(const std::string& typeName) const {
  for (const auto& c : m_components)
    if (c->TypeName() == typeName) return c.get();
  return nullptr;
}

}  // namespace uc
