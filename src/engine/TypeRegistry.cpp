/*
 * Keeps one TypeInfo per component class and finds it by name or by C++ type. The name map owns
 * the entries; the type map and the ordered list hold raw pointers to them, and nothing here
 * erases an entry. Register runs CheckNewRegistration, builds the TypeInfo and hands it to Add,
 * after which Create can make components by name.
 */
#include "engine/TypeRegistry.h"

#include <cxxabi.h>

#include <cstdlib>
#include <stdexcept>

#include "engine/Entity.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace uc {

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry r;
  return r;
}

void TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
  TypeInfo* raw = info.get();
  // The id is the position in m_order: the first type gets 0, the third 2.
  raw->id = static_cast<uint32_t>(m_order.size());
  m_byType[raw->cppType] = raw;
  m_order.push_back(raw);
  // Replacing an entry here would destroy it and leave the raw pointers dangling, so the name must
  // be free; Register checks that beforehand.
  m_byName[raw->name] = std::move(info);
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
  auto it = m_byName.find(name);
  return it == m_byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index t) const {
  auto it = m_byType.find(t);
  return it == m_byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const { return {m_order.begin(), m_order.end()}; }

std::unique_ptr<Component> TypeRegistry::Create(const std::string& name) const {
  const TypeInfo* t = Find(name);
  return t ? t->create() : nullptr;
}

namespace {
std::string CppName(std::type_index type) {
  int status = 0;
  // The buffer comes from malloc, hence free below; on failure the mangled name is returned
  // instead.
  char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && readable ? readable : type.name();
  std::free(readable);
  return name;
}
}  // namespace

bool CheckNewRegistration(const TypeRegistry& registry, const std::string& name, std::type_index type) {
  const TypeInfo* byName = registry.Find(name);
  const TypeInfo* byType = registry.Find(type);
  // Both lookups meeting in one entry means this exact pair exists. Two nulls also compare equal,
  // hence the byName test.
  if (byName && byName == byType) return true;
  if (byName)
    throw std::logic_error("component type '" + name + "' registered twice: for " + CppName(byName->cppType) +
                           " and for " + CppName(type));
  if (byType)
    throw std::logic_error("component class " + CppName(type) + " registered twice: as '" + byType->name +
                           "' and as '" + name + "'");
  return false;
}

const TypeInfo& TypeRegistry::Unregistered(std::type_index type,
                                           const std::function<void(const std::string&)>& registerAs) {
  const std::string name = CppName(type);
  if (requireRegistration)
    throw std::logic_error("AddComponent of " + name + ", which no Register call named");
  Log("Component class " + name + " was never registered; registered under that name");
  // registerAs must register exactly `type`, because the lookup below is dereferenced unchecked.
  registerAs(name);
  return *Find(type);
}

const FieldInfo* TypeInfo::FindField(const std::string& n) const {
  for (const auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OperationInfo* TypeInfo::FindOperation(const std::string& n) const {
  for (const auto& o : operations)
    if (o.name == n) return &o;
  return nullptr;
}

void BindCreatedType(Component& c, const TypeInfo& t) {
  // The component keeps a pointer to the TypeInfo, which must therefore outlive it.
  c.m_type = &t;
  c.m_typeId = t.id;
}

void StartRoutineOf(Component& c, Routine r) { c.StartRoutine(std::move(r)); }

}  // namespace uc
