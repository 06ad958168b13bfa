#pragma once
#include <vector>

#include "engine/Behaviour.h"

namespace uc {

/// A layout spot inside a template: spawns one of its alternatives in its place, as its child.
class SpawnTile : public Behaviour {
 public:
  std::vector<TemplateRef> objectsToSpawn;

  void OnStart() override;

  static constexpr auto fields = std::tuple{Field("objectsToSpawn", &SpawnTile::objectsToSpawn)};
};

}  // namespace uc
