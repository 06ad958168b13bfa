#pragma once
#include "engine/Behaviour.h"

namespace uc {

/// Follows a target sideways with a look-ahead in the direction of travel, eased by a
/// critically damped spring. A falling target is led downward so that it stays in the upper
/// middle of the view; a target that comes into play (the player placed at the entrance) or
/// jumps far in one frame is met at once;
/// and with `bounded` the view never leaves the rectangle from `boundsMin` to `boundsMax`.
class Camera2DFollow : public Behaviour {
 public:
  EntityRef target;
  float damping = 1;
  float lookAheadFactor = 3;
  float lookAheadReturnSpeed = 0.5f;
  float lookAheadMoveThreshold = 0.1f;
  /// Units per second at which the look-ahead swings to a new side; 0 swings it at once.
  float lookAheadTurnSpeed = 0;
  /// Units the view leads a falling target by, beyond keeping up with it; 0 leads it not at all.
  float fallLookAhead = 0;
  /// A target that moves farther than this in one frame was put there: the camera is put on it.
  float snapDistance = 6;
  /// Keep the whole view inside the stage: the rectangle's corners, in world units.
  bool bounded = false;
  Vec2 boundsMin, boundsMax;
  /// Logical pixels at the bottom of the picture that something covers (the advertising
  /// banner): the target is kept in the middle of the picture above them, and the lowest
  /// ground of the stage stays above them.
  float bottomInset = 0;

 private:
  float m_OffsetZ = 0;
  Vec3 m_LastTargetPosition;
  Vec3 m_CurrentVelocity;
  Vec3 m_LookAheadPos;
  float m_LookDown = 0;
  bool m_TargetWasActive = false;

 public:
  void OnStart() override;
  void OnLateFrame(float dt) override;

 private:
  Vec3 Bounded(Vec3 p) const;
  /// `bottomInset` in world units.
  float InsetUnits() const;

 public:
  static constexpr auto fields =
      std::tuple{Field("target", &Camera2DFollow::target),
                 Field("damping", &Camera2DFollow::damping),
                 Field("lookAheadFactor", &Camera2DFollow::lookAheadFactor),
                 Field("lookAheadReturnSpeed", &Camera2DFollow::lookAheadReturnSpeed),
                 Field("lookAheadMoveThreshold", &Camera2DFollow::lookAheadMoveThreshold),
                 Field("lookAheadTurnSpeed", &Camera2DFollow::lookAheadTurnSpeed),
                 Field("fallLookAhead", &Camera2DFollow::fallLookAhead),
                 Field("snapDistance", &Camera2DFollow::snapDistance),
                 Field("bounded", &Camera2DFollow::bounded),
                 Field("boundsMin", &Camera2DFollow::boundsMin),
                 Field("boundsMax", &Camera2DFollow::boundsMax),
                 Field("bottomInset", &Camera2DFollow::bottomInset),
                 Field("m_OffsetZ", &Camera2DFollow::m_OffsetZ),
                 Field("m_LastTargetPosition", &Camera2DFollow::m_LastTargetPosition),
                 Field("m_CurrentVelocity", &Camera2DFollow::m_CurrentVelocity),
                 Field("m_LookAheadPos", &Camera2DFollow::m_LookAheadPos),
                 Field("m_LookDown", &Camera2DFollow::m_LookDown),
                 Field("m_TargetWasActive", &Camera2DFollow::m_TargetWasActive)};
};

}  // namespace uc
