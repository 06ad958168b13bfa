#include "level/StageReach.h"

#include <cmath>
#include <deque>

#include "engine/Physics.h"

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
      const Vec2 c = e->Position().xy() + Vec2(box->offset.x * scale.x, box->offset.y * scale.y);
      const Vec2 half(box->size.x * std::fabs(scale.x) / 2, box->size.y * std::fabs(scale.y) / 2);
      const unsigned char what = !hazard                ? (box->oneWay ? kLedge : kSolid)
                                 : e->CompareTag("Web") ? kWeb
                                                        : kHarm;
      Mark(c - half, c + half, what);
      const int low = static_cast<int>(std::floor(c.y - half.y));
      m_bottom = any ? std::min(m_bottom, low) : low;
      any = true;
    }
  }
}

void StageReach::Mark(Vec2 lo, Vec2 hi, unsigned char what) {
  const float eps = 0.05f;
  for (int x = static_cast<int>(std::floor(lo.x + eps)); x < static_cast<int>(std::ceil(hi.x - eps)); ++x)
    for (int y = static_cast<int>(std::floor(lo.y + eps)); y < static_cast<int>(std::ceil(hi.y - eps)); ++y)
      m_cells[{x, y}] |= what;
}

bool StageReach::Landing(int x, int y, int& row) const {
  for (int r = y; r >= m_bottom; --r) {
    if (!Fits(x, r)) return false;
    if (CanStand(x, r)) {
      row = r;
      return true;
    }
  }
  return false;
}

bool StageReach::JumpLanding(int x0, int y0, int tx, float rise, const Jump& jump, int& row) const {
  // Follows the body through the jump in hundredths of a second, with a take-off a little short
  // of the motor's, so that a jump counted here is one the player makes with room to spare.
  const float gravity = jump.gravity, speed = jump.speed, halfWidth = 0.35f, height = 1.3f;
  const float v0 = std::sqrt(2 * gravity * jump.height);
  const float startX = x0 + 0.5f, endX = tx + 0.5f;
  const int dir = endX > startX ? 1 : -1;
  auto blocked = [&](float px, float py) {
    const int cx = static_cast<int>(std::floor(px)), cy = static_cast<int>(std::floor(py));
    return Has(cx, cy, kSolid | kWeb);
  };
  auto bodyHits = [&](float cx, float feet) {
    for (float bx : {cx - halfWidth, cx, cx + halfWidth})
      for (float by : {feet + 0.05f, feet + height / 2, feet + height})
        if (blocked(bx, by)) return true;
    return false;
  };
  float t = 0, cx = startX, feet = static_cast<float>(y0);
  bool across = false;
  for (int i = 0; i < 400; ++i) {
    t += 0.01f;
    const float vy = v0 - gravity * t;
    const float newFeet = y0 + v0 * t - gravity * t * t / 2;
    if (!across && (newFeet - y0 >= rise || vy <= 0)) across = true;
    if (across && cx != endX)
      cx = dir > 0 ? std::min(endX, cx + speed * 0.01f) : std::max(endX, cx - speed * 0.01f);
    if (vy < 0) {
      const int r = static_cast<int>(std::floor(feet));
      if (std::floor(newFeet) < r || newFeet < r) {
        for (float bx : {cx - halfWidth + 0.05f, cx + halfWidth - 0.05f}) {
          const int col = static_cast<int>(std::floor(bx));
          if (Solid(col, r - 1) || Ledge(col, r - 1)) {
            if (cx != endX || !CanStand(tx, r)) return false;  // short, or onto no floor
            row = r;
            return true;
          }
        }
      }
    }
    feet = newFeet;
    if (bodyHits(cx, feet)) return false;
    if (cx == endX && vy < 0) return Landing(tx, static_cast<int>(std::floor(feet)), row);
  }
  return false;
}

std::set<std::pair<int, int>> StageReach::Reachable(Vec2 from, Jump jump) const {
  std::set<std::pair<int, int>> seen;
  const int sx = static_cast<int>(std::floor(from.x));
  int sy = 0;
  if (!Landing(sx, static_cast<int>(std::floor(from.y + 0.05f)), sy)) return seen;
  std::deque<std::pair<int, int>> open{{sx, sy}};
  seen.insert({sx, sy});
  auto offer = [&](int x, int y) {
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
