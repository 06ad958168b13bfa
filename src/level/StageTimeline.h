#pragma once

namespace uc {

// clang-format off
/// Every timer of a generated stage's start, in one place. The behaviours wait exactly these
/// times (or the designer fields named below), so the order of the start can be read here and
/// changed here. Seconds of scaled game time.
///
/// | who                        | waits                        | counted from                       | then                                                      | must come after          |
/// |----------------------------|------------------------------|------------------------------------|-----------------------------------------------------------|--------------------------|
/// | `LevelGeneration` (walker) | `startTimeBtwSpawn` per step | its first frame                    | one room per step, until a down step off the grid         | -                        |
/// | `SpawnManager` entry       | `kEntryDelay`                | the stage's start                  | entrance, player moved there and activated, camera follows; the vitals load the run | room 1 (placed at start) |
/// | `Tile` (each tile)         | `kTileLookDelay`             | the tile's start (its room placed) | picks its look from its neighbours                        | the rooms beside it      |
/// | `SpawnPoint`               | `kSpawnDelay`                | its start (its room placed)        | spawns its draw                                           | the stage's "Dificulty" (entry) |
/// | `Details` (decorations)    | `kDecorationDelay`           | its start (its room placed)        | stays only on terrain                                     | the tile looks           |
/// | `RoomPos` (grid markers)   | `kMarkerLifetime`            | the walk's end                     | every marker gone (empty cells filled at once)            | the walk                 |
/// | `Render` scan              | `kContentsScanDelay`         | its first frame after the walk's end | records the colliders in the room's box                 | the room's spawns        |
/// | `Render` report            | `kAwakeTime`                 | the scan                           | reports itself loaded                                     | the scan                 |
/// | `Render` sleep             | `renderTime` (`kAwakeTime`)  | the scan, or the activation box leaving the room | sleeps                                      | the scan                 |
/// | `SpawnManager` exit        | `kExitDelay`                 | the stage's start                  | exit placed, navigation graph rescanned                   | the walk (3.5 s on average) |
/// | `GameManager`              | `kRoomsToLoad` reports       | -                                  | load screen lifted, "Theme" starts, banner shown          | the rooms' reports       |
// clang-format on
struct StageTimeline {
  static constexpr float kEntryDelay = 0.05f;
  static constexpr float kTileLookDelay = 1.0f;
  static constexpr float kSpawnDelay = 1.5f;
  static constexpr float kDecorationDelay = 3.0f;
  static constexpr float kMarkerLifetime = 1.0f;
  static constexpr float kContentsScanDelay = 0.5f;
  /// Seconds a room stays awake after the activation box last reached it.
  static constexpr float kAwakeTime = 1.5f;
  static constexpr float kExitDelay = 5.0f;
};

static_assert(StageTimeline::kDecorationDelay > StageTimeline::kTileLookDelay,
              "decorations decide on the terrain once the tiles have their looks");
static_assert(StageTimeline::kExitDelay > StageTimeline::kEntryDelay, "the exit comes after the entrance");

}  // namespace uc
