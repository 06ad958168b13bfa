#pragma once
/// The state dump: settings, every entity of the scene and every field of every component.
#include <string>

#include "engine/Fields.h"

namespace uc {

class Engine;
class Entity;
class World;

/// {"frame", "time", "scene", "seed", "settings", "entities": [{"id", "name", "tag", "layer",
///  "active", "activeInHierarchy", "position", "parent", "components": [{"type", "fields"}]}]}
Json DumpState(Engine& engine, World& world);
/// One entity as the dump lists it (id, name, tag, layer, flags, position, rotation, parent,
/// components with every field).
Json DumpEntity(Entity& entity);
/// Writes the dump atomically; false with a log line on failure.
bool WriteDump(Engine& engine, World& world, const std::string& file);

}  // namespace uc
