#include "player/PlatformerCharacter2D.h"

#include <cmath>

#include "engine/Physics.h"

namespace uc {

void PlatformerCharacter2D::OnCreate() {
  Entity& self = GetEntity();
  if (Entity* g = self.Find("GroundCheck")) m_GroundCheck = g->Handle();
  if (Entity* c = self.Find("CeilingCheck")) m_CeilingCheck = c->Handle();
  m_Body = self.GetComponent<RigidBody2D>();
}

void PlatformerCharacter2D::OnStep(float dt) {
  m_Grounded = false;
  Entity& self = GetEntity();
  for (Collider* c : GetWorld().Physics().OverlapCircleAll(m_GroundCheck->Position().xy(), k_GroundedRadius,
                                                           m_WhatIsGround)) {
    // The player's own colliders never count as ground.
    if (&c->GetEntity() != &self && c->GetEntity().Root() != &self) m_Grounded = true;
  }
}

void PlatformerCharacter2D::Move(float move, bool crouch, bool jump) {
  if (m_Grounded || m_AirControl) {
    m_Body->SetVelocity({move * m_MaxSpeed, m_Body->Velocity().y});
    if (move > 0 && !m_FacingRight) Flip();
    else if (move < 0 && m_FacingRight) Flip();
  }
  if (m_Grounded && jump) {
    m_Grounded = false;
    m_Body->AddForce({0, m_JumpForce});
  }
}

void PlatformerCharacter2D::Flip() {
  m_FacingRight = !m_FacingRight;
  Entity& self = GetEntity();
  self.SetRotation(self.Rotation() * Quat::Euler(0, 180, 0));
}

}  // namespace uc
