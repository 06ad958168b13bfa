#include "world/Camera2DFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/render/Camera2D.h"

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

// Moves `value` toward `goal` by at most `step`.
float Toward(float value, float goal, float step) {
  if (std::fabs(goal - value) <= step) return goal;
  return value + (goal > value ? step : -step);
}

}  // namespace

void Camera2DFollow::OnStart() {
  Entity& cam = GetEntity();
  m_LastTargetPosition = target->Position();
  m_TargetWasActive = target->ActiveInHierarchy();
  m_OffsetZ = (cam.Position().z - m_LastTargetPosition.z) - 1;
  cam.SetParent(nullptr, true);
}

float Camera2DFollow::InsetUnits() const {
  const Camera2D* view = GetComponent<Camera2D>();
  return view && view->pixelsPerUnit > 0 ? bottomInset / view->pixelsPerUnit : 0;
}

Vec3 Camera2DFollow::Bounded(Vec3 p) const {
  if (!bounded) return p;
  const Camera2D* view = GetComponent<Camera2D>();
  // The picture as the screen shapes it now (wider phones show more world sideways).
  PointerRouter& picture = GetWorld().GetEngine().Pointers();
  const Vec2 half = view ? Vec2(picture.Width(), picture.Height()) / (2 * view->pixelsPerUnit) : Vec2{};
  // A stage narrower than the view keeps the view on the stage's middle.
  auto clamp = [](float v, float lo, float hi) { return lo > hi ? (lo + hi) / 2 : std::clamp(v, lo, hi); };
  return {clamp(p.x, boundsMin.x + half.x, boundsMax.x - half.x),
          clamp(p.y, boundsMin.y + half.y - InsetUnits(), boundsMax.y - half.y), p.z};
}

void Camera2DFollow::OnLateFrame(float dt) {
  const Vec3 targetPos = target->Position();
  Entity& cam = GetEntity();
  const Vec3 moved = targetPos - m_LastTargetPosition;
  const bool cameIn = target->ActiveInHierarchy() && !m_TargetWasActive;
  m_TargetWasActive = target->ActiveInHierarchy();
  if (cameIn || (snapDistance > 0 && moved.xy().Length() > snapDistance)) {
    // Put there (the entrance, a restart): no travel to show, no lead to build.
    m_LookAheadPos = {};
    m_LookDown = 0;
    m_CurrentVelocity = {};
    cam.SetPosition(Bounded(targetPos + Vec3(0, -InsetUnits() / 2, m_OffsetZ)));
    m_LastTargetPosition = targetPos;
    return;
  }
  const float d = moved.x;
  if (std::fabs(d) <= lookAheadMoveThreshold) {
    // The look-ahead is one vector; shrink its length in a straight line toward zero.
    const float len = m_LookAheadPos.Length();
    const float step = dt * lookAheadReturnSpeed;
    if (len <= step)
      m_LookAheadPos = {};
    else
      m_LookAheadPos = m_LookAheadPos * ((len - step) / len);
  } else {
    const float lead = lookAheadFactor * (d > 0 ? 1.0f : -1.0f);
    m_LookAheadPos = lookAheadTurnSpeed > 0
                         ? Vec3(Toward(m_LookAheadPos.x, lead, dt * lookAheadTurnSpeed), 0, 0)
                         : Vec3(lead, 0, 0);
  }
  // Falling: lead by what the spring lags behind (speed x smoothing time) and a little more, so
  // the target stays above the middle and what it falls toward is in view.
  float down = 0;
  if (fallLookAhead > 0 && dt > 0) {
    const float vy = moved.y / dt;
    if (vy < -1) down = std::max(vy * damping - fallLookAhead, -3 * fallLookAhead);
  }
  m_LookDown = Toward(m_LookDown, down, dt * 40);
  const Vec3 goal = Bounded(targetPos + m_LookAheadPos + Vec3(0, m_LookDown - InsetUnits() / 2, m_OffsetZ));
  const Vec3 pos = cam.Position();
  cam.SetPosition(Bounded({SpringStep(pos.x, goal.x, m_CurrentVelocity.x, damping, dt),
                           SpringStep(pos.y, goal.y, m_CurrentVelocity.y, damping, dt),
                           SpringStep(pos.z, goal.z, m_CurrentVelocity.z, damping, dt)}));
  m_LastTargetPosition = targetPos;
}

}  // namespace uc
