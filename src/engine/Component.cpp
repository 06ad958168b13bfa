/*
 * Carries a component's requests to the world that holds its entity: enabling, routines, delayed
 * calls, spawning and destruction. Operations are found by name in the component's registered
 * type, and a component without a type has none. Nearly everything goes through GetWorld, so the
 * component must already be attached to an entity.
 */
#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Log.h"
#include "engine/RoutineScheduler.h"
#include "engine/TypeRegistry.h"
#include "engine/World.h"

namespace uc {

World& Component::GetWorld() const { return m_entity->GetWorld(); }

const std::string& Component::TypeName() const {
  static const std::string unknown = "Component";
  return m_type ? m_type->name : unknown;
}

void Component::SetEnabled(bool enabled) {
  if (m_enabled == enabled) return;
  m_enabled = enabled;
  // On an inactive entity only the flag changes, and the world is not told.
  if (m_entity && m_entity->ActiveInHierarchy()) GetWorld().OnComponentLive(*this, enabled);
}

bool Component::IsActiveAndEnabled() const { return m_enabled && m_entity && m_entity->ActiveInHierarchy(); }

Clock& Component::Time() const { return GetWorld().Time(); }
Random& Component::Rand() const { return GetWorld().Rand(); }
StoredSettings& Component::Settings() const { return GetWorld().Settings(); }
InputState& Component::Input() const { return GetWorld().Input(); }

void Component::StartRoutine(Routine routine) {
  // A world that is not live takes no routines, and the one passed in is dropped.
  if (!GetWorld().IsLive()) return;
  GetWorld().Routines().Start(*this, std::move(routine), GetWorld().Time());
}

void Component::StartRoutine(const std::string& operation) {
  if (!CallOperation(operation)) Log(TypeName() + ": no operation named '" + operation + "'");
}

void Component::StopAllRoutines() { GetWorld().Routines().StopAll(*this); }

namespace {
// Waits first, then calls: with delay 2 and rate 0.5 the calls fall due at about 2, 2.5 and 3
// seconds of scaled time. A repeating one has no end of its own and runs until it is stopped from
// outside.
Routine InvokeLater(Component* c, const OperationInfo* op, float delay, float rate, bool repeat) {
  co_await Seconds(delay);
  while (true) {
    op->call(*c);
    if (!repeat) break;
    co_await Seconds(rate);
  }
}
}  // namespace

void Component::Invoke(const std::string& operation, float delay) {
  // The lookup happens now, so a misspelt name is logged at once and not after the delay.
  const OperationInfo* op = m_type ? m_type->FindOperation(operation) : nullptr;
  if (!op) {
    Log(TypeName() + ": no operation named '" + operation + "'");
    return;
  }
  StartRoutine(InvokeLater(this, op, delay, 0, false));
}

void Component::InvokeRepeating(const std::string& operation, float delay, float rate) {
  const OperationInfo* op = m_type ? m_type->FindOperation(operation) : nullptr;
  if (!op) {
    Log(TypeName() + ": no operation named '" + operation + "'");
    return;
  }
  StartRoutine(InvokeLater(this, op, delay, rate, true));
}

// The result tells whether the operation exists, not whether it succeeded: a MissingReference is
// logged and still gives true. Other exceptions reach the caller.
bool Component::CallOperation(const std::string& operation) {
  const OperationInfo* op = m_type ? m_type->FindOperation(operation) : nullptr;
  if (!op) return false;
  try {
    op->call(*this);
  } catch (const MissingReference& e) {
    Log(TypeName() + "." + operation + " on '" + m_entity->name + "': " + e.what());
  }
  return true;
}

Entity* Component::Spawn(const Template& templ, Vec3 position, Quat rotation, Entity* parent) const {
  return GetWorld().Spawn(templ, position, rotation, parent);
}

Entity* Component::Spawn(const Entity& original, Vec3 position, Quat rotation, Entity* parent) const {
  return GetWorld().Spawn(original, position, rotation, parent);
}

void Component::Destroy(Entity& entity, float delay) const { entity.GetWorld().Destroy(entity, delay); }

}  // namespace uc
