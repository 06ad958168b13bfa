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
  if (m_CrouchCollider) m_CrouchCollider->SetEnabled(m_BodyCrouched);
  if (m_StandingCollider && m_CrouchCollider) m_StandingCollider->SetEnabled(!m_BodyCrouched);
  if (BoxCollider2D* hurt = m_HurtArea.Get()) {
    m_HurtStandingSize = hurt->size;
    m_HurtStandingOffset = hurt->offset;
    FitHurtArea();
  }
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
    else if (m_BodyCrouched && !StandingRoom())
      crouch = true;
  }
  m_Anim->SetBool("Crouch", crouch);
  SetBodyCrouched(crouch);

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

// The space a collider fills, from its shape, whether or not it is in the physics world now (the
// standing body is out of it while the player crouches). Facing turns the player about its
// vertical axis, which mirrors x around the entity.
std::pair<Vec2, Vec2> ShapeBounds(const Collider& c) {
  const Entity& e = c.GetEntity();
  const Vec2 at = e.Position().xy();
  const float sx = e.Rotation().IsMirroredX() ? -1.0f : 1.0f;
  Vec2 lo(1e9f, 1e9f), hi(-1e9f, -1e9f);
  auto take = [&](Vec2 p, float r) {
    p.x *= sx;
    lo = {std::min(lo.x, p.x - r), std::min(lo.y, p.y - r)};
    hi = {std::max(hi.x, p.x + r), std::max(hi.y, p.y + r)};
  };
  for (const ShapeDesc& s : c.Shapes()) {
    if (s.kind == ShapeDesc::Kind::Circle) take(s.center, s.radius);
    for (Vec2 p : s.points) take(p, 0);
  }
  return {at + lo, at + hi};
}

}  // namespace

bool PlatformerCharacter2D::SolidIn(Vec2 lo, Vec2 hi) const {
  for (Collider* c : GetWorld().Physics().OverlapBoxAll((lo + hi) * 0.5f, hi - lo, 0, m_WhatIsGround))
    if (Blocks(*c, GetEntity())) return true;
  return false;
}

void PlatformerCharacter2D::SetBodyCrouched(bool crouched) {
  if (crouched == m_BodyCrouched || !m_StandingCollider || !m_CrouchCollider) return;
  m_BodyCrouched = crouched;
  // Both bodies share the feet, so the swap neither lifts nor drops the player.
  m_CrouchCollider->SetEnabled(crouched);
  m_StandingCollider->SetEnabled(!crouched);
  FitHurtArea();
}

void PlatformerCharacter2D::FitHurtArea() {
  BoxCollider2D* hurt = m_HurtArea.Get();
  if (!hurt || !m_StandingCollider || !m_CrouchCollider) return;
  float height = m_HurtStandingSize.y;
  if (m_BodyCrouched) {
    // The feet stay where they are; only the top comes down.
    const float drop = ShapeBounds(*m_StandingCollider).second.y - ShapeBounds(*m_CrouchCollider).second.y;
    height = std::max(m_HurtStandingSize.y - std::max(drop, 0.0f), 0.05f);
  }
  hurt->SetBox({m_HurtStandingSize.x, height},
               {m_HurtStandingOffset.x, m_HurtStandingOffset.y - (m_HurtStandingSize.y - height) / 2});
}

bool PlatformerCharacter2D::StandingRoom() const {
  // The probe at the head misses a ceiling over only the back or the front of the body: standing
  // up there would wedge the body into the ceiling's corner.
  const auto [lo, hi] = ShapeBounds(*m_StandingCollider);
  const float crouchTop = ShapeBounds(*m_CrouchCollider).second.y;
  const float m = 0.02f;
  return !SolidIn({lo.x + m, crouchTop}, {hi.x - m, hi.y - m});
}

Collider* PlatformerCharacter2D::Body() const {
  return m_BodyCrouched && m_CrouchCollider ? m_CrouchCollider.Get() : m_StandingCollider.Get();
}

void PlatformerCharacter2D::TryStepUp(float move) {
  const Collider* body = Body();
  if (m_StepHeight <= 0 || !body || !body->InPhysics()) return;
  const auto [lo, hi] = ShapeBounds(*body);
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
  const Collider* body = Body();
  if (!body || !body->InPhysics()) {
    m_Stepping = false;
    return;
  }
  const float feet = ShapeBounds(*body).first.y;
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
