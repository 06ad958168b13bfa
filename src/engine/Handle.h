#pragma once
/// Handles to entities that detect a destroyed entity instead of following a dangling pointer.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace uc {

class Entity;
class Component;

/// Thrown when game code follows a reference that is empty or whose entity is gone. The engine
/// catches it around every callback: the call that needed the reference ends, a log line says so.
struct MissingReference : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// A generation-checked handle to an entity. Cheap to copy; never keeps an entity alive.
class EntityRef {
 public:
  EntityRef() = default;
  explicit EntityRef(const Entity* e);
  /// The entity, or nullptr when the handle is empty or the entity has been destroyed.
  Entity* Get() const;
  /// The entity; throws MissingReference when it is gone.
  Entity& operator*() const;
  Entity* operator->() const { return &**this; }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const EntityRef& o) const { return m_index == o.m_index && m_gen == o.m_gen; }
  bool operator==(const Entity* e) const { return Get() == e; }
  bool IsEmpty() const { return m_gen == 0; }
  uint32_t Index() const { return m_index; }
  uint32_t Generation() const { return m_gen; }
  static EntityRef FromSlot(uint32_t index, uint32_t gen) {
    EntityRef r;
    r.m_index = index;
    r.m_gen = gen;
    return r;
  }

 private:
  uint32_t m_index = 0;
  uint32_t m_gen = 0;  // 0 = empty
};

/// A reference to a component of type T on a referenced entity (the first such component).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: implicit, clears like assigning a null pointer
  /// From a found component: a T, or a component class that implements the interface T.
  template <class C>
  requires std::is_convertible_v<C*, T*> && std::is_base_of_v<Component, C> Ref(
      C* c);  // NOLINT: implicit, mirrors assignment from a found component
  Ref(EntityRef e) : m_entity(e) {}
  /// The component, or nullptr when the entity is gone or carries no T.
  T* Get() const;
  T& operator*() const {
    T* p = Get();
    if (!p) throw MissingReference("missing reference");
    return *p;
  }
  T* operator->() const { return &**this; }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return m_entity == o.m_entity; }
  const EntityRef& EntityHandle() const { return m_entity; }
  EntityRef& EntityHandle() { return m_entity; }

 private:
  EntityRef m_entity;
};

namespace detail {
/// The process-wide slot table behind EntityRef. Single-threaded, like all game logic.
struct EntitySlots {
  static uint32_t Add(Entity* e, uint32_t& genOut);
  static void Remove(uint32_t index);
  static Entity* Lookup(uint32_t index, uint32_t gen);
};
}  // namespace detail

}  // namespace uc
