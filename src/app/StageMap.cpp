#include "app/StageMap.h"

#include <algorithm>

#include "app/AppHooks.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"
#include "engine/render/SoftwareCanvas.h"
#include "level/Room.h"

namespace uc {

namespace {
constexpr float kPixelsPerUnit = 16;
// Room cells are 16 units across; one unit more on every side shows the stage's walls.
constexpr float kRoomHalf = 8, kMargin = 1;

// The rooms when the scene has any, otherwise whatever the sprites cover.
bool StageBounds(World& world, Vec2& lo, Vec2& hi) {
  bool any = false;
  auto grow = [&](Vec2 a, Vec2 b) {
    lo = any ? Vec2{std::min(lo.x, a.x), std::min(lo.y, a.y)} : a;
    hi = any ? Vec2{std::max(hi.x, b.x), std::max(hi.y, b.y)} : b;
    any = true;
  };
  for (Room* room : world.FindAllByType<Room>(true)) {
    if (room->GetEntity().IsDestroying()) continue;
    Vec2 c = room->GetEntity().Position().xy();
    grow(c - Vec2{kRoomHalf, kRoomHalf}, c + Vec2{kRoomHalf, kRoomHalf});
  }
  if (!any) {
    for (SpriteRenderer* s : world.FindAllByType<SpriteRenderer>()) {
      Vec2 c = s->GetEntity().Position().xy();
      grow(c - Vec2{1, 1}, c + Vec2{1, 1});
    }
  }
  if (!any) return false;
  lo -= Vec2{kMargin, kMargin};
  hi += Vec2{kMargin, kMargin};
  return true;
}
}  // namespace

void InstallStageMap() {
  AppHooks::Instance().stageMap = [](Engine& engine, World& world, const std::string& file,
                                     std::string& error) {
    Vec2 lo, hi;
    if (!StageBounds(world, lo, hi)) {
      error = "the scene holds nothing to draw";
      return false;
    }
    return RenderRegionToPng(engine, world, lo, hi, kPixelsPerUnit, file, error);
  };
}

}  // namespace uc
