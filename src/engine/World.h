#pragma once
/// One World per loaded scene: owns its entities, physics, routines and clock.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/Clock.h"
#include "engine/Entity.h"

namespace uc {

class Engine;
class PhysicsWorld;
class SpriteIndex;
class Template;
class CloneMap;

/// The registered class's id (TypeInfo::id), or Component::kNoTypeId.
uint32_t TypeIdOf(const std::type_info& type);

class World {
 public:
  /// `live` worlds run callbacks; the template store is a world that never runs.
  World(Engine& engine, std::string sceneName, int sceneIndex, bool live = true);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // ---- Services ----
  Engine& GetEngine() const { return m_engine; }
  Clock& Time() { return m_clock; }
  Random& Rand() const;
  StoredSettings& Settings() const;
  InputState& Input() const;
  PhysicsWorld& Physics() { return *m_physics; }
  /// Where the live sprites are, for drawing only what a view can show.
  SpriteIndex& Sprites() { return *m_sprites; }
  const std::string& SceneName() const { return m_sceneName; }
  /// Build index of the scene this world was loaded from (-1 for worlds built in code).
  int SceneIndex() const { return m_sceneIndex; }
  bool IsLive() const { return m_live; }
  /// A world of prototypes that nothing ever shows: its entities take no ids from the count
  /// every other entity's id comes from.
  void TakeNoIds() { m_takesIds = false; }
  bool TakesIds() const { return m_takesIds; }

  // ---- Entities ----
  /// Creates an empty, active entity. Components added to it are created at once when the
  /// entity is active (code-built worlds, tests).
  Entity& CreateEntity(const std::string& name, Entity* parent = nullptr);
  /// Spawns a copy of a template at a position and rotation; the copy's internal references
  /// point into the copy. Behaviours are created (if the copy is active) before this returns.
  Entity* Spawn(const Template& templ, Vec3 position, Quat rotation = {}, Entity* parent = nullptr);
  /// Spawns a copy of any entity (of this or another world).
  Entity* Spawn(const Entity& original, Vec3 position, Quat rotation = {}, Entity* parent = nullptr);
  /// Destroys the entity and its children at the end of this frame, or after `delay` seconds.
  void Destroy(Entity& e, float delay = 0);
  /// Destroys at once (callbacks run now). Not from inside that entity's own callbacks.
  void DestroyImmediate(Entity& e);
  /// Every entity in creation order (including inactive ones).
  const std::vector<Entity*>& Entities() const { return m_order; }
  size_t EntityCount() const;

  // ---- Finding ----
  /// First component of type T on an active entity (or any entity when includeInactive).
  template <class T>
  T* FindByType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindAllByType(bool includeInactive = false) const;
  /// First active entity with the tag.
  Entity* FindWithTag(const std::string& tag) const;
  std::vector<Entity*> FindAllWithTag(const std::string& tag) const;
  /// First entity with that name at the root (or a path "Root/Child").
  Entity* FindByPath(const std::string& path) const;
  Component* FindByTypeName(const std::string& typeName, bool includeInactive = false) const;
  /// The live components (enabled, on active entities) of exactly the registered class T, in no
  /// set order; kept up to date as components come and go, so reading it costs nothing.
  template <class T>
  const std::vector<Component*>& LiveOfType() const;
  /// The same by the registered class's id (TypeInfo::id).
  const std::vector<Component*>& LiveOfType(uint32_t typeId) const;
  /// Every component of exactly the registered class T in this world, whatever its state or its
  /// entity's (inactive, disabled, being destroyed), in no set order; kept up to date as
  /// components come and go.
  template <class T>
  const std::vector<Component*>& AllOfType() const;
  const std::vector<Component*>& AllOfType(uint32_t typeId) const;

  // ---- Scenes ----
  /// Asks for a scene by build index; it replaces this one at the end of the frame.
  void LoadScene(int index);

  // ---- The frame ----
  /// One frame: starts, physics steps, frame work, routines, late frame work, deferred
  /// destroys. `realDt` is the real seconds since the last frame (capped, then scaled).
  void Frame(float realDt);
  /// End of the frame: deferred destroys. The engine calls it after presenting.
  void EndFrame();
  /// Runs the pending lifecycle for freshly built entities (scene load, Spawn).
  void Awaken(Entity& root);

  /// The world's timed routines (components start and stop theirs through StartRoutine).
  class RoutineScheduler& Routines() {
    return *m_routines;
  }
  /// True while a physics step runs (its OnStep calls and trigger notices).
  bool InPhysicsStep() const { return m_inStep; }

 private:
  friend class Component;
  friend class Entity;
  friend class EntityBuilder;
  void OnComponentLive(Component& c, bool live);
  void Keep(Component& c);
  void Forget(Component& c);
  void RegisterEntity(std::unique_ptr<Entity> e);
  void QueueStart(Component& c);
  void RunStarts();
  void PhysicsStep(float dt);
  template <class F>
  void RunPhase(std::vector<Component*>& list, F&& call);
  void ProcessDestroys();
  void DestroyTree(Entity& e);
  void Retire(Entity& root);
  void FreeRetired();
  Entity* CloneTree(const Entity& src, Entity* parent, CloneMap& map);

  Engine& m_engine;
  std::string m_sceneName;
  int m_sceneIndex;
  bool m_live;
  bool m_takesIds = true;
  bool m_inStep = false;
  Clock m_clock;
  std::unique_ptr<PhysicsWorld> m_physics;
  std::unique_ptr<SpriteIndex> m_sprites;
  std::unique_ptr<class RoutineScheduler> m_routines;
  std::vector<std::unique_ptr<Entity>> m_entities;  // owning, creation order (holes after destroy)
  std::vector<Entity*> m_order;
  std::vector<Component*> m_frameList, m_stepList, m_lateList;
  std::vector<std::vector<Component*>> m_liveByType;  // indexed by TypeInfo::id
  std::vector<std::vector<Component*>> m_allByType;   // the same, whatever their state
  std::vector<Component*> m_startQueue;
  struct PendingDestroy {
    EntityRef entity;
    double at;
  };
  std::vector<PendingDestroy> m_delayedDestroys;
  std::vector<EntityRef> m_destroyQueue;
  bool m_listsDirty = false;
  size_t m_retired = 0;
};

template <class T>
T* World::FindByType(bool includeInactive) const {
  for (Entity* e : m_order) {
    if (e->IsDestroying() || (!includeInactive && !e->ActiveInHierarchy())) continue;
    if (T* c = e->GetComponent<T>()) return c;
  }
  return nullptr;
}

template <class T>
const std::vector<Component*>& World::LiveOfType() const {
  return LiveOfType(TypeIdOf(typeid(T)));
}

template <class T>
const std::vector<Component*>& World::AllOfType() const {
  return AllOfType(TypeIdOf(typeid(T)));
}

template <class T>
std::vector<T*> World::FindAllByType(bool includeInactive) const {
  std::vector<T*> out;
  for (Entity* e : m_order) {
    if (e->IsDestroying() || (!includeInactive && !e->ActiveInHierarchy())) continue;
    for (T* c : e->GetComponents<T>()) out.push_back(c);
  }
  return out;
}

}  // namespace uc
