#include "player/PlatformerCharacter2D.h"

#include <algorithm>
#include <cmath>

#include "engine/Physics.h"
#include "engine/anim/Animator.h"
#include "menus/AudioManager.h"

namespace uc {

void PlatformerCharacter2D::OnCreate() {
  Entity& self = GetEntity();
  if (Entity* g = self.Find("GroundCheck")) m_GroundCheck = g->Handle();
  if (Entity* c = self.Find("CeilingCheck")) m_CeilingCheck = c->Handle();
  m_Anim = self.GetComponent<Animator>();
  m_Body = self.GetComponent<RigidBody2D>();
  audioM = GetWorld().FindByType<AudioManager>();
}

void PlatformerCharacter2D::OnStep(float dt) {
  m_Grounded = false;
  const Entity& self = GetEntity();
  // A one-way ledge the feet are rising through is no ground: a second jump from inside it
  // would add its force to the first one's speed.
  const bool rising = m_Body->Velocity().y > 0.01f;
  for (Collider* c : GetWorld().Physics().OverlapCircleAll(m_GroundCheck->Position().xy(), k_GroundedRadius,
                                                           m_WhatIsGround)) {
    if (&c->GetEntity() == &self) continue;
    if (rising && c->oneWay) continue;
    m_Grounded = true;
  }
  // Rising onto a step is still walking: the feet leave the floor only for a moment.
  if (m_Stepping) {
    StepUp(dt);
    if (m_Stepping) m_Grounded = true;
  }
  m_Anim->SetBool("Ground", m_Grounded);
  m_Anim->SetFloat("vSpeed", m_Body->Velocity().y);
}

void PlatformerCharacter2D::Move(float move, bool crouch, bool jump) {
  // Standing up under a low ceiling would push the head into it: stay down until clear.
  if (!crouch && m_Anim->GetBool("Crouch")) {
    if (GetWorld().Physics().OverlapCircle(m_CeilingCheck->Position().xy(), k_CeilingRadius, m_WhatIsGround))
      crouch = true;
  }
  m_Anim->SetBool("Crouch", crouch);

  if (m_Grounded || m_AirControl) {
    if (crouch) move *= m_CrouchSpeed;
    m_Anim->SetFloat("Speed", std::fabs(move));
    m_Body->SetVelocity({move * m_MaxSpeed, m_Body->Velocity().y});
    if (move > 0 && !m_FacingRight)
      Flip();
    else if (move < 0 && m_FacingRight)
      Flip();
  }

  const bool jumps = m_Grounded && jump && m_Anim->GetBool("Ground");
  if (m_Stepping && (jumps || move == 0 || (move > 0) != m_FacingRight)) {
    // Letting go or turning drops the step; a jump starts from the speed of standing.
    m_Stepping = false;
    m_Body->SetVelocity({m_Body->Velocity().x, std::min(m_Body->Velocity().y, 0.0f)});
  }
  if (m_Grounded && !m_Stepping && !jumps && move != 0) TryStepUp(move);

  if (jumps) {
    m_Grounded = false;
    m_Anim->SetBool("Ground", false);
    m_Body->AddForce({0, m_JumpForce});
    // The cue comes last so a scene without a sound player still jumps.
    audioM->Play("Jump", Rand().Range(0.9f, 1.2f));
  }
}

namespace {

// Terrain that stops the body from the side or from below: not a trigger, not a one-way ledge
// (those let a body up through them), not the player's own.
bool Blocks(const Collider& c, const Entity& self) {
  if (c.isTrigger || c.oneWay) return false;
  for (const Entity* e = &c.GetEntity(); e; e = e->Parent())
    if (e == &self) return false;
  return true;
}

}  // namespace

bool PlatformerCharacter2D::SolidIn(Vec2 lo, Vec2 hi) const {
  for (Collider* c : GetWorld().Physics().OverlapBoxAll((lo + hi) * 0.5f, hi - lo, 0, m_WhatIsGround))
    if (Blocks(*c, GetEntity())) return true;
  return false;
}

void PlatformerCharacter2D::TryStepUp(float move) {
  if (m_StepHeight <= 0 || !m_StandingCollider || !m_StandingCollider->InPhysics()) return;
  const auto [lo, hi] = m_StandingCollider->Bounds();
  const float dir = move > 0 ? 1.0f : -1.0f;
  const float front = dir > 0 ? hi.x : lo.x;
  const float width = hi.x - lo.x, height = hi.y - lo.y, feet = lo.y;
  // The step: whatever solid stands just ahead of the body, between ankle and step height.
  const Vec2 a(front, feet + 0.1f), b(front + dir * 0.1f, feet + m_StepHeight);
  float top = feet;
  bool found = false;
  for (Collider* c : GetWorld().Physics().OverlapBoxAll((a + b) * 0.5f, {std::fabs(b.x - a.x), b.y - a.y}, 0,
                                                        m_WhatIsGround)) {
    if (!Blocks(*c, GetEntity())) continue;
    top = std::max(top, c->Bounds().second.y);
    found = true;
  }
  if (!found || top > feet + m_StepHeight) return;  // nothing there, or a wall
  const float target = top + 0.02f;
  // Room for the whole body over the step and, on the way up, over where it stands now.
  const float m = 0.02f;
  if (SolidIn({lo.x + m, hi.y}, {hi.x - m, target + height})) return;
  const float x0 = front + dir * m, x1 = front + dir * (width + 0.1f);
  if (SolidIn({std::min(x0, x1), target + m}, {std::max(x0, x1), target + height})) return;
  m_Stepping = true;
  m_StepFeet = target;
  m_StepTimeLeft = 2 * (target - feet) / m_StepSpeed + 0.1f;
}

void PlatformerCharacter2D::StepUp(float dt) {
  const float feet = m_StandingCollider->Bounds().first.y;
  const float left = m_StepFeet - feet;
  m_StepTimeLeft -= dt;
  if (left <= 0.005f || m_StepTimeLeft <= 0 || dt <= 0) {
    m_Stepping = false;
    m_Body->SetVelocity({m_Body->Velocity().x, std::min(m_Body->Velocity().y, 0.0f)});
    return;
  }
  // Rise at the step speed, and not past the step: this step's gravity is paid in advance.
  const float gravity = GetWorld().Physics().Gravity().y * m_Body->gravityScale;
  const float rise = std::min(m_StepSpeed, left / dt);
  m_Body->SetVelocity({m_Body->Velocity().x, rise - gravity * dt});
}

void PlatformerCharacter2D::Flip() {
  m_FacingRight = !m_FacingRight;
  Entity& self = GetEntity();
  self.SetRotation(self.Rotation() * Quat::Euler(0, 180, 0));
}

}  // namespace uc
