#include "level/LevelGeneration.h"

#include "level/LevelRandom.h"
#include "level/Room.h"
#include "level/RoomContract.h"
#include "menus/RunSeed.h"
#include "run/SaveSystem.h"

namespace uc {

namespace {
constexpr int kRight = 1, kLeft = 3, kDown = 5;
}  // namespace

void LevelGeneration::OnCreate() {
  // A broken room list would only show up as a stage that cannot be crossed; refuse it at load.
  if (!isBoss) RoomContract::Check(*this);
  // A run builds each stage from its seed and the stage's number alone, whatever was drawn
  // before: the same run seed is the same dungeon, stage after stage. A stage started straight
  // from the command line has no run seed stored yet; the program's seed is the run's, the one
  // its pause menu shows (the run controller keeps it once the run goes on).
  if (!isBoss) {
    auto seed = runseed::Stored(Settings());
    Rand().Seed(runseed::StageSeed(seed ? *seed : static_cast<uint32_t>(Rand().SeedValue()), StageNumber()));
  }
  // Every draw of the stage comes from here (see LevelRandom).
  stageSeed = Rand().Next();
  m_walk.Seed(Random::Mix(stageSeed, static_cast<uint64_t>(LevelRandom::Purpose::Walk)));
}

int LevelGeneration::StageNumber() const {
  if (Settings().Get(runseed::kNewRunKey) >= 1) return 1;
  auto saved = SaveSystem::LoadPlayer(GetWorld().GetEngine().DataDir());
  return saved ? saved->level + 1 : 1;
}

void LevelGeneration::OnStart() {
  if (isBoss) return;
  int start = m_walk.Range(0, static_cast<int>(startingPositions.size()));
  GetEntity().SetPosition(startingPositions.at(start)->Position());
  PlaceRoom(1, GetEntity().Position());
  direction = m_walk.Range(1, 6);
}

void LevelGeneration::OnFrame(float dt) {
  if (isBoss) return;
  if (Input().GetKeyDown("LeftControl")) GetWorld().LoadScene(GetWorld().SceneIndex());
  if (stopGeneration) m_sinceStop += dt;
  if (timeBtwSpawn <= 0 && !stopGeneration) {
    Move();
    timeBtwSpawn = startTimeBtwSpawn;
  } else {
    timeBtwSpawn -= dt;
  }
}

void LevelGeneration::Move() {
  if (direction == 1 || direction == 2)
    StepRight();
  else if (direction == 3 || direction == 4)
    StepLeft();
  else if (direction == kDown)
    StepDown();
}

void LevelGeneration::PlaceRoom(int index, Vec3 at) {
  Entity* placed = Spawn(*rooms.at(index), at);
  if (Room* room = placed ? placed->GetComponent<Room>() : nullptr) {
    room->seed = Random::Mix(LevelRandom::SeedAt(stageSeed, LevelRandom::Purpose::Layout, at), ++m_placed);
    room->walker = this;
  }
}

void LevelGeneration::StepRight() {
  Vec3 p = GetEntity().Position();
  if (p.x >= maxX) {
    direction = kDown;
    return;
  }
  downCounter = 0;
  GetEntity().SetPosition({p.x + moveIncrement, p.y, 0});
  PlaceRoom(m_walk.Range(1, 4), GetEntity().Position());
  // Never back to the left within a row, so no cell is entered twice.
  direction = m_walk.Range(1, 6);
  if (direction == 3)
    direction = kRight;
  else if (direction == 4)
    direction = kDown;
}

void LevelGeneration::StepLeft() {
  Vec3 p = GetEntity().Position();
  if (p.x <= minX) {
    direction = kDown;
    return;
  }
  downCounter = 0;
  GetEntity().SetPosition({p.x - moveIncrement, p.y, 0});
  PlaceRoom(m_walk.Range(1, 4), GetEntity().Position());
  direction = m_walk.Range(3, 6);
}

void LevelGeneration::StepDown() {
  ++downCounter;
  Vec3 p = GetEntity().Position();
  if (p.y <= minY) {
    stopGeneration = true;
    return;
  }
  Collider* here = GetWorld().Physics().OverlapCircle(p.xy(), 1, whatIsRoom);
  Room* room = here ? here->GetEntity().GetComponent<Room>() : nullptr;
  LogLine(here ? here->GetEntity().name : std::string("no room under the walker"));
  if (!room || (room->roomType != 2 && room->roomType != 4)) {
    // The room must open downward. Without a room here (data the contract does not allow) the
    // replacement still goes in, so the route stays connected.
    if (room) room->RoomDestruction();
    int replacement = 4;
    if (downCounter < 2) {
      replacement = m_walk.Range(2, 5);
      if (replacement == 3) replacement = 2;
    }
    PlaceRoom(replacement, p);
  }
  GetEntity().SetPosition({p.x, p.y - moveIncrement, 0});
  PlaceRoom(m_walk.Range(3, 5), GetEntity().Position());
  direction = m_walk.Range(1, 6);
}

}  // namespace uc
