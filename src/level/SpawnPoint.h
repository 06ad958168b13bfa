#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "level/SpawnObject.h"

namespace uc {

/// A place in a room that, 1.5 seconds after it comes into being, spawns one entry of its weighted
/// table, shifted toward the end of the table as the run's difficulty grows.
class SpawnPoint : public Behaviour {
 public:
  /// In rising order of strength: the difficulty shift moves draws toward the end.
  std::vector<SpawnObject> lootTable;
  TemplateRef resultObject;
  float calDropchance = 0;
  float itemWeight = 0;
  float randomValue = 0;
  float dificulty = 0;

  /// One draw; leaves the chosen template in resultObject (empty when the drop roll or the walk
  /// fails). dropChance is a percentage.
  void CalculateObject(float dropChance);

  void OnStart() override;

 private:
  Routine SpawnLater();

 public:  // the lists come last, once every member is declared
  static constexpr auto fields = std::tuple{
      Field("lootTable", &SpawnPoint::lootTable),         Field("resultObject", &SpawnPoint::resultObject),
      Field("calDropchance", &SpawnPoint::calDropchance), Field("itemWeight", &SpawnPoint::itemWeight),
      Field("randomValue", &SpawnPoint::randomValue),     Field("dificulty", &SpawnPoint::dificulty)};
};

}  // namespace uc
