#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Random.h"

namespace uc {

/// The walker: steps through the stage's grid of cells from a starting cell down to the bottom
/// row, placing a room in every cell it enters, so that the rooms form one connected route.
class LevelGeneration : public Behaviour {
 public:
  /// Cells where a walk may begin (only their positions are read); expected in the top row.
  std::vector<EntityRef> startingPositions;
  /// Room templates. 1 to 4 are the route rooms (roomType = index), the rest fill the grid.
  std::vector<TemplateRef> rooms;

 private:
  /// Next step: 1 or 2 right, 3 or 4 left, 5 down.
  int direction = 0;

 public:
  /// Set once the walk has tried to go down from the bottom row; never cleared.
  bool stopGeneration = false;

 private:
  /// Down steps since the last side step that moved, counting the one in progress.
  int downCounter = 0;

 public:
  /// Distance between neighbouring cell centres (the cell size).
  float moveIncrement = 0;

 private:
  float timeBtwSpawn = 0;

 public:
  float startTimeBtwSpawn = 0;
  LayerMask whatIsRoom;
  float minX = 0;
  float maxX = 0;
  float minY = 0;
  float radius = 5;
  bool isBoss = false;

  /// The seed of this stage's generation: the walk, and through the rooms it places every room's
  /// layout, spawns and looks. Drawn from the run's generator when the stage is built, before any
  /// frame, so a run seed gives the same stage at any frame rate, in a window or headless.
  uint64_t stageSeed = 0;

  /// The grid is whole: the walk has ended and the grid markers have filled every empty cell
  /// (they do it in the frames that follow the end).
  bool GridComplete() const { return stopGeneration && m_sinceStop >= 0.1f; }

  void OnCreate() override;
  /// The number of the stage being built: one past the stage whose exit saved the run.
  int StageNumber() const;
  void OnStart() override;
  void OnFrame(float dt) override;

 private:
  void Move();
  void StepRight();
  void StepLeft();
  void StepDown();
  void PlaceRoom(int index, Vec3 at);
  // The walk's own draws, apart from everything else that draws while the walk goes on.
  Random m_walk;
  int m_placed = 0;
  float m_sinceStop = 0;

 public:  // the lists come last, once every member is declared
  static constexpr auto fields =
      std::tuple{Field("startingPositions", &LevelGeneration::startingPositions),
                 Field("rooms", &LevelGeneration::rooms),
                 Field("direction", &LevelGeneration::direction),
                 Field("stopGeneration", &LevelGeneration::stopGeneration),
                 Field("downCounter", &LevelGeneration::downCounter),
                 Field("moveIncrement", &LevelGeneration::moveIncrement, AtLeast(1)),
                 Field("timeBtwSpawn", &LevelGeneration::timeBtwSpawn),
                 Field("startTimeBtwSpawn", &LevelGeneration::startTimeBtwSpawn),
                 Field("whatIsRoom", &LevelGeneration::whatIsRoom),
                 Field("minX", &LevelGeneration::minX),
                 Field("maxX", &LevelGeneration::maxX),
                 Field("minY", &LevelGeneration::minY),
                 Field("radius", &LevelGeneration::radius),
                 Field("isBoss", &LevelGeneration::isBoss)};
};

}  // namespace uc
