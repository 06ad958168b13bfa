/*
 * Turns box colliders into one-unit cells holding a mask of bits, then searches outward from a
 * start over the cells where the player can stand. The constructor does the marking once, so the
 * grid is a snapshot that later terrain changes do not alter. Reachable works breadth first,
 * taking falls from Landing and jumps from JumpLanding, which follows the arc using the same cell
 * tests.
 */
#include "level/StageReach.h"

#include <cmath>
#include <deque>

#include "engine/Physics.h"
#include "level/JumpArc.h"

namespace uc {

StageReach::StageReach(World& world, LayerMask solid) {
  bool any = false;
  for (Entity* e : world.Entities()) {
    if (e->IsDestroying()) continue;
    for (BoxCollider2D* box : e->GetComponents<BoxCollider2D>()) {
      const bool hazard =
          box->isTrigger && (e->CompareTag("Fire") || e->CompareTag("Poison") || e->CompareTag("Web"));
      if (!hazard && (box->isTrigger || !solid.Contains(e->layer))) continue;
      const Vec3 scale = e->LossyScale();
      // The offset keeps the scale's sign, so a mirrored box lands on its other side; the extents
      // drop it to stay positive.
      const Vec2 c = e->Position().xy() + Vec2(box->offset.x * scale.x, box->offset.y * scale.y);
      const Vec2 half(box->size.x * std::fabs(scale.x) / 2, box->size.y * std::fabs(scale.y) / 2);
      // Webs block Fits; fire and poison do not, so routes may cross them.
      const unsigned char what = !hazard                ? (box->oneWay ? kLedge : kSolid)
                                 : e->CompareTag("Web") ? kWeb
                                                        : kHarm;
      Mark(c - half, c + half, what);
      const int low = static_cast<int>(std::floor(c.y - half.y));
      // The first box replaces the default 0, so Landing stops at the lowest box even when that
      // lies above row 0.
      m_bottom = any ? std::min(m_bottom, low) : low;
      any = true;
    }
  }
}

void StageReach::Mark(Vec2 lo, Vec2 hi, unsigned char what) {
  // Shrinks the box so that a sliver does not claim a neighbouring cell: 1.98 to 3.02 marks only
  // cell 2.
  const float eps = 0.05f;
  for (int x = static_cast<int>(std::floor(lo.x + eps)); x < static_cast<int>(std::ceil(hi.x - eps)); ++x)
    for (int y = static_cast<int>(std::floor(lo.y + eps)); y < static_cast<int>(std::ceil(hi.y - eps)); ++y)
      m_cells[{x, y}] |= what;
}

bool StageReach::Landing(int x, int y, int& row) const {
  for (int r = y; r >= m_bottom; --r) {
    // A solid or a web in the way ends the fall without a landing.
    if (!Fits(x, r)) return false;
    if (CanStand(x, r)) {
      row = r;
      return true;
    }
  }
  return false;
}

bool StageReach::JumpLanding(int x0, int y0, int tx, float rise, const Jump& jump, int& row) const {
  // The take-off is a little short of the motor's, so that a jump counted here is one the player
  // makes with room to spare.
  const std::optional<int> land = FollowJump(
      x0, y0, tx, rise, JumpArc{jump.height, jump.gravity, jump.speed},
      [&](int x, int y) { return Has(x, y, kSolid | kWeb); },
      [&](int x, int y) { return Solid(x, y) || Ledge(x, y); }, [&](int x, int y) { return CanStand(x, y); },
      [&](int x, int y) -> std::optional<int> {
        int r = 0;
        if (!Landing(x, y, r)) return std::nullopt;
        return r;
      });
  if (land) row = *land;
  return land.has_value();
}

std::set<std::pair<int, int>> StageReach::Reachable(Vec2 from, Jump jump) const {
  std::set<std::pair<int, int>> seen;
  const int sx = static_cast<int>(std::floor(from.x));
  int sy = 0;
  // Feet sunk slightly into the floor keep their row: 2.97 gives 3. No landing yields an empty
  // set.
  if (!Landing(sx, static_cast<int>(std::floor(from.y + 0.05f)), sy)) return seen;
  std::deque<std::pair<int, int>> open{{sx, sy}};
  seen.insert({sx, sy});
  auto offer = [&](int x, int y) {
    // Only a cell's first visit is queued, so the search ends.
    if (seen.insert({x, y}).second) open.push_back({x, y});
  };
  while (!open.empty()) {
    auto [x, y] = open.front();
    open.pop_front();
    for (int dir : {-1, 1}) {
      // A step along the floor, or off its edge and down.
      int land = 0;
      if (CanStand(x + dir, y))
        offer(x + dir, y);
      else if (Fits(x + dir, y) && Landing(x + dir, y, land))
        offer(x + dir, land);
      // A jump: straight up until the feet are `rise` above the floor, across, then down.
      for (float rise : jump.rises)
        for (int dx = 1; dx <= jump.across; ++dx)
          if (JumpLanding(x, y, x + dir * dx, rise, jump, land) && land >= y - 12) offer(x + dir * dx, land);
    }
  }
  return seen;
}

}  // namespace uc
