#include "world/Camera2DFollow.h"

#include <cmath>

namespace uc {

namespace {

// One step of a critically damped spring (angular frequency 2 / smoothTime), solved exactly
// over dt so the result does not depend on the frame rate.
float SpringStep(float current, float goal, float& velocity, float smoothTime, float dt) {
  if (smoothTime <= 0) {
    velocity = 0;
    return goal;
  }
  const float omega = 2.0f / smoothTime;
  const float offset = current - goal;
  const float slope = velocity + omega * offset;
  const float decay = std::exp(-omega * dt);
  velocity = (velocity - omega * slope * dt) * decay;
  return goal + (offset + slope * dt) * decay;
}

}  // namespace

void Camera2DFollow::OnStart() {
  Entity& cam = GetEntity();
  m_LastTargetPosition = target->Position();
  m_OffsetZ = (cam.Position().z - m_LastTargetPosition.z) - 1;
  cam.SetParent(nullptr, true);
}

void Camera2DFollow::OnLateFrame(float dt) {
  const Vec3 targetPos = target->Position();
  const float d = targetPos.x - m_LastTargetPosition.x;
  if (std::fabs(d) <= lookAheadMoveThreshold) {
    // The look-ahead is one vector; shrink its length in a straight line toward zero.
    const float len = m_LookAheadPos.Length();
    const float step = dt * lookAheadReturnSpeed;
    if (len <= step)
      m_LookAheadPos = {};
    else
      m_LookAheadPos = m_LookAheadPos * ((len - step) / len);
  } else {
    m_LookAheadPos = Vec3(lookAheadFactor * (d > 0 ? 1.0f : -1.0f), 0, 0);
  }
  const Vec3 goal = targetPos + m_LookAheadPos + Vec3(0, 0, m_OffsetZ);
  Entity& cam = GetEntity();
  const Vec3 pos = cam.Position();
  cam.SetPosition({SpringStep(pos.x, goal.x, m_CurrentVelocity.x, damping, dt),
                   SpringStep(pos.y, goal.y, m_CurrentVelocity.y, damping, dt),
                   SpringStep(pos.z, goal.z, m_CurrentVelocity.z, damping, dt)});
  m_LastTargetPosition = targetPos;
}

}  // namespace uc
