#pragma once
#include "engine/Fields.h"
#include "engine/Template.h"

namespace uc {

/// One entry of a spawn point's table: what it spawns and its weight.
struct SpawnObject {
  /// Empty: the entry spawns nothing (a table may start with "nothing" so that rooms stay
  /// sparse early in a run).
  TemplateRef item;
  float dropRarity = 0;

  static constexpr auto fields =
      std::tuple{Field("item", &SpawnObject::item), Field("dropRarity", &SpawnObject::dropRarity)};
};

}  // namespace uc
