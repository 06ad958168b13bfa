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
  /// Half the width and height of a box around the place where the player arrives in which this
  /// point spawns nothing (zero: anywhere). Enemy points keep clear of it, so that whoever reads
  /// the stage's first screen before moving is neither seen nor touched.
  Vec2 entranceClearance;

  /// One draw; leaves the chosen template in resultObject (empty when the drop roll or the walk
  /// fails). dropChance is a percentage.
  void CalculateObject(float dropChance);

  void OnStart() override;

 private:
  Routine SpawnLater();
  bool NearTheEntrance() const;

 public:  // the lists come last, once every member is declared
  static constexpr auto fields = std::tuple{Field("lootTable", &SpawnPoint::lootTable),
                                            Field("resultObject", &SpawnPoint::resultObject),
                                            Field("calDropchance", &SpawnPoint::calDropchance),
                                            Field("itemWeight", &SpawnPoint::itemWeight),
                                            Field("randomValue", &SpawnPoint::randomValue),
                                            Field("dificulty", &SpawnPoint::dificulty),
                                            Field("entranceClearance", &SpawnPoint::entranceClearance)};
};

}  // namespace uc
