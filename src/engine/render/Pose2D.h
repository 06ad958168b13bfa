#pragma once
/// An entity's world transform as the flat picture sees it: where it is, whether it is
/// mirrored (its facing is a half turn about the vertical axis, or a negative scale) and how
/// far it is turned in the plane of the screen.
#include <cmath>

#include "engine/Entity.h"

namespace uc {

struct Pose2D {
  Vec2 position;
  /// The entity's own x and y axes in the world plane, scale included.
  Vec2 axisX{1, 0}, axisY{0, 1};
  /// Drawn as the mirror image.
  bool mirrored = false;
  /// Counter-clockwise turn in degrees, applied after mirroring.
  float angle = 0;

  /// Maps a direction of the entity's own frame into the world plane.
  Vec2 Direction(Vec2 local) const { return axisX * local.x + axisY * local.y; }

  static Pose2D Of(const Entity& e) {
    Pose2D p;
    p.position = e.Position().xy();
    Quat q = e.Rotation();
    Vec3 s = e.LossyScale();
    Vec3 ax = q.Rotate({s.x, 0, 0}), ay = q.Rotate({0, s.y, 0});
    p.axisX = {ax.x, ax.y};
    p.axisY = {ay.x, ay.y};
    // A reflection flips the handedness of the frame: turning about y by half a turn, or a
    // negative scale. A plain turn about z keeps it (a spinning arrow is turned, not mirrored).
    p.mirrored = p.axisX.x * p.axisY.y - p.axisX.y * p.axisY.x < 0;
    Vec2 right = p.mirrored ? -p.axisX : p.axisX;
    p.angle = (right.x == 0 && right.y == 0) ? 0.0f : std::atan2(right.y, right.x) * kRad2Deg;
    return p;
  }
};

}  // namespace uc
