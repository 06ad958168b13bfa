#pragma once
/// Rooms drawn in the Tiled map editor, loaded as templates. A map saved as JSON (.tmj) becomes
/// one entity tree in the template form (see TemplateLibrary):
///
///  - the map is the root, named after the file, centred on the map's middle; one unit is
///    `pixelsPerUnit` pixels (a map property, 16 when absent), y grows upward;
///  - every layer becomes a child entity named after the layer (group layers nest, offsets kept);
///  - every filled cell of a tile layer becomes an entity at the cell's centre whose properties
///    come from its tile in the tileset (embedded, or an external .tsj); a tile must name its
///    template with the property `template` ("level/stone");
///  - every object of an object layer becomes an entity at the object's centre (a point object at
///    its point), turned by its rotation, named after the object;
///  - custom properties, on the map, a layer, a tile or an object, set up the entity:
///    `template` (its base template), `name`, `tag`, `layer`, `active`, and `Type.field` for a
///    field of a component ("SpawnPoint.dropChance" = 50); a string value that starts with '['
///    or '{' is read as JSON ("SpawnTile.objectsToSpawn" = ["template:rooms/chunks/a", ...]); a
///    property of a custom class type names a component and its members are the fields.
///
/// Flipped tiles set SpriteRenderer.flipX / flipY; rotated tiles, image layers and Tiled's own
/// object templates are not read. Main thread only, like every load.
#include <string>

#include "engine/Fields.h"

namespace uc {

/// Reads the map at `path` and returns the template tree. Throws DataError naming the file, the
/// layer and object or cell, and what is wrong.
Json ConvertTiledMap(const std::string& path, const std::string& templateName);

}  // namespace uc
