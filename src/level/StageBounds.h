#pragma once
#include <unordered_set>

#include "engine/Behaviour.h"

namespace uc {

/// The box a stage's play happens in. A body that was inside and leaves it by more than `margin`
/// (a room cell) has left the stage for good (knocked through a seam, flung by a blast, moved by
/// a script): the player is put back at the entrance (or where it first stood inside when the
/// stage has none) with no speed, anything else is destroyed. Each is logged. What never was
/// inside (a holder the designer keeps off stage) is left alone.
class StageBounds : public Behaviour {
 public:
  Vec2 center;
  /// Width and height of the stage's rooms together; zero leaves the stage unbounded.
  Vec2 size;
  float margin = 16;
  /// Physics steps between two looks at the other bodies (the player is looked at every step).
  int sweepSteps = 25;

  void OnStep(float dt) override;
  /// True when `p` lies beyond the bounds by more than the margin.
  bool Outside(Vec2 p) const;

 private:
  void Return(Entity& player);
  Vec3 m_home;
  bool m_hasHome = false;
  int m_steps = 0;
  std::unordered_set<uint64_t> m_seenInside;

 public:
  static constexpr auto fields =
      std::tuple{Field("center", &StageBounds::center), Field("size", &StageBounds::size, kNotNegative),
                 Field("margin", &StageBounds::margin, kNotNegative),
                 Field("sweepSteps", &StageBounds::sweepSteps, Range(1, 10000))};
};

}  // namespace uc
