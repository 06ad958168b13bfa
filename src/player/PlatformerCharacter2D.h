#pragma once
#include "engine/Behaviour.h"

namespace uc {

class Animator;
class AudioManager;
class RigidBody2D;

/// The player's motor: ground check, horizontal speed, jump and facing.
class PlatformerCharacter2D : public Behaviour {
 private:
  float m_MaxSpeed = 10;
  float m_JumpForce = 400;
  float m_CrouchSpeed = 0.36f;
  bool m_AirControl = false;
  LayerMask m_WhatIsGround;
  EntityRef m_GroundCheck;

 public:
  static constexpr float k_GroundedRadius = 0.2f;
  bool m_Grounded = false;

 private:
  EntityRef m_CeilingCheck;

 public:
  static constexpr float k_CeilingRadius = 0.01f;

 private:
  Ref<Animator> m_Anim;
  Ref<RigidBody2D> m_Body;

 public:
  bool m_FacingRight = true;

 private:
  Ref<AudioManager> audioM;

 public:
  /// Called once per physics step by the user control.
  void Move(float move, bool crouch, bool jump);

  void OnCreate() override;
  void OnStep(float dt) override;

 private:
  void Flip();

 public:
  static constexpr auto fields = std::tuple{Field("m_MaxSpeed", &PlatformerCharacter2D::m_MaxSpeed),
                                            Field("m_JumpForce", &PlatformerCharacter2D::m_JumpForce),
                                            Field("m_CrouchSpeed", &PlatformerCharacter2D::m_CrouchSpeed),
                                            Field("m_AirControl", &PlatformerCharacter2D::m_AirControl),
                                            Field("m_WhatIsGround", &PlatformerCharacter2D::m_WhatIsGround),
                                            Field("m_GroundCheck", &PlatformerCharacter2D::m_GroundCheck),
                                            Field("m_Grounded", &PlatformerCharacter2D::m_Grounded),
                                            Field("m_CeilingCheck", &PlatformerCharacter2D::m_CeilingCheck),
                                            Field("m_Anim", &PlatformerCharacter2D::m_Anim),
                                            Field("m_Body", &PlatformerCharacter2D::m_Body),
                                            Field("m_FacingRight", &PlatformerCharacter2D::m_FacingRight),
                                            Field("audioM", &PlatformerCharacter2D::audioM)};
};

}  // namespace uc
