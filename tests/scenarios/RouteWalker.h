#pragma once
// Walks a planned route with the keyboard's controls, one move at a time, as the scenario tests
// that cross a stage do.
#include <cmath>
#include <sstream>

#include "StageRoute.h"
#include "TestWorld.h"
#include "player/PlatformerCharacter2D.h"

namespace uc::test {

// How far the player's feet sit below its origin.
constexpr float kFeetBelowOrigin = 0.625f;

struct Walker {
  TestWorld& tw;
  Entity* player = nullptr;
  PlatformerCharacter2D* motor = nullptr;
  std::ostringstream log{};

  float X() const { return player->Position().x; }
  float Feet() const { return player->Position().y - kFeetBelowOrigin; }
  int Column() const { return static_cast<int>(std::floor(X())); }
  int Row() const { return static_cast<int>(std::lround(Feet())); }
  bool Grounded() const { return motor->m_Grounded; }

  void Release() {
    tw.Hold("Horizontal+", false);
    tw.Hold("Horizontal-", false);
  }
  void Steer(int dir) {
    tw.Hold(dir > 0 ? "Horizontal-" : "Horizontal+", false);
    tw.Hold(dir > 0 ? "Horizontal+" : "Horizontal-", true);
  }
  // Runs frames until `done` holds or the time runs out; false on a timeout.
  template <class F>
  bool Until(F done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      tw.Frames(1);
    }
    return done();
  }
  // Holds the way toward column x's centre until the player stands over it.
  bool SteerTo(int x, float seconds) {
    const float target = x + 0.5f;
    const int dir = target > X() ? 1 : -1;
    Steer(dir);
    bool ok = Until([&] { return (target - X()) * dir <= 0.12f; }, seconds);
    Release();
    return ok;
  }
  bool Settle() {
    return Until(
        [&] { return Grounded() && std::fabs(motor->GetComponent<RigidBody2D>()->Velocity().y) < 0.01f; }, 3);
  }

  bool Do(const Move& m) {
    log << KindName(m.kind) << " (" << m.x0 << "," << m.y0 << ")->(" << m.x1 << "," << m.y1 << ")";
    bool ok = true;
    switch (m.kind) {
      case Move::Walk:
      case Move::Fall:
      case Move::Dig:     // planned only for a player who bombs, which these walks do not
      case Move::Bounce:  // nor do they place pads
        ok = SteerTo(m.x1, 3);
        break;
      case Move::Jump: {
        tw.Hold("Jump", true);
        tw.Frames(1);
        tw.Hold("Jump", false);
        // Straight up until the feet clear the height the route crosses at, then across.
        const float clear = m.y0 + m.rise;
        Until(
            [&] {
              return Feet() >= clear ||
                     (!Grounded() && motor->GetComponent<RigidBody2D>()->Velocity().y <= 0);
            },
            1);
        ok = SteerTo(m.x1, 2);
        break;
      }
    }
    ok = Settle() && ok;
    log << " at (" << Column() << "," << Row() << ")\n";
    return ok;
  }
};

}  // namespace uc::test
