#include "bot/Autoplay.h"

#include <cmath>

#include "engine/Bindings.h"
#include "engine/Engine.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/UIRect.h"
#include "player/Bomb.h"
#include "run/Exit.h"

namespace uc::bot {

namespace {
constexpr float kFeetBelowOrigin = 0.625f;
constexpr const char* kSource = "bot";
constexpr int64_t kFinger = 9001;
// What a bomb is worth in steps: stone is bombed when going round it costs more than this.
constexpr float kBlastCost = 8;
// The same place bombed this often without getting through: the stone is not the way.
constexpr int kBombsPerPlace = 3;
// A web walked into is struggled out of, slowly; a bounce pad can be placed only every few
// seconds. Both are for where there is no other way.
constexpr float kWebCost = 10, kBounceCost = 6;

float Feet(const Entity& p) { return p.Position().y - kFeetBelowOrigin; }
int Column(const Entity& p) { return static_cast<int>(std::floor(p.Position().x)); }
int Row(const Entity& p) { return static_cast<int>(std::lround(Feet(p))); }

Entity* Nearest(World& world, const char* tag, Vec2 from, float& distance) {
  Entity* best = nullptr;
  distance = 1e9f;
  for (Entity* e : world.FindAllWithTag(tag)) {
    if (!e->ActiveInHierarchy() || e->IsDestroying()) continue;
    const float d = (e->Position().xy() - from).Length();
    if (d < distance) distance = d, best = e;
  }
  return best;
}
}  // namespace

uint32_t Autoplay::Roll() {
  // The bot's own draws, so that it never moves the game's random generator.
  m_roll = m_roll * 1664525u + 1013904223u;
  return m_roll >> 8;
}

void Autoplay::Hold(Engine& engine, const std::string& control, bool down) {
  if (down == (m_held.count(control) > 0)) return;
  Bindings::ApplyControl(engine.Input(), control, down, kSource);
  if (down)
    m_held.insert(control);
  else
    m_held.erase(control);
}

void Autoplay::Tap(Engine& engine, const std::string& control) {
  if (m_held.count(control)) return;
  Hold(engine, control, true);
  m_taps.push_back(control);
}

void Autoplay::Touch(Engine& engine, Vec2 at) {
  // A finger lifts a frame after it lands, as the script's touch does, so that a recording of
  // the bot replays its taps on the same frames.
  if (m_lift) return;
  engine.Pointers().Down(*engine.CurrentWorld(), kFinger, at, true, engine.Input());
  m_lift = at;
}

void Autoplay::ReleaseAll(Engine& engine) {
  for (const std::string& c : std::set<std::string>(m_held)) Hold(engine, c, false);
  m_taps.clear();
}

void Autoplay::Report(const std::string& outcome, int scene, double now) {
  if (m_reported) return;
  m_reported = true;
  if (onOutcome) onOutcome(outcome, scene, now);
}

void Autoplay::Tick(Engine& engine) {
  for (const std::string& c : m_taps) Hold(engine, c, false);
  m_taps.clear();
  World* world = engine.CurrentWorld();
  if (m_lift) engine.Pointers().Up(world, kFinger, *m_lift, engine.Input());
  m_lift.reset();
  if (!world) return;
  const double now = world->Time().time;
  // A scene load starts a new world clock (the world object may be the same).
  const bool newScene = world != m_world || world->SceneIndex() != m_scene || now < m_lastNow;
  if (newScene) {
    // A new scene: the exit took the player through when the old stage showed one.
    if (m_world && m_sawExit && !m_reported) Report("finished", m_scene, m_lastNow);
    m_world = world;
    m_scene = world->SceneIndex();
    m_reported = m_sawExit = m_sawPlayer = false;
    m_goneAt = -1;
    m_route.clear();
    m_held.clear();  // the scene load let go of every control
    m_bestDistance = 1e9;
    m_bestAt = m_nextPlan = m_nextMenu = 0;
    m_visited.clear();
    m_bombStep = BombStep::None;
    m_noBombs = false;
    m_bombsAt.clear();
    m_grid.reset();
    m_used.clear();
  }
  m_lastNow = now;
  if (m_scene == 0 || m_scene == 1) {  // the title cards and the menu
    Menu(engine, now);
    return;
  }
  Entity* player = world->FindWithTag("Player");
  if (!player || !player->ActiveInHierarchy()) {
    // Gone from the stage: through the exit when the next scene follows soon, else dead.
    if (m_goneAt < 0) m_goneAt = now;
    if (m_sawPlayer && now - m_goneAt > 3) Report("died", m_scene, now);
    ReleaseAll(engine);
    // The death screen's buttons go on: a new run (or the menu, and a run from there).
    if (m_reported && now - m_goneAt > 4) Menu(engine, now);
    return;
  }
  m_goneAt = -1;
  m_sawPlayer = true;
  Observe(*player, now);
  // No progress for long is stuck whoever has the controls, a fight as much as the route.
  if (now - m_bestAt > stuckSeconds) Report("stuck", m_scene, now);
  if (Fight(engine, *player, now)) {
    // The fight has the controls: the move under way is void, the route starts afresh after.
    m_route.clear();
    m_lastMoveAt = now;
    return;
  }
  Stage(engine, *player, now);
}

void Autoplay::Observe(Entity& player, double now) {
  const Vec2 at = player.Position().xy();
  m_dy = at.y - m_lastY;
  m_still = std::fabs(m_dy) < 0.002f ? m_still + 1 : 0;
  m_lastY = at.y;
  if (std::fabs(at.x - m_lastX) > 0.05f || std::fabs(m_dy) > 0.05f) m_lastMoveAt = now, m_lastX = at.x;
  m_settled = m_still >= 2;
}

void Autoplay::Menu(Engine& engine, double now) {
  if (now < m_nextMenu) return;
  m_nextMenu = now + 1.5;
  World& world = *engine.CurrentWorld();
  PointerRouter& p = engine.Pointers();
  // The menu's focused button is its start; a title card takes any tap on the picture.
  if (!p.UI().Submit(world)) {
    p.UI().Navigate(world, 0, 1, p.Width(), p.Height());
    if (!p.UI().Submit(world)) {
      Touch(engine, {8, p.Height() - 8});
    }
  }
}

bool Autoplay::Plan(World& world, Vec2 door) {
  m_grid.emplace(world);
  const StageGrid& grid = *m_grid;
  Entity* player = world.FindWithTag("Player");
  const int x = Column(*player), y = Row(*player);
  auto atDoor = [&](int cx, int cy) {
    return std::fabs(cx + 0.5f - door.x) < 0.8f && std::fabs(cy + 0.65f - door.y) < 1.4f;
  };
  auto nearDoor = [&](int cx, int cy) {
    return std::fabs(cx + 0.5f - door.x) < 4 && std::fabs(cy - door.y) < 5;
  };
  const float blast = m_noBombs ? -1 : kBlastCost;
  RouteExtras extras;
  extras.webCost = kWebCost;
  extras.bounceCost = kBounceCost;
  extras.longJumps = true;
  m_route = PlanRoute(grid, x, y, atDoor, blast, extras);
  if (m_route.empty() && !nearDoor(x, y)) m_route = PlanRoute(grid, x, y, nearDoor, blast, extras);
  m_step = 0;
  m_phase = 0;
  return !m_route.empty();
}

void Autoplay::Stage(Engine& engine, Entity& player, double now) {
  World& world = *engine.CurrentWorld();
  Exit* exit = world.FindByType<Exit>();
  const Vec2 at = player.Position().xy();
  const float dy = m_dy;
  const bool settled = m_settled;
  // Progress: nearer the exit than ever, or (before there is one, in an arena) a place not
  // stood on before.
  if (m_visited.insert({Column(player), Row(player)}).second && !exit) m_bestAt = now;
  if (now - m_bestAt > stuckSeconds) Report("stuck", m_scene, now);
  Entity* boss = nullptr;
  if (!exit) {
    float d = 0;
    boss = Nearest(world, "Boss", at, d);
  }
  if (!exit && !boss) {
    // The exit comes once the stage has built itself.
    Hold(engine, "Horizontal-", false);
    Hold(engine, "Horizontal+", false);
    return;
  }
  m_sawExit = m_sawExit || exit;
  const Vec2 door = exit ? exit->GetEntity().Position().xy() : boss->Position().xy();
  const double distance = (door - at).Length();
  if (distance < m_bestDistance - 0.5) m_bestDistance = distance, m_bestAt = now;
  if (!exit) {
    // A boss: walk up to it and let the fight do the rest.
    if (m_step >= m_route.size() && now >= m_nextPlan && settled) {
      m_nextPlan = now + 0.5;
      Plan(world, door);
      m_phaseAt = now;
    }
  }

  // At the door: its prompt takes the action key.
  if (exit && std::fabs(at.x - door.x) < 0.9f && std::fabs(Feet(player) + 0.65f - door.y) < 1.5f) {
    Hold(engine, "Horizontal-", false);
    Hold(engine, "Horizontal+", false);
    if (now >= m_nextAction) {
      m_nextAction = now + 0.3;
      // The door's prompt is a button on the screen: a finger on it opens the door.
      Entity* prompt = exit->openUI.Get();
      UIRect* rect = prompt ? prompt->GetComponent<UIRect>() : nullptr;
      if (rect && prompt->ActiveInHierarchy()) {
        PointerRouter& p = engine.Pointers();
        const ScreenRect r = rect->ComputeRect(p.Width(), p.Height());
        const Vec2 centre = r.Center();
        Touch(engine, centre);
      } else {
        Tap(engine, "E");
      }
    }
    return;
  }
  if (m_bombStep != BombStep::None) {
    Bombing(engine, player, now);
    return;
  }
  // Pinned against something the plan did not know: a hop the other way, then a new plan.
  if (now < m_unstickUntil) {
    Hold(engine, m_unstickDir > 0 ? "Horizontal-" : "Horizontal+", false);
    Hold(engine, m_unstickDir > 0 ? "Horizontal+" : "Horizontal-", true);
    if (settled) Tap(engine, "Jump");
    return;
  }
  if (now - m_lastMoveAt > 4) {
    m_unstickDir = (Roll() & 1) ? 1 : -1;
    m_unstickUntil = now + 0.6;
    m_lastMoveAt = now;
    m_route.clear();
    return;
  }
  if (m_step >= m_route.size()) {
    Hold(engine, "Horizontal-", false);
    Hold(engine, "Horizontal+", false);
    if (now < m_nextPlan || !settled) return;
    m_nextPlan = now + 0.5;
    if (!Plan(world, door)) return;
    m_phaseAt = now;
  }
  const Move& m = m_route[m_step];
  auto steer = [&](int x) {
    const float target = x + 0.5f;
    const int dir = target > at.x ? 1 : -1;
    const bool there = std::fabs(target - at.x) <= 0.12f;
    Hold(engine, "Horizontal-", !there && dir < 0);
    Hold(engine, "Horizontal+", !there && dir > 0);
    return there;
  };
  auto next = [&](bool onPlan) {
    Hold(engine, "Horizontal-", false);
    Hold(engine, "Horizontal+", false);
    m_phase = 0;
    m_phaseAt = now;
    if (onPlan && Column(player) == m.x1 && Row(player) == m.y1)
      ++m_step;
    else
      m_route.clear(), m_step = 0;
  };
  switch (m_phase) {
    case 0:  // start the move
      if (m.blast) {
        // Stone in the way: a bomb first, from where the feet stand still.
        if (settled) StartBomb(engine, m, at, now);
        return;
      }
      if (m.kind == Move::Jump || m.kind == Move::Bounce) {
        if (!settled) break;
        // A pad is placed at the feet and throws the body up as it lands.
        Tap(engine, m.kind == Move::Jump ? "Jump" : "V");
        m_phase = 1;
      } else {
        m_phase = 2;
      }
      m_phaseAt = now;
      break;
    case 1:  // rising: across once the feet clear the height the route crosses at, or at the top
      if (m.kind == Move::Bounce && Feet(player) < m.y0 + 0.5f) {
        // No throw yet: the pad comes a moment after the key, and not at all while the last
        // one's wait runs.
        if (now - m_phaseAt > 0.8) next(false), m_nextPlan = now + 1;
        break;
      }
      if (Feet(player) >= m.y0 + m.rise || (now - m_phaseAt > 0.1 && dy <= 0) ||
          now - m_phaseAt > (m.kind == Move::Bounce ? 1.5 : 1))
        m_phase = 2, m_phaseAt = now;
      break;
    case 2:  // across
      if (steer(m.x1))
        m_phase = 3, m_phaseAt = now;
      else if (now - m_phaseAt > 3)
        next(false);
      break;
    case 3:  // landing
      steer(m.x1);
      if (settled && now - m_phaseAt > 0.05)
        next(true);
      else if (now - m_phaseAt > 3)
        next(false);
      break;
  }
}

void Autoplay::StartBomb(Engine& engine, const Move& m, Vec2 at, double now) {
  Hold(engine, "Horizontal-", false);
  Hold(engine, "Horizontal+", false);
  int& placed = m_bombsAt[{m.x0, m.y0}];
  if (++placed > kBombsPerPlace) {
    // Bombed here before and still no way through: plan round the stone from now on.
    m_noBombs = true;
    m_route.clear();
    return;
  }
  Tap(engine, "B");
  m_bombStep = BombStep::Placed;
  m_bombAt = now;
  m_bombSpot = at;
  // Away from the stone: back the way the move came, or for a hole dug under the feet, to
  // whichever side has floor to stand on out of the blast.
  m_bombBackDir = m.x1 > m.x0 ? -1 : 1;
  if (m.kind == Move::Dig && m_grid)
    m_bombBackDir = m_grid->CanStand(m.x0 - 2, m.y0) || !m_grid->CanStand(m.x0 + 2, m.y0) ? -1 : 1;
}

void Autoplay::Bombing(Engine& engine, Entity& player, double now) {
  World& world = *engine.CurrentWorld();
  const Bomb* bomb = world.FindByType<Bomb>();
  const float away = std::fabs(player.Position().x - m_bombSpot.x);
  auto done = [&] {
    Hold(engine, "Horizontal-", false);
    Hold(engine, "Horizontal+", false);
    m_bombStep = BombStep::None;
    m_route.clear();
    m_nextPlan = now + 0.2;
  };
  switch (m_bombStep) {
    case BombStep::Placed:
      if (bomb) {
        m_bombStep = BombStep::Back;
      } else if (now - m_bombAt > 0.4) {
        // The control placed nothing: none left to place.
        m_noBombs = true;
        done();
      }
      break;
    case BombStep::Back:
      // Out of the blast's reach, or as far as the floor goes before the fuse runs down.
      if (away < 3.2f && now - m_bombAt < 1.4) {
        Steer(engine, m_bombBackDir);
      } else {
        Hold(engine, "Horizontal-", false);
        Hold(engine, "Horizontal+", false);
        m_bombStep = BombStep::Wait;
      }
      break;
    case BombStep::Wait:
      if (!bomb || now - m_bombAt > 6) done();
      break;
    case BombStep::None:
      break;
  }
}

namespace {

struct Body {
  Vec2 lo, hi;
  Vec2 Centre() const { return (lo + hi) * 0.5f; }
};

// The foe's body as it stands on the screen: its first solid collider (else its first one, for
// a foe that is all trigger), or its place.
Body BodyOf(const Entity& e) {
  const auto colliders = e.GetComponents<Collider>();
  for (bool solid : {true, false})
    for (Collider* c : colliders)
      if (!solid || !c->isTrigger) {
        auto [lo, hi] = c->Bounds();
        return {lo, hi};
      }
  const Vec2 at = e.Position().xy();
  return {at - Vec2(0.5f, 0.5f), at + Vec2(0.5f, 0.5f)};
}

// Whether a picture of the entity's is one of the named frames.
bool Showing(const Entity& e, const char* frames) {
  for (const SpriteRenderer* r : e.GetComponentsInChildren<SpriteRenderer>())
    if (r->sprite && r->sprite->name.find(frames) != std::string::npos) return true;
  return false;
}

// A boss winding up a strike shows its attack frames.
bool WindingUp(const Entity& boss) { return Showing(boss, "attack"); }

constexpr float kHalfWidth = 0.35f;
// The sword's reach past the body's side, and the bow's useful range.
constexpr float kReach = 0.9f, kBowRange = 9;

}  // namespace

void Autoplay::Steer(Engine& engine, int dir) {
  Hold(engine, "Horizontal-", dir < 0);
  Hold(engine, "Horizontal+", dir > 0);
}

void Autoplay::Face(Engine& engine, Entity& player, float towardX) {
  // The body shows which way it faces; a one-frame press toward the foe turns it.
  const bool right = player.Rotation().Rotate({1, 0, 0}).x > 0;
  const int want = towardX > player.Position().x ? 1 : -1;
  if ((want > 0) == right) {
    Steer(engine, 0);
    return;
  }
  Steer(engine, 0);
  Tap(engine, want > 0 ? "Horizontal+" : "Horizontal-");
}

bool Autoplay::Cornered(Entity& player, int dir) const {
  // No floor to run on for the next two steps that way.
  if (!m_grid) return false;
  const int x = Column(player), y = Row(player);
  return !m_grid->CanStand(x + dir, y) || !m_grid->CanStand(x + 2 * dir, y);
}

bool Autoplay::Fight(Engine& engine, Entity& player, double now) {
  World& world = *engine.CurrentWorld();
  const Vec2 at = player.Position().xy();
  // Caught in a web: struggle with both attack buttons.
  float webDistance = 0;
  if (Nearest(world, "Web", at, webDistance) && webDistance < 1.2f)
    Tap(engine, (Roll() & 1) ? "Fire1" : "Fire2");
  // A chest or an offer within reach: the action key opens or takes it.
  // Once per place: a taken offer leaves the one it replaced in its stead, and taking that
  // back and forth would hold the bot there for good.
  for (const char* tag : {"Chest", "Item"}) {
    float d = 0;
    Entity* thing = Nearest(world, tag, at, d);
    if (!thing || d >= 1.5f || now < m_nextAction) continue;
    const Vec2 place = thing->Position().xy();
    bool used = false;
    for (Vec2 u : m_used) used = used || (u - place).Length() < 1;
    if (used) continue;
    Tap(engine, "E");
    m_used.push_back(place);
    m_nextAction = now + 0.5;
  }
  if (!m_grid) m_grid.emplace(world);
  float d = 0;
  if (Entity* boss = Nearest(world, "Boss", at, d); boss && d < 16)
    return FightBoss(engine, player, *boss, now);
  Entity* foe = Nearest(world, "Enemy", at, d);
  if (!foe || d > kBowRange + 1) {
    m_engaged = nullptr;
    return false;
  }
  return FightFoe(engine, player, *foe, now);
}

bool Autoplay::FightFoe(Engine& engine, Entity& player, Entity& foe, double now) {
  // Ordinary foes are fought on the way: the route keeps the controls but for the frame that
  // turns the body to a foe. (Stopping to fight, or backing off from a foe that closes in,
  // loses more stages than it saves: the foes come in groups and the floor behind is no safer.)
  const Vec2 at = player.Position().xy();
  const Body b = BodyOf(foe);
  const float dx = b.Centre().x - at.x;
  const float gapX = std::max(b.lo.x - (at.x + kHalfWidth), (at.x - kHalfWidth) - b.hi.x);
  const bool inLine = b.lo.y - 0.2f < at.y && b.hi.y + 0.2f > at.y;  // an arrow's height
  const bool flying = m_grid && !m_grid->Is(static_cast<int>(std::floor(b.Centre().x)),
                                            static_cast<int>(std::floor(b.lo.y - 0.4f)),
                                            StageGrid::Cell(StageGrid::Solid | StageGrid::Ledge));
  // A new foe starts the clock afresh, but not one of two at the body that take turns at being
  // the nearest: turning from one to the other would go on for good.
  if (&foe != m_engaged && (!m_engaged || gapX > kReach + 0.5f)) m_engagedSince = now;
  m_engaged = &foe;
  // A foe that keeps turning the body round is not worth it: a few seconds at most.
  if (now < m_ignoreFoesUntil) return false;
  if (now - m_engagedSince > 5) {
    m_ignoreFoesUntil = now + 2;
    m_engagedSince = now;
    return false;
  }
  const bool right = player.Rotation().Rotate({1, 0, 0}).x > 0;
  const bool facing = (dx > 0) == right;
  // Within the sword's reach: face it, then strike.
  if (gapX < kReach + 0.5f && std::fabs(b.Centre().y - at.y) < 1.5f) {
    if (!facing) {
      Face(engine, player, b.Centre().x);
      return true;
    }
    if (now >= m_nextStrike) Tap(engine, "Fire1"), m_nextStrike = now + 0.3;
    return false;
  }
  // A flier in line, ahead or behind: turn to it and shoot.
  if (flying && inLine && std::fabs(dx) < 7 && now >= m_nextShot && !facing) {
    Face(engine, player, b.Centre().x);
    return true;
  }
  // Anything in line ahead: a shot on the way.
  if (inLine && facing && std::fabs(dx) < kBowRange && now >= m_nextShot) {
    Tap(engine, "Fire2");
    m_nextShot = now + 0.65;
  }
  return false;
}

bool Autoplay::FightBoss(Engine& engine, Entity& player, Entity& boss, double now) {
  // Fighting a boss is progress, however long it lasts.
  m_bestAt = now;
  if (boss.Find("Charge")) return FightCaster(engine, player, boss, now);
  const Vec2 at = player.Position().xy();
  const Body b = BodyOf(boss);
  const float dx = b.Centre().x - at.x;
  const int toward = dx > 0 ? 1 : -1;
  const float gapX = std::max(b.lo.x - (at.x + kHalfWidth), (at.x - kHalfWidth) - b.hi.x);
  const bool inLine = b.lo.y - 0.2f < at.y && b.hi.y + 0.2f > at.y;
  const float half = (b.hi.x - b.lo.x) / 2;
  // The strike it winds up reaches a little more than its own width in front of it.
  const float danger = half + 2.6f;
  if (WindingUp(boss)) {
    if (m_windUpAt < 0) m_windUpAt = now;
  } else {
    m_windUpAt = -1;
  }
  if (m_windUpAt >= 0 && std::fabs(dx) < danger + 1.5f) {
    // The strike comes half a second after the wind-up shows: out of its reach, or, with a
    // wall behind or too close to get away, straight up over it just before it lands.
    if (!Cornered(player, -toward) && gapX > 0.4f) {
      Steer(engine, -toward);
    } else {
      Steer(engine, 0);
      if (m_settled && now - m_windUpAt > 0.15) Tap(engine, "Jump");
    }
    return true;
  }
  if (now < m_backUntil) {
    Steer(engine, m_backDir);
    return true;
  }
  if (gapX < 0.3f) {
    // Touching it hurts: away, or over it when the wall is behind.
    if (Cornered(player, -toward)) {
      Steer(engine, toward);
      if (m_settled) Tap(engine, "Jump");
    } else {
      m_backDir = -toward;
      m_backUntil = now + 0.35;
      Steer(engine, -toward);
    }
    return true;
  }
  // Between its strikes: keep a bow's distance and shoot; close in to strike when it is slow
  // to come.
  if (std::fabs(dx) < danger) {
    if (Cornered(player, -toward)) {
      Face(engine, player, b.Centre().x);
      if (gapX < kReach && now >= m_nextStrike) Tap(engine, "Fire1"), m_nextStrike = now + 0.3;
      if (inLine && now >= m_nextShot) Tap(engine, "Fire2"), m_nextShot = now + 0.65;
    } else {
      Steer(engine, -toward);
    }
    return true;
  }
  if (std::fabs(dx) > kBowRange - 1) {
    Steer(engine, toward);
    return true;
  }
  Face(engine, player, b.Centre().x);
  if (inLine) {
    if (now >= m_nextShot) Tap(engine, "Fire2"), m_nextShot = now + 0.65;
  } else if (b.lo.y > at.y && m_settled) {
    Tap(engine, "Jump");  // up to a flier's height
  }
  return true;
}

bool Autoplay::BoltComing(World& world, Vec2 at, double now) {
  // Missiles are seen moving: where each was a frame ago tells which way it flies.
  const double dt = now - m_boltsAt;
  std::map<uint64_t, Vec2> seen;
  bool coming = false;
  for (Entity* e : world.FindAllWithTag("Fire")) {
    if (!e->ActiveInHierarchy() || e->IsDestroying()) continue;
    const Vec2 p = e->Position().xy();
    seen[e->Id()] = p;
    auto last = m_bolts.find(e->Id());
    if (last == m_bolts.end() || dt <= 0) continue;
    const float vx = static_cast<float>((p.x - last->second.x) / dt);
    const float dx = at.x - p.x;
    if (std::fabs(p.y - at.y) < 1.2f && std::fabs(dx) < 3.5f && dx * vx > 0) coming = true;
  }
  m_bolts = std::move(seen);
  m_boltsAt = now;
  return coming;
}

bool Autoplay::FightCaster(Engine& engine, Entity& player, Entity& boss, double now) {
  // A caster shows what comes: its strike frames alone are the close blast, winding up with its
  // staff alight is the volley, and slumped spent after it is the opening.
  World& world = *engine.CurrentWorld();
  const Vec2 at = player.Position().xy(), foe = boss.Position().xy();
  const float dx = foe.x - at.x, far = std::fabs(dx);
  const int toward = dx > 0 ? 1 : -1;
  const Entity* glow = boss.Find("Charge");
  const bool casting = glow && glow->ActiveInHierarchy();
  const bool blast = WindingUp(boss) && !casting;
  const bool spent = Showing(boss, "spent");
  const bool bolt = BoltComing(world, at, now);
  int want = 0;
  if (blast && Vec2::Distance(foe, at) < 4.6f)
    want = -toward;
  else if (spent)
    want = far > 1.8f ? toward : 0;
  else if (far < 3.6f)
    want = -toward;
  else if (far > 5.5f)
    want = toward;
  const bool right = player.Rotation().Rotate({1, 0, 0}).x > 0;
  // Standing: turned its way, so the arrows fly at it.
  if (want == 0 && right != (toward > 0)) want = toward;
  Steer(engine, want);
  // A wall or a ledge ahead is hopped; a bolt at the body's height, jumped.
  bool wallAhead = false;
  if (want != 0 && m_grid) {
    const int col = static_cast<int>(std::floor(at.x + want * 0.7f)), row = Row(player);
    wallAhead = m_grid->Blocked(col, row) || m_grid->Blocked(col, row + 1);
  }
  if ((wallAhead || bolt) && m_settled) Tap(engine, "Jump");
  if (now >= m_nextStrike) {
    Tap(engine, far < 2.6f && std::fabs(foe.y - at.y) < 2.6f ? "Fire1" : "Fire2");
    m_nextStrike = now + 0.13;
  }
  return true;
}

}  // namespace uc::bot
