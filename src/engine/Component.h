#pragma once
/// Components and behaviours: the things attached to entities that the engine calls at fixed
/// moments. Game behaviours derive from Behaviour (one level) and override only the phases
/// they need; an entity whose behaviours have no per-frame or per-step work costs nothing per frame.
#include <cstdint>
#include <string>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace uc {

class Entity;
class World;
class Collider;
class Random;
class StoredSettings;
class InputState;
struct Clock;
struct TypeInfo;
class Template;
class LoadContext;
void BindCreatedType(Component& c, const TypeInfo& t);

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // ---- Phases (override what you need) ----
  /// When created: the entity is active for the first time (or spawned active). Find managers here.
  virtual void OnCreate() {}
  /// Before the behaviour's first frame (and before its first physics step).
  virtual void OnStart() {}
  /// Every frame while active and enabled. dt: scaled frame time in seconds.
  virtual void OnFrame(float dt) {}
  /// Every physics step (0.02 s of scaled time) while active and enabled.
  virtual void OnStep(float dt) {}
  /// After every behaviour's frame work and the routines; cameras follow here.
  virtual void OnLateFrame(float dt) {}
  /// A collider entered / stays in (once per step) / left a trigger area of this entity, or
  /// this entity's collider entered someone else's trigger area. `other` is the other collider.
  virtual void OnTriggerEnter(Collider& other) {}
  virtual void OnTriggerStay(Collider& other) {}
  virtual void OnTriggerExit(Collider& other) {}
  /// Solid colliders of this entity touched / stopped touching `other`.
  virtual void OnCollisionEnter(Collider& other) {}
  virtual void OnCollisionExit(Collider& other) {}
  /// The component became active and enabled / stopped being so.
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  /// Just before the component is destroyed (only if it was ever created).
  virtual void OnDestroy() {}
  /// After designer data has set this component's fields (scene or template load), before any
  /// phase runs: refuse values no designer can mean with `ctx.FailAt("field", "why")`, which
  /// names the file, the entity path and the field (the load then stops).
  virtual void CheckData(LoadContext& ctx) const {}

  // ---- Access ----
  Entity& GetEntity() const { return *m_entity; }
  World& GetWorld() const;
  const TypeInfo& Type() const { return *m_type; }
  /// The registered type's dense id (TypeInfo::id), or kNoTypeId for a component built outside
  /// the registry.
  uint32_t RegisteredTypeId() const { return m_typeId; }
  static constexpr uint32_t kNoTypeId = UINT32_MAX;
  /// The registered type name ("LevelGeneration").
  const std::string& TypeName() const;
  bool IsEnabled() const { return m_enabled; }
  /// Enables or disables this component; fires OnEnable/OnDisable when its entity is active.
  void SetEnabled(bool enabled);
  /// Enabled and on an entity active in the hierarchy.
  bool IsActiveAndEnabled() const;
  bool WasCreated() const { return m_created; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // ---- Shortcuts to the world's services ----
  Clock& Time() const;
  Random& Rand() const;
  StoredSettings& Settings() const;
  InputState& Input() const;

  // ---- Routines and invocation ----
  /// Runs the routine up to its first wait and keeps it running, owned by this behaviour.
  void StartRoutine(Routine routine);
  /// Starts the named operation (a void or Routine operation of this class).
  void StartRoutine(const std::string& operation);
  /// Ends every routine and invocation of this behaviour.
  void StopAllRoutines();
  /// Calls the named operation once after `delay` seconds.
  void Invoke(const std::string& operation, float delay);
  /// Calls the named operation after `delay` seconds, then every `rate` seconds.
  void InvokeRepeating(const std::string& operation, float delay, float rate);
  /// Calls a named operation of this component now. Returns false if there is none.
  bool CallOperation(const std::string& operation);

  /// Spawns a copy of a template (or of an existing entity). The copy is active like its
  /// original; its behaviours are created before this returns.
  Entity* Spawn(const Template& templ, Vec3 position, Quat rotation = {}, Entity* parent = nullptr) const;
  Entity* Spawn(const Entity& original, Vec3 position, Quat rotation = {}, Entity* parent = nullptr) const;
  /// Destroys an entity at the end of this frame, or after `delay` seconds.
  void Destroy(Entity& entity, float delay = 0) const;

 private:
  friend class Entity;
  friend class World;
  friend class TypeRegistry;
  friend class EntityBuilder;
  friend class RoutineScheduler;
  friend void BindCreatedType(Component& c, const TypeInfo& t);
  Entity* m_entity = nullptr;
  const TypeInfo* m_type = nullptr;
  uint32_t m_typeId = kNoTypeId;
  bool m_enabled = true;
  bool m_created = false;
  bool m_started = false;
  bool m_live = false;  // currently in the world's per-phase lists (active and enabled)
  bool m_startQueued = false;
  int m_frameSlot = -1, m_stepSlot = -1, m_lateSlot = -1;
  int m_typeSlot = -1;      // place in the world's list of live components of its class
  int m_allSlot = -1;       // place in the world's list of all components of its class
  uint32_t m_routines = 0;  // its routines the scheduler holds and has not ended
};

/// Game behaviours derive from this.
using Behaviour = Component;

}  // namespace uc
