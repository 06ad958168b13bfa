#pragma once
#include "engine/Behaviour.h"

namespace uc {

/// Follows a target sideways with a look-ahead in the direction of travel, eased by a
/// critically damped spring.
class Camera2DFollow : public Behaviour {
 public:
  EntityRef target;
  float damping = 1;
  float lookAheadFactor = 3;
  float lookAheadReturnSpeed = 0.5f;
  float lookAheadMoveThreshold = 0.1f;

 private:
  float m_OffsetZ = 0;
  Vec3 m_LastTargetPosition;
  Vec3 m_CurrentVelocity;
  Vec3 m_LookAheadPos;

 public:
  void OnStart() override;
  void OnLateFrame(float dt) override;

  static constexpr auto fields =
      std::tuple{Field("target", &Camera2DFollow::target),
                 Field("damping", &Camera2DFollow::damping),
                 Field("lookAheadFactor", &Camera2DFollow::lookAheadFactor),
                 Field("lookAheadReturnSpeed", &Camera2DFollow::lookAheadReturnSpeed),
                 Field("lookAheadMoveThreshold", &Camera2DFollow::lookAheadMoveThreshold),
                 Field("m_OffsetZ", &Camera2DFollow::m_OffsetZ),
                 Field("m_LastTargetPosition", &Camera2DFollow::m_LastTargetPosition),
                 Field("m_CurrentVelocity", &Camera2DFollow::m_CurrentVelocity),
                 Field("m_LookAheadPos", &Camera2DFollow::m_LookAheadPos)};
};

}  // namespace uc
