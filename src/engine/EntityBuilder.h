#pragma once
/// Turns expanded entity-tree JSON into entities of a world, in two passes: first every entity
/// and component, then every field (so references anywhere in the tree resolve).
#include <string>
#include <vector>

#include "engine/Fields.h"

namespace uc {

class World;
class Engine;
class Entity;
class Component;

class EntityBuilder {
 public:
  EntityBuilder(World& world, Engine& engine, std::string file);
  /// Builds a node and its children under `parent` (not yet born: no callbacks run). The node
  /// must outlive ApplyFields, which reads the fields from it in place.
  Entity* BuildNode(const Json& node, Entity* parent);
  /// Reads every component's fields. `sceneRoots` is set when building a scene.
  void ApplyFields(std::vector<Entity*>* sceneRoots = nullptr);
  /// Builds stamped nodes from their JSON too (for the prototypes themselves).
  void BuildWithoutStamps() { m_useStamps = false; }

 private:
  bool CopyPrototype(const Entity& prototype, const Json& node, Entity& e, const Json& overComponents,
                     const std::string& file);
  void QueueChecks(const Json& node, Entity& e);
  struct Pending {
    Component* component;
    const Json* fields;  // nullptr: none
    std::string file;
    const Json* origin;  // field -> the file that set it, when not `file`; nullptr: none
  };
  World& m_world;
  Engine& m_engine;
  std::string m_file;
  std::vector<Pending> m_pending;
  bool m_useStamps = true;
};

}  // namespace uc
