#pragma once
// Helpers shared by the level tests: reading private fields through the field lists, the
// shipped stage's own entries, and small terrain fixtures.
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/TypeRegistry.h"

namespace uc::test {

/// A field of a component as its dump shows it (private state included).
inline Json FieldOf(const Component& c, const std::string& name) {
  const FieldInfo* f = c.Type().FindField(name);
  return f ? f->write(c) : Json();
}

/// The shipped stage scene reduced to the entries whose names are listed (the level's own).
inline Json StageEntries(const std::vector<std::string>& names) {
  std::ifstream f(std::string(UNDERCROFT_TEST_ASSETS) + "/scenes/stage.json");
  Json doc = Json::parse(f);
  Json out = {{"name", "stage"}, {"entities", Json::array()}};
  for (Json e : doc["entities"])
    for (const auto& n : names)
      if (e.value("name", "") == n) {
        // The entry and exit placement on the walker points at the player, which is not the
        // level's; it leaves with it.
        if (e.contains("components")) {
          Json kept = Json::array();
          for (const Json& c : e["components"])
            if (c.value("type", "") != "SpawnManager") kept.push_back(c);
          e["components"] = kept;
        }
        out["entities"].push_back(e);
      }
  return out;
}

/// A cell of the 4 x 4 stage grid from a position (cell centres 16 apart, top row at y 0).
struct Cell {
  int col = 0, row = 0;
  bool operator==(const Cell&) const = default;
  bool operator<(const Cell& o) const { return row != o.row ? row < o.row : col < o.col; }
};
inline Cell CellAt(Vec3 p) {
  return {static_cast<int>(std::lround(p.x / 16)), static_cast<int>(std::lround(-p.y / 16))};
}

}  // namespace uc::test
