/*
 * Checks a walker's settings and its room templates before the stage is built, and throws a
 * DataError at the first breach. The order matters: the list is checked first, then the extent of
 * the grid, then templates 1 to 4, because the later steps dereference what the earlier ones found
 * present. The solid boxes RoomLayout gathers from each template are compared with the gate
 * rectangles of the sides that template must open. A pass is noted under a key, and a later check
 * with the same key returns at once.
 */
#include "level/RoomContract.h"

#include <algorithm>
#include <cmath>

#include "engine/DataError.h"
#include "engine/Layers.h"
#include "level/LevelGeneration.h"
#include "level/Room.h"

namespace uc {

namespace {
constexpr float kDesignCell = 16;    // the gate numbers below are for 16-unit cells and scale with the cell
constexpr float kSlack = 0.01f;      // a box that only touches a gate does not block it
constexpr int kMostWalkCells = 256;  // the shipped stage's grid is 4 x 4

std::string FormatCount(double n) {
  // Converting a double too large for a long is undefined, so counts from 1e9 up become words.
  return n < 1e9 ? std::to_string(static_cast<long>(n)) : std::string("too many");
}

std::string Describe(Vec2 lo, Vec2 hi) {
  auto f = [](float v) {
    std::string s = std::to_string(v);
    // Six decimals come in: 2.500000 becomes 2.5, and 10.000000 becomes "10." and then 10. The
    // point stops the stripping, so the zeros of a whole number survive.
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  };
  return "x " + f(lo.x) + ".." + f(hi.x) + ", y " + f(lo.y) + ".." + f(hi.y);
}
}  // namespace

void RoomContract::Gate(Side side, float cell, Vec2& min, Vec2& max) {
  // A cell of 8 gives k = 0.5, so the left gate shrinks from x -8..-6, y -6..-2 to x -4..-3, y
  // -3..-1. Left and right share their y range, top and bottom their x range, which is what makes
  // the gates of neighbours line up.
  float k = cell / kDesignCell;
  switch (side) {
    case Side::Left:
      min = {-8, -6};
      max = {-6, -2};
      break;
    case Side::Right:
      min = {6, -6};
      max = {8, -2};
      break;
    case Side::Top:
      min = {-2, 6};
      max = {2, 8};
      break;
    case Side::Bottom:
      min = {-2, -8};
      max = {2, -6};
      break;
  }
  min *= k;
  max *= k;
}

std::vector<RoomContract::Side> RoomContract::RequiredSides(int index) {
  switch (index) {
    case 1:
      return {Side::Left, Side::Right};
    case 2:
      return {Side::Left, Side::Right, Side::Bottom};
    case 3:
      return {Side::Left, Side::Right, Side::Top};
    case 4:
      return {Side::Left, Side::Right, Side::Top, Side::Bottom};
    default:
      // An index outside the route rooms demands no opening.
      return {};
  }
}

const char* RoomContract::Name(Side side) {
  switch (side) {
    case Side::Left:
      return "left";
    case Side::Right:
      return "right";
    case Side::Top:
      return "top";
    default:
      return "bottom";
  }
}

// Overlap must exceed the slack on both axes. In a 16-unit cell the left gate ends at x -6: a box
// starting at -6 is let through, one starting at -6.5 blocks if its height overlaps too. One-way
// boxes count like the others. The result points into `solids` and is valid only as long as that
// vector is unchanged.
const SolidBox* RoomContract::Blocking(const std::vector<SolidBox>& solids, Side side, float cell) {
  Vec2 lo, hi;
  Gate(side, cell, lo, hi);
  for (const SolidBox& b : solids)
    if (b.min.x < hi.x - kSlack && b.max.x > lo.x + kSlack && b.min.y < hi.y - kSlack &&
        b.max.y > lo.y + kSlack)
      return &b;
  return nullptr;
}

void RoomContract::Check(const LevelGeneration& walker) {
  World& world = walker.GetWorld();
  Engine& engine = world.GetEngine();
  // What the check reads: the room templates by name and the walker's cell and room layers.
  std::string key = "room contract";
  for (const TemplateRef& t : walker.rooms) key += " " + (t ? t->Name() : std::string("-"));
  key +=
      " cell " + std::to_string(walker.moveIncrement) + " layers " + std::to_string(walker.whatIsRoom.bits);
  // Only a pass is noted, at the very end; a breach throws before that, so it is reported again at
  // the next load.
  if (engine.Templates().CheckedBefore(key)) return;
  std::string sceneFile = world.SceneIndex() >= 0 && world.SceneIndex() < engine.SceneCount()
                              ? engine.SceneFile(world.SceneIndex())
                              : world.SceneName();
  const std::string entity = walker.GetEntity().Path();
  if (walker.rooms.size() < 5)
    throw DataError(
        sceneFile, entity, "LevelGeneration.rooms",
        "the walk needs at least five room templates (index 0 and the route rooms 1 to 4), found " +
            std::to_string(walker.rooms.size()));
  for (size_t i = 0; i < walker.rooms.size(); ++i)
    if (!walker.rooms[i])
      throw DataError(sceneFile, entity, "LevelGeneration.rooms",
                      "entry " + std::to_string(i) + " names no template");

  // The walk ends only on a step down past minY: steps that are not of a room's size, or a grid
  // of more rooms than a stage can hold, would build for ever.
  auto grid = [&](const char* field, const std::string& why) {
    // Never returns, so the code after a call may rely on the condition it tested, as with `at`
    // below.
    throw DataError(sceneFile, entity, std::string("LevelGeneration.") + field, why);
  };
  // Written as a negation so that NaN is refused too; the same goes for the bounds below.
  if (!(walker.moveIncrement >= 1))
    grid("moveIncrement", "the walk's step must be at least 1 (a room's width)");
  if (!(walker.maxX >= walker.minX)) grid("maxX", "must not be less than minX");
  if (walker.startingPositions.empty()) grid("startingPositions", "the walk needs at least one start");
  // The walk draws its start at random, so every entry has to hold.
  for (const EntityRef& start : walker.startingPositions) {
    const Entity* at = start.Get();
    if (!at) grid("startingPositions", "a start names no entity");
    // With minX 0, maxX 48 and a step of 16 this is 48 / 16 + 1 = 4 columns. A start below minY
    // still counts as one row.
    const double columns = std::floor((walker.maxX - walker.minX) / walker.moveIncrement) + 1;
    const double rows = std::floor(std::max(0.0f, at->Position().y - walker.minY) / walker.moveIncrement) + 1;
    if (columns * rows > kMostWalkCells)
      grid("moveIncrement", "the walk from " + at->name + " spans " + FormatCount(columns) + " x " +
                                FormatCount(rows) + " cells; a stage holds at most " +
                                std::to_string(kMostWalkCells));
  }

  // The walk itself places only these four, so the other entries need no more than to name a
  // template.
  for (int index = 1; index <= 4; ++index) {
    const Template& t = *walker.rooms[static_cast<size_t>(index)];
    std::string file = engine.Templates().FileOf(t.Name());
    if (file.empty()) file = t.Name();
    const Entity& root = t.Root();
    const std::string prefix = "room template " + std::to_string(index) + " of the walk ";
    const Room* room = root.GetComponent<Room>();
    if (!room) throw DataError(file, root.name, "", prefix + "has no Room on its root");
    // StepDown trusts this number: a room claiming 2 or 4 is left in place when the walk goes
    // down, so a wrong value could leave the route closed.
    if (room->roomType != index)
      throw DataError(
          file, root.name, "Room.roomType",
          prefix + "must have roomType " + std::to_string(index) + ", has " + std::to_string(room->roomType));
    // StepDown finds the room it stands in by a query on these layers. A room it could not find
    // would not be removed, and the replacement would be placed on top of it.
    bool findable = !root.GetComponents<Collider>().empty() && walker.whatIsRoom.Contains(root.layer);
    if (!findable) {
      // Either side may be wrong: the room's root, or the walker's list of layers.
      std::string layers;
      for (int layer = 0; layer < 32; ++layer)
        if (walker.whatIsRoom.Contains(layer))
          layers += (layers.empty() ? "" : ", ") + Layers::LayerToName(layer);
      throw DataError(file, root.name, "",
                      prefix + "needs a collider on its root on one of the walker's whatIsRoom layers (" +
                          sceneFile + ": entity '" + entity + "': field 'LevelGeneration.whatIsRoom': " +
                          (layers.empty() ? "none" : layers) + ")");
    }
    // Every alternative of every spot goes into one list, so a gate clear of all these boxes is
    // clear in whichever variant gets built. The boxes are relative to the root, as the gates are
    // to the cell's centre.
    std::vector<SolidBox> solids =
        RoomLayout::Solids(root, RoomLayout::PlayerSolidLayers(), RoomLayout::Every());
    for (Side side : RequiredSides(index)) {
      if (const SolidBox* b = Blocking(solids, side, walker.moveIncrement)) {
        Vec2 lo, hi;
        Gate(side, walker.moveIncrement, lo, hi);
        throw DataError(
            file, b->path, "",
            prefix + "must open on the " + Name(side) + " (" + Describe(lo, hi) +
                " from the room's centre must stay clear in every variant), but this collider covers " +
                Describe(b->min, b->max));
      }
    }
  }
  engine.Templates().NoteChecked(key);
}

}  // namespace uc
