#include "engine/TypeRegistry.h"

#include "engine/Entity.h"
#include "engine/World.h"

namespace uc {

TypeRegistry& TypeRegistry::Instance() {
  static TypeRegistry r;
  return r;
}

void TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
  TypeInfo* raw = info.get();
  m_byType[raw->cppType] = raw;
  m_order.push_back(raw);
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

void BindCreatedType(Component& c, const TypeInfo& t) { c.m_type = &t; }

void StartRoutineOf(Component& c, Routine r) { c.StartRoutine(std::move(r)); }

}  // namespace uc
