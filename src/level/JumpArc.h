#pragma once
// A jump followed through the air on a grid of one-unit cells, shared by the exit placement and
// the bot's route planner, so that every jump the one counts the other makes too.
#include <algorithm>
#include <cmath>
#include <optional>

namespace uc {

/// The take-off of a followed jump: how high, how fast it falls and how fast it crosses.
struct JumpArc {
  float height = 3.5f, gravity = 29.43f, speed = 8;
};

/// Follows a body (0.7 wide, 1.3 tall) jumping from column x0, feet at row y0, straight up until
/// its feet have risen `rise` (or it starts to fall), then across to column tx, in hundredths of
/// a second. `blocked(x, y)`: a point the body cannot pass. `floorUnder(col, row)`: a cell that
/// carries feet coming down. `canStand(tx, row)`: the body may stand there. `drop(tx, row)`: the
/// row a body dropped into column tx from `row` comes to rest on. Returns the row it lands on at
/// tx, or nothing when it hits terrain on the way or comes down short of tx.
template <class Blocked, class FloorUnder, class CanStand, class Drop>
std::optional<int> FollowJump(int x0, int y0, int tx, float rise, const JumpArc& arc, Blocked blocked,
                              FloorUnder floorUnder, CanStand canStand, Drop drop) {
  const float halfWidth = 0.35f, height = 1.3f;
  const float v0 = std::sqrt(2 * arc.gravity * arc.height);
  const float startX = x0 + 0.5f, endX = tx + 0.5f;
  const int dir = endX > startX ? 1 : -1;
  auto bodyHits = [&](float cx, float feet) {
    for (float bx : {cx - halfWidth, cx, cx + halfWidth})
      for (float by : {feet + 0.05f, feet + height / 2, feet + height})
        if (blocked(static_cast<int>(std::floor(bx)), static_cast<int>(std::floor(by)))) return true;
    return false;
  };
  float t = 0, cx = startX, feet = static_cast<float>(y0);
  bool across = false;
  for (int i = 0; i < 400; ++i) {
    t += 0.01f;
    const float vy = v0 - arc.gravity * t;
    const float newFeet = y0 + v0 * t - arc.gravity * t * t / 2;
    if (!across && (newFeet - y0 >= rise || vy <= 0)) across = true;
    if (across && cx != endX)
      cx = dir > 0 ? std::min(endX, cx + arc.speed * 0.01f) : std::max(endX, cx - arc.speed * 0.01f);
    if (vy < 0) {
      // Coming down: a floor under the body's width stops it.
      const int row = static_cast<int>(std::floor(feet));
      if (std::floor(newFeet) < row || newFeet < row) {
        for (float bx : {cx - halfWidth + 0.05f, cx + halfWidth - 0.05f}) {
          if (!floorUnder(static_cast<int>(std::floor(bx)), row - 1)) continue;
          if (cx != endX || !canStand(tx, row)) return std::nullopt;  // short, or onto no floor
          return row;
        }
      }
    }
    feet = newFeet;
    if (bodyHits(cx, feet)) return std::nullopt;
    // Over the target column and falling: the rest is a straight drop.
    if (cx == endX && vy < 0) return drop(tx, static_cast<int>(std::floor(feet)));
  }
  return std::nullopt;
}

}  // namespace uc
