#pragma once
// A route through a generated stage for a player of the game's own (the bot, the scenarios): the terrain read
// into a grid of one-unit cells, a search over the places the player can stand, and moves the player can make
// with the shipped tuning (a run, a run up a one-tile step, a jump of up to three tiles, a fall).
// Destructible stone can be planned through at a price: the player bombs it when the route reaches it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <queue>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Physics.h"
#include "level/JumpArc.h"

namespace uc::bot {

class StageGrid {
 public:
  enum Cell : unsigned char { Empty = 0, Solid = 1, Ledge = 2, Web = 4, Harm = 8, Stone = 16 };

  /// Reads every terrain collider of the world, asleep or awake, and the hazards.
  explicit StageGrid(World& world) {
    const int ground = Layers::NameToLayer("Ground");
    for (Entity* e : world.Entities()) {
      if (e->IsDestroying()) continue;
      for (BoxCollider2D* box : e->GetComponents<BoxCollider2D>()) {
        const Vec3 scale = e->LossyScale();
        const Vec2 c = e->Position().xy() + Vec2(box->offset.x * scale.x, box->offset.y * scale.y);
        const Vec2 half(box->size.x * std::fabs(scale.x) / 2, box->size.y * std::fabs(scale.y) / 2);
        if (!box->isTrigger && e->layer == ground) {
          Mark(c - half, c + half, box->oneWay ? Ledge : Solid);
          if (e->CompareTag("DestructTile")) Mark(c - half, c + half, Stone), m_hasStone = true;
        }
        if (box->isTrigger && e->CompareTag("Web")) Mark(c - half, c + half, Web);
        if (box->isTrigger && (e->CompareTag("Fire") || e->CompareTag("Poison")))
          Mark(c - half, c + half, Harm);
      }
    }
  }

  bool Is(int x, int y, Cell what) const {
    auto it = m_cells.find({x, y});
    return it != m_cells.end() && (it->second & what);
  }
  /// Whether the cell stops a body; with `open`, destructible stone does not (it will be bombed).
  bool Blocked(int x, int y, bool open = false) const {
    auto it = m_cells.find({x, y});
    if (it == m_cells.end()) return false;
    const unsigned char v = it->second;
    if (v & Web) return true;
    return (v & Solid) && !(open && (v & Stone));
  }
  /// Room for the player's body (two cells tall) with its feet in cell row y.
  bool Fits(int x, int y, bool open = false) const {
    return !Blocked(x, y, open) && !Blocked(x, y + 1, open);
  }
  /// Stone under the feet still carries them, open or not: only a bomb placed on it takes it away.
  bool CanStand(int x, int y, bool open = false) const {
    return Fits(x, y, open) && (Is(x, y - 1, Solid) || Is(x, y - 1, Ledge));
  }
  /// Where a body falling in column x from feet row y comes to rest (or the stage bottom).
  int Landing(int x, int y, bool open = false) const {
    for (int r = y; r > y - 120; --r) {
      if (!Fits(x, r, open)) return INT32_MIN;
      if (CanStand(x, r, open)) return r;
    }
    return INT32_MIN;
  }
  /// Where the feet come to rest after a bomb placed at them (column x, row y) has taken the
  /// stone under them: a bomb clears `kBlastDepth` rows of its column.
  static constexpr int kBlastDepth = 2;
  int DigLanding(int x, int y) const {
    if (!Is(x, y - 1, Stone)) return INT32_MIN;
    auto cleared = [&](int row) { return row >= y - kBlastDepth && row < y && Is(x, row, Stone); };
    for (int r = y - 1; r > y - 120; --r) {
      for (int row : {r, r + 1})
        if (!cleared(row) && Blocked(x, row)) return INT32_MIN;
      if (!cleared(r - 1) && (Is(x, r - 1, Solid) || Is(x, r - 1, Ledge))) return r;
    }
    return INT32_MIN;
  }
  bool HasStone() const { return m_hasStone; }
  /// Any destructible stone in the box of cells [x0, x1] x [y0, y1].
  bool StoneIn(int x0, int y0, int x1, int y1) const {
    for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x)
      for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
        if (Is(x, y, Stone)) return true;
    return false;
  }
  bool Harmful(int x, int y) const { return Is(x, y, Harm) || Is(x, y + 1, Harm); }
  /// A web where the body would stand, on a floor and under no terrain: a place to walk into and
  /// struggle out of when there is no way round.
  bool WebbedStand(int x, int y) const {
    const bool web = Is(x, y, Web) || Is(x, y + 1, Web);
    return web && !Is(x, y, Solid) && !Is(x, y + 1, Solid) && (Is(x, y - 1, Solid) || Is(x, y - 1, Ledge));
  }

  /// The terrain as text, top row first, with the player's place marked (for failure messages).
  std::string Picture(int px, int py) const {
    int x0 = 1 << 30, x1 = -(1 << 30), y0 = 1 << 30, y1 = -(1 << 30);
    for (const auto& [at, v] : m_cells) {
      x0 = std::min(x0, at.first), x1 = std::max(x1, at.first);
      y0 = std::min(y0, at.second), y1 = std::max(y1, at.second);
    }
    std::string out;
    for (int y = y1; y >= y0; --y) {
      for (int x = x0; x <= x1; ++x) {
        char ch = Is(x, y, Stone)   ? 'S'
                  : Is(x, y, Solid) ? '#'
                  : Is(x, y, Ledge) ? '='
                  : Is(x, y, Web)   ? 'W'
                  : Is(x, y, Harm)  ? '^'
                                    : '.';
        out += (x == px && y == py) ? 'P' : ch;
      }
      out += '\n';
    }
    return out;
  }

 private:
  void Mark(Vec2 lo, Vec2 hi, Cell what) {
    const float eps = 0.05f;
    for (int x = static_cast<int>(std::floor(lo.x + eps)); x < static_cast<int>(std::ceil(hi.x - eps)); ++x)
      for (int y = static_cast<int>(std::floor(lo.y + eps)); y < static_cast<int>(std::ceil(hi.y - eps)); ++y)
        m_cells[{x, y}] |= what;
  }
  std::map<std::pair<int, int>, unsigned char> m_cells;
  bool m_hasStone = false;
};

/// One move between two standing places. Cells are addressed by the feet: column x, row y.
/// A Dig is a bomb placed at the feet, on stone, and the drop through the hole it leaves; any
/// other move marked `blast` needs the stone in its way bombed first. A Bounce is a bounce pad
/// placed at the feet and the throw it gives, higher than a jump.
struct Move {
  enum Kind { Walk, Jump, Fall, Dig, Bounce } kind = Walk;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float rise = 0;  // for a jump: how high the feet climb before moving across
  bool blast = false;
};

inline const char* KindName(Move::Kind k) {
  return k == Move::Walk   ? "walk"
         : k == Move::Jump ? "jump"
         : k == Move::Fall ? "fall"
         : k == Move::Dig  ? "dig"
                           : "bounce";
}

/// Follows a jump with the shipped tuning (the feet rise about 3.6 tiles at 8 tiles a second
/// sideways): straight up until the feet are `rise` above the floor, across to column tx, then
/// straight down. The feet row it comes to rest on, or INT32_MIN when the body would touch
/// terrain on the way or land short of tx. With `open`, destructible stone stops nothing but feet.
inline int JumpLanding(const StageGrid& g, int x0, int y0, int tx, float rise, bool open = false,
                       const JumpArc& arc = {}) {
  // A take-off a little short of the real jump, to be safe.
  const std::optional<int> land = FollowJump(
      x0, y0, tx, rise, arc, [&](int x, int y) { return g.Blocked(x, y, open); },
      [&](int x, int y) { return g.Is(x, y, StageGrid::Solid) || g.Is(x, y, StageGrid::Ledge); },
      [&](int x, int y) { return g.CanStand(x, y, open); },
      [&](int x, int y) -> std::optional<int> {
        const int r = g.Landing(x, y, open);
        if (r == INT32_MIN) return std::nullopt;
        return r;
      });
  return land.value_or(INT32_MIN);
}

/// What else a route may use, each at an extra cost (below zero: not at all): walking into a web
/// to struggle out of it, and a bounce pad's throw; and whether a low jump may carry the body
/// across five or six tiles (a gap a person clears on the run).
struct RouteExtras {
  float webCost = -1;
  float bounceCost = -1;
  bool longJumps = false;
  /// The throw of a pad: the feet rise about 4.3 tiles (a little less, to be safe).
  JumpArc bounce{4.1f, 29.43f, 8};
};

/// The cheapest moves from a standing place to any standing place `goal` accepts. With a
/// `blastCost` of zero or more, moves through destructible stone within a bomb's reach are
/// offered too, at that extra cost, marked `blast`, and so is digging down through a stone floor.
template <class Goal>
std::vector<Move> PlanRoute(const StageGrid& g, int sx, int sy, Goal goal, float blastCost = -1,
                            const RouteExtras& extras = {}) {
  using Node = std::pair<int, int>;
  const bool bombs = blastCost >= 0 && g.HasStone();
  std::map<Node, float> best;
  std::map<Node, Move> via;
  using Item = std::pair<float, Node>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
  best[{sx, sy}] = 0;
  open.push({0, {sx, sy}});
  auto offer = [&](const Move& m, float cost) {
    if (g.Harmful(m.x1, m.y1)) cost += 15;
    if (m.blast) cost += blastCost;
    Node n{m.x1, m.y1};
    auto it = best.find(n);
    if (it != best.end() && it->second <= cost) return;
    best[n] = cost;
    via[n] = m;
    open.push({cost, n});
  };
  while (!open.empty()) {
    auto [cost, at] = open.top();
    open.pop();
    if (cost > best[at]) continue;
    auto [x, y] = at;
    if (goal(x, y)) {
      std::vector<Move> route;
      for (Node n = at; n != Node{sx, sy}; n = {via[n].x0, via[n].y0}) route.push_back(via[n]);
      std::reverse(route.begin(), route.end());
      return route;
    }
    if (bombs) {
      const int land = g.DigLanding(x, y);
      if (land != INT32_MIN) offer({Move::Dig, x, y, x, land, 0, true}, cost + 2 + (y - land) * 0.1f);
    }
    for (int dir : {-1, 1}) {
      const bool nearStone = bombs && g.StoneIn(x - 1, y - 1, x + dir * 5, y + 5);
      // A step along the floor.
      if (g.CanStand(x + dir, y)) {
        offer({Move::Walk, x, y, x + dir, y}, cost + 1);
      } else if (nearStone && g.CanStand(x + dir, y, true)) {
        offer({Move::Walk, x, y, x + dir, y, 0, true}, cost + 1);
      } else if (extras.webCost >= 0 && g.WebbedStand(x + dir, y)) {
        offer({Move::Walk, x, y, x + dir, y}, cost + 1 + extras.webCost);
      }
      // A run into a one-tile step lifts the body onto it, given room for the body on the way.
      if (g.Is(x + dir, y, StageGrid::Solid) && g.CanStand(x + dir, y + 1) && g.Fits(x, y + 1))
        offer({Move::Walk, x, y, x + dir, y + 1}, cost + 1.5f);
      // Off an edge, straight down the next column.
      if (g.Fits(x + dir, y) && !g.CanStand(x + dir, y)) {
        int land = g.Landing(x + dir, y);
        if (land != INT32_MIN) offer({Move::Fall, x, y, x + dir, land}, cost + 2 + (y - land) * 0.1f);
      } else if (nearStone && g.Fits(x + dir, y, true) && !g.CanStand(x + dir, y, true)) {
        int land = g.Landing(x + dir, y, true);
        if (land != INT32_MIN)
          offer({Move::Fall, x, y, x + dir, land, 0, true}, cost + 2 + (y - land) * 0.1f);
      }
      // A jump: straight up until the feet are `rise` above the floor, then across to column
      // tx, then down onto whatever is there.
      for (float rise : {0.6f, 1.3f, 2.2f, 3.1f}) {
        const int reach = extras.longJumps && rise < 1.5f ? 6 : 4;
        for (int dx = 1; dx <= reach; ++dx) {
          int land = JumpLanding(g, x, y, x + dir * dx, rise);
          bool blast = false;
          // Through stone only near enough for a bomb placed here to clear it.
          if (land == INT32_MIN && nearStone && dx <= 2 && rise <= 1.3f)
            land = JumpLanding(g, x, y, x + dir * dx, rise, true), blast = true;
          if (land == INT32_MIN || land < y - 12) continue;
          offer({Move::Jump, x, y, x + dir * dx, land, rise, blast}, cost + 3 + dx + rise);
        }
      }
      // A pad's throw, for what a jump cannot reach.
      for (float rise : {3.1f, 4.0f}) {
        if (extras.bounceCost < 0) break;
        for (int dx = 1; dx <= 3; ++dx) {
          const int land = JumpLanding(g, x, y, x + dir * dx, rise, false, extras.bounce);
          if (land == INT32_MIN || land < y - 12 || land <= y + 2) continue;
          offer({Move::Bounce, x, y, x + dir * dx, land, rise}, cost + 3 + dx + rise + extras.bounceCost);
        }
      }
    }
  }
  return {};
}

}  // namespace uc::bot
