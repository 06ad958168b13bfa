#include "player/PlatformerCharacter2D.h"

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

  if (m_Grounded && jump && m_Anim->GetBool("Ground")) {
    m_Grounded = false;
    m_Anim->SetBool("Ground", false);
    m_Body->AddForce({0, m_JumpForce});
    // The cue comes last so a scene without a sound player still jumps.
    audioM->Play("Jump", Rand().Range(0.9f, 1.2f));
  }
}

void PlatformerCharacter2D::Flip() {
  m_FacingRight = !m_FacingRight;
  Entity& self = GetEntity();
  self.SetRotation(self.Rotation() * Quat::Euler(0, 180, 0));
}

}  // namespace uc
