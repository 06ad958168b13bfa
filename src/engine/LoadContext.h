#pragma once
/// What a field reader needs while designer data is turned into entities: where it is (for
/// error messages) and how to resolve references.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Fields.h"

namespace uc {

class Entity;
class Engine;
class TemplateLibrary;

class LoadContext {
 public:
  LoadContext(Engine* engine, std::string file) : m_engine(engine), m_file(std::move(file)) {}

  Engine* GetEngine() const { return m_engine; }
  const std::string& File() const { return m_file; }
  void SetFile(std::string f) { m_file = std::move(f); }
  /// The entity whose component is being read; relative references start from it.
  Entity* Owner() const { return m_owner; }
  void SetOwner(Entity* e, std::string path) {
    m_owner = e;
    m_entityPath = std::move(path);
  }
  const std::string& EntityPath() const { return m_entityPath; }
  std::string FieldPath() const;
  void PushField(std::string name) { m_fields.push_back(std::move(name)); }
  void PopField() {
    if (!m_fields.empty()) m_fields.pop_back();
  }

  /// Top-level entities of a scene being loaded (what "#Name" at scene level refers to).
  std::vector<Entity*>* sceneRoots = nullptr;

  [[noreturn]] void Fail(const std::string& message) const;
  /// Fails naming `field` of the component being checked (see Component::CheckData).
  [[noreturn]] void FailAt(const std::string& field, const std::string& message);

  /// The range the field being read allows (set by LimitsScope).
  const FieldLimits& Limits() const { return m_limits; }
  void SetLimits(const FieldLimits& l) { m_limits = l; }

 private:
  FieldLimits m_limits;
  Engine* m_engine;
  std::string m_file;
  Entity* m_owner = nullptr;
  std::string m_entityPath;
  std::vector<std::string> m_fields;
};

/// Source entity -> copy, built while a tree is copied; references to entities inside the
/// copied tree are redirected to their copies, references outside stay as they are.
class CloneMap {
 public:
  void Add(const Entity* from, Entity* to);
  Entity* Find(const Entity* from) const;

 private:
  // Pairs as added, sorted by source when first looked up after an add: a spawn adds a whole
  // tree, then looks up each of its entities.
  mutable std::vector<std::pair<const Entity*, Entity*>> m_pairs;
  mutable bool m_sorted = true;
};

}  // namespace uc
