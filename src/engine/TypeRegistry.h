#pragma once
/// The registry of component types by name: factory, field list, operations and which phases
/// the class actually overrides. Each game folder's Register.cpp fills it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/Fields.h"

namespace uc {

struct FieldInfo {
  std::string name;
  std::function<void(Component&, const Json&, LoadContext&)> read;
  std::function<Json(const Component&)> write;
  /// Copies the value from one component to another of the same type, remapping references.
  std::function<void(const Component&, Component&, const CloneMap&)> copy;
};

struct OperationInfo {
  std::string name;
  std::function<void(Component&)> call;  // starts the routine for Routine operations
};

struct TypeInfo {
  std::string name;
  /// Dense, in registration order: what per-type tables index by.
  uint32_t id = 0;
  std::type_index cppType = typeid(void);
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  bool hasFrame = false, hasStep = false, hasLateFrame = false, hasTriggers = false, hasCollisions = false;
  /// The one tag whose colliders this class's trigger notices are about, or empty for all: set
  /// by `static constexpr const char* triggerTag` in a class whose trigger callbacks ignore every
  /// other collider, so the physics spares the calls (a room-wide area meets every tile in it).
  std::string_view triggerTag;
  /// Checks a template that data refers to (through a template reference) and that holds a
  /// component of this type; throws DataError naming the file. Set for classes that define
  /// `void CheckTemplate(const std::string& file) const`.
  std::function<void(const Component&, const std::string& file)> checkTemplate;
  const FieldInfo* FindField(const std::string& n) const;
  const OperationInfo* FindOperation(const std::string& n) const;
};

class TypeRegistry {
 public:
  /// The process-wide registry.
  static TypeRegistry& Instance();

  /// Registers component class T under `name`. Registering the same class under the same name
  /// again is a no-op (test fixtures do it per test); a name already taken by another class, or
  /// a class already registered under another name, throws std::logic_error naming both.
  template <class T>
  void Register(const std::string& name);

  /// What `Entity::AddComponent<T>()` does with a class that no Register call named: with
  /// `requireRegistration` set (the test fixture sets it) it throws std::logic_error naming the
  /// class; otherwise the class is registered under its C++ name and a log line says so.
  const TypeInfo& Unregistered(std::type_index type,
                               const std::function<void(const std::string&)>& registerAs);
  bool requireRegistration = false;

  const TypeInfo* Find(const std::string& name) const;
  const TypeInfo* Find(std::type_index t) const;
  std::vector<const TypeInfo*> All() const;

  /// Creates a component of the named type (nullptr if unknown).
  std::unique_ptr<Component> Create(const std::string& name) const;

 private:
  void Add(std::unique_ptr<TypeInfo> info);
  std::unordered_map<std::string, std::unique_ptr<TypeInfo>> m_byName;
  std::unordered_map<std::type_index, TypeInfo*> m_byType;
  std::vector<TypeInfo*> m_order;
};

void BindCreatedType(Component& c, const TypeInfo& t);
void StartRoutineOf(Component& c, Routine r);

/// Throws std::logic_error unless `name` and `type` are both free, or already paired; true when
/// they are already paired.
bool CheckNewRegistration(const TypeRegistry& registry, const std::string& name, std::type_index type);

template <class T>
void TypeRegistry::Register(const std::string& name) {
  if (CheckNewRegistration(*this, name, typeid(T))) return;
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->cppType = typeid(T);
  TypeInfo* raw = info.get();
  info->create = [raw]() -> std::unique_ptr<Component> {
    auto c = std::make_unique<T>();
    BindCreatedType(*c, *raw);
    return c;
  };
  if constexpr (HasFields<T>) {
    std::apply(
        [&](const auto&... f) {
          (([&] {
             auto member = f.member;
             FieldLimits limits = f.limits;
             using M = std::remove_cvref_t<decltype(std::declval<T&>().*member)>;
             FieldInfo fi;
             fi.name = f.name;
             fi.read = [member, limits](Component& c, const Json& j, LoadContext& ctx) {
               LimitsScope scope(ctx, limits);
               FieldTraits<M>::Read(j, static_cast<T&>(c).*member, ctx);
             };
             fi.write = [member](const Component& c) {
               return FieldTraits<M>::Write(static_cast<const T&>(c).*member);
             };
             fi.copy = [member](const Component& from, Component& to, const CloneMap& map) {
               M& dst = static_cast<T&>(to).*member;
               dst = static_cast<const T&>(from).*member;
               FieldTraits<M>::Remap(dst, map);
             };
             info->fields.push_back(std::move(fi));
           }()),
           ...);
        },
        T::fields);
  }
  if constexpr (requires { T::operations; }) {
    std::apply(
        [&](const auto&... op) {
          (([&] {
             auto fn = op.fn;
             OperationInfo oi;
             oi.name = op.name;
             using R = decltype((std::declval<T&>().*fn)());
             if constexpr (std::is_same_v<R, Routine>) {
               oi.call = [fn](Component& c) { StartRoutineOf(c, (static_cast<T&>(c).*fn)()); };
             } else {
               oi.call = [fn](Component& c) { (static_cast<T&>(c).*fn)(); };
             }
             info->operations.push_back(std::move(oi));
           }()),
           ...);
        },
        T::operations);
  }
  info->hasFrame = !std::is_same_v<decltype(&T::OnFrame), void (Component::*)(float)>;
  info->hasStep = !std::is_same_v<decltype(&T::OnStep), void (Component::*)(float)>;
  info->hasLateFrame = !std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)(float)>;
  info->hasTriggers = !std::is_same_v<decltype(&T::OnTriggerEnter), void (Component::*)(Collider&)> ||
                      !std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)> ||
                      !std::is_same_v<decltype(&T::OnTriggerExit), void (Component::*)(Collider&)>;
  info->hasCollisions = !std::is_same_v<decltype(&T::OnCollisionEnter), void (Component::*)(Collider&)> ||
                        !std::is_same_v<decltype(&T::OnCollisionExit), void (Component::*)(Collider&)>;
  if constexpr (requires { T::triggerTag; }) info->triggerTag = T::triggerTag;
  if constexpr (requires(const T& t, const std::string& f) { t.CheckTemplate(f); })
    info->checkTemplate = [](const Component& c, const std::string& file) {
      static_cast<const T&>(c).CheckTemplate(file);
    };
  Add(std::move(info));
}

}  // namespace uc
