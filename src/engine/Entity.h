#pragma once
/// Entities: name, tag, layer, active flag, transform, parent and children, components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace uc {

class World;

/// The farthest an entity may be from the origin in any axis (world units), and the largest
/// scale: far beyond any stage, still far inside float range for every product the camera,
/// the drawing and the physics make of them.
inline constexpr float kPositionLimit = 1e7f;

class Entity {
 public:
  Entity(World& world, std::string name);
  ~Entity();
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;

  // ---- Identity ----
  std::string name;
  /// Compared exactly ("Player", "Tile", ...). "Untagged" by default.
  std::string tag = "Untagged";
  /// Layer number (names in assets/layers.json).
  int layer = 0;
  /// Unique over the whole run; what dumps and the harness call the entity's id.
  uint64_t Id() const { return m_id; }
  EntityRef Handle() const { return EntityRef::FromSlot(m_slot, m_gen); }
  World& GetWorld() const { return *m_world; }
  bool CompareTag(const std::string& t) const { return tag == t; }
  /// True once Destroy has been asked for (the entity lives until the end of the frame).
  bool IsDestroying() const { return m_destroying; }

  // ---- Activation ----
  bool ActiveSelf() const { return m_activeSelf; }
  bool ActiveInHierarchy() const { return m_activeInHierarchy; }
  /// Activates or deactivates the entity; behaviours get OnEnable/OnDisable (and OnCreate on
  /// first activation), routines pause, colliders leave the physics world.
  void SetActive(bool active);

  // ---- Hierarchy ----
  Entity* Parent() const { return m_parent; }
  const std::vector<Entity*>& Children() const { return m_children; }
  /// Re-parents, keeping the world position when `keepWorld` is set.
  void SetParent(Entity* parent, bool keepWorld = true);
  /// Finds a descendant by a path of names: "Arm/Hand".
  Entity* Find(const std::string& path) const;
  /// The path of names from the root ("Room/Tiles/Tile"), for messages.
  std::string Path() const;
  Entity* Root();

  // ---- Transform (world units; rotation as a quaternion) ----
  Vec3 Position() const;
  /// Positions beyond +-kPositionLimit or not finite are refused (dropped with a log line).
  void SetPosition(Vec3 p);
  Quat Rotation() const;
  void SetRotation(Quat r);
  Vec3 LocalPosition() const { return m_localPos; }
  void SetLocalPosition(Vec3 p);
  Quat LocalRotation() const { return m_localRot; }
  void SetLocalRotation(Quat r);
  Vec3 LocalScale() const { return m_localScale; }
  void SetLocalScale(Vec3 s);
  /// Product of the scales up the hierarchy (no shear).
  Vec3 LossyScale() const;
  /// Moves by `delta` expressed in the entity's own axes.
  void Translate(Vec3 delta);
  /// Maps a point from this entity's local space to world space.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  /// Bumped whenever this entity's world transform may have changed.
  uint32_t TransformVersion() const { return m_transformVersion; }

  // ---- Components ----
  template <class T>
  T* AddComponent();
  Component* AddComponent(std::unique_ptr<Component> c);
  template <class T>
  T* GetComponent() const;
  template <class T>
  std::vector<T*> GetComponents() const;
  /// Self first, then descendants depth first. Inactive descendants only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  /// Self first, then the parents.
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }
  Component* GetComponentByType(const std::string& typeName) const;

 private:
  friend class World;
  friend class EntityBuilder;
  friend class PhysicsWorld;
  friend class SpriteIndex;
  // Physics writes poses without waking itself up.
  void SetWorldPoseFromPhysics(Vec3 p, Quat r);
  bool physicsDirty = true;
  int physicsUsers = 0;  // attached colliders and bodies
  int spriteUsers = 0;   // live sprites in the world's sprite index
  bool spriteMoveNoted = false;
  // What the components hear of the physics, worked out again when a component is added
  // (components only ever come): bit 1 trigger notices, bit 2 collision notices; and the one tag
  // every trigger listener here is limited to (empty: some listener hears of everything).
  uint32_t listenersCounted = UINT32_MAX;
  uint8_t listens = 0;
  std::string_view triggerTagOfAll;
  // Takes the component into this entity's list and the world's list of its class.
  Component* Keep(std::unique_ptr<Component> c);
  void MarkTransformDirty();
  void UpdateWorldCache() const;
  void RefreshActiveInHierarchy(bool parentActive);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

  World* m_world;
  uint64_t m_id;
  uint32_t m_slot = 0, m_gen = 0;
  Entity* m_parent = nullptr;
  std::vector<Entity*> m_children;
  std::vector<std::unique_ptr<Component>> m_components;
  bool m_activeSelf = true;
  bool m_activeInHierarchy = true;
  bool m_destroying = false;
  bool m_slot_pendingDelete = false;
  bool m_born = false;  // lifecycle callbacks may run (false while being built or in the template store)
  Vec3 m_localPos;
  Quat m_localRot;
  Vec3 m_localScale{1, 1, 1};
  mutable Vec3 m_worldPos;
  mutable Quat m_worldRot;
  mutable Vec3 m_worldScale{1, 1, 1};
  mutable bool m_worldDirty = true;
  uint32_t m_transformVersion = 1;
};

// ---- templates ----

namespace detail {
/// For each component class T, by registered class id: the offset from a component of that class
/// to its T part, or one of the marks below; filled as classes are met.
template <class T>
inline std::vector<int32_t> g_castOffsets;
inline constexpr int32_t kCastUnknown = INT32_MIN, kCastNotAT = INT32_MIN + 1;

/// The first meeting of a class (or a component built outside the registry): a dynamic_cast,
/// whose answer is kept for the class.
template <class T>
[[gnu::noinline]] T* CastComponentFirst(Component* c) {
  T* p = dynamic_cast<T*>(c);
  const uint32_t id = c->RegisteredTypeId();
  if (id == Component::kNoTypeId) return p;
  std::vector<int32_t>& offsets = g_castOffsets<T>;
  if (id >= offsets.size()) offsets.resize(id + 1, kCastUnknown);
  offsets[id] =
      p ? static_cast<int32_t>(reinterpret_cast<char*>(p) - reinterpret_cast<char*>(c)) : kCastNotAT;
  return p;
}

/// `c` as a T, or nullptr. The answer for each registered component class is worked out once,
/// by a dynamic_cast on the first component of that class met, and kept as the offset from the
/// component to its T part: after that a look-up is an index by the class's integer id. This
/// serves concrete classes and interfaces implemented as a second base alike.
template <class T>
T* CastComponent(Component* c) {
  const uint32_t id = c->RegisteredTypeId();
  const std::vector<int32_t>& offsets = g_castOffsets<T>;
  if (id < offsets.size()) {
    const int32_t offset = offsets[id];
    if (offset == kCastNotAT) return nullptr;
    if (offset != kCastUnknown) return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
  }
  return CastComponentFirst<T>(c);
}
}  // namespace detail

template <class T>
T* Entity::GetComponent() const {
  for (const auto& c : m_components)
    if (auto p = detail::CastComponent<T>(c.get())) return p;
  return nullptr;
}

template <class T>
std::vector<T*> Entity::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : m_components)
    if (auto p = detail::CastComponent<T>(c.get())) out.push_back(p);
  return out;
}

template <class T>
void Entity::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !m_activeInHierarchy) return;
  for (const auto& c : m_components)
    if (auto p = detail::CastComponent<T>(c.get())) {
      out.push_back(p);
      if (firstOnly) return;
    }
  for (Entity* ch : m_children) {
    ch->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* Entity::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  // The entity itself is searched even when inactive if asked from code that holds it.
  CollectInChildren(out, includeInactive, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> Entity::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T>
T* Entity::GetComponentInParent() const {
  for (const Entity* e = this; e; e = e->m_parent)
    if (T* p = e->GetComponent<T>()) return p;
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return m_entity->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return m_entity->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return m_entity->GetComponentInParent<T>();
}

template <class T>
T* Ref<T>::Get() const {
  Entity* e = m_entity.Get();
  return e ? e->GetComponent<T>() : nullptr;
}
template <class T>
template <class C>
requires std::is_convertible_v<C*, T*> && std::is_base_of_v<Component, C> Ref<T>::Ref(C* c)
    : m_entity(c ? EntityRef(&c->GetEntity()) : EntityRef()) {}

}  // namespace uc

#include "engine/TypeRegistry.h"

namespace uc {
template <class T>
T* Entity::AddComponent() {
  auto& reg = TypeRegistry::Instance();
  const TypeInfo* info = reg.Find(typeid(T));
  if (!info) info = &reg.Unregistered(typeid(T), [&reg](const std::string& name) { reg.Register<T>(name); });
  return static_cast<T*>(AddComponent(info->create()));
}
}  // namespace uc
