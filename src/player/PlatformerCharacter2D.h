#pragma once
#include "engine/Behaviour.h"

namespace uc {

class Animator;
class AudioManager;
class BoxCollider2D;
class Collider;
class RigidBody2D;

/// The player's motor: ground check, horizontal speed, jump and facing.
class PlatformerCharacter2D : public Behaviour {
 private:
  float m_MaxSpeed = 10;
  float m_JumpForce = 400;
  float m_CrouchSpeed = 0.36f;
  bool m_AirControl = false;
  // A run into a step no higher than this (units above the feet) lifts the body onto it; 0 never.
  float m_StepHeight = 1.05f;
  // How fast the body rises onto a step, units per second.
  float m_StepSpeed = 9;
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
  // The solid bodies that meet the terrain: the standing one, and the shorter one that takes its
  // place while crouching, so a crouching player fits under a low gap.
  Ref<Collider> m_StandingCollider;
  Ref<Collider> m_CrouchCollider;
  bool m_BodyCrouched = false;
  // The player's own trigger area, which hazards, enemies and their shots touch: while crouching
  // its top comes down as far as the body's does, so a crouch ducks under a shot at head height.
  Ref<BoxCollider2D> m_HurtArea;
  // Its shape as the template stands it.
  Vec2 m_HurtStandingSize, m_HurtStandingOffset;
  // The feet height a step-up is lifting the body to, while one is under way.
  bool m_Stepping = false;
  float m_StepFeet = 0;
  float m_StepTimeLeft = 0;

 public:
  /// Called once per physics step by the user control.
  void Move(float move, bool crouch, bool jump);

  void OnCreate() override;
  void OnStep(float dt) override;

 private:
  void Flip();
  // Starts a step-up when the run meets a low enough step with room above it.
  void TryStepUp(float move);
  // Lifts the body a little further onto the step, or ends the step-up.
  void StepUp(float dt);
  bool SolidIn(Vec2 lo, Vec2 hi) const;
  // Swaps the standing body for the crouching one, or back.
  void SetBodyCrouched(bool crouched);
  // Fits the trigger area to the body in use.
  void FitHurtArea();
  // The body that is in use.
  Collider* Body() const;
  // Whether the standing body would have room where the crouching one is now.
  bool StandingRoom() const;

 public:
  static constexpr auto fields =
      std::tuple{Field("m_MaxSpeed", &PlatformerCharacter2D::m_MaxSpeed),
                 Field("m_JumpForce", &PlatformerCharacter2D::m_JumpForce),
                 Field("m_CrouchSpeed", &PlatformerCharacter2D::m_CrouchSpeed),
                 Field("m_AirControl", &PlatformerCharacter2D::m_AirControl),
                 Field("m_StepHeight", &PlatformerCharacter2D::m_StepHeight, kNotNegative),
                 Field("m_StepSpeed", &PlatformerCharacter2D::m_StepSpeed, kPositive),
                 Field("m_WhatIsGround", &PlatformerCharacter2D::m_WhatIsGround),
                 Field("m_GroundCheck", &PlatformerCharacter2D::m_GroundCheck),
                 Field("m_Grounded", &PlatformerCharacter2D::m_Grounded),
                 Field("m_CeilingCheck", &PlatformerCharacter2D::m_CeilingCheck),
                 Field("m_Anim", &PlatformerCharacter2D::m_Anim),
                 Field("m_Body", &PlatformerCharacter2D::m_Body),
                 Field("m_FacingRight", &PlatformerCharacter2D::m_FacingRight),
                 Field("audioM", &PlatformerCharacter2D::audioM),
                 Field("m_StandingCollider", &PlatformerCharacter2D::m_StandingCollider),
                 Field("m_CrouchCollider", &PlatformerCharacter2D::m_CrouchCollider),
                 Field("m_BodyCrouched", &PlatformerCharacter2D::m_BodyCrouched),
                 Field("m_HurtArea", &PlatformerCharacter2D::m_HurtArea),
                 Field("m_HurtStandingSize", &PlatformerCharacter2D::m_HurtStandingSize),
                 Field("m_HurtStandingOffset", &PlatformerCharacter2D::m_HurtStandingOffset),
                 Field("m_Stepping", &PlatformerCharacter2D::m_Stepping),
                 Field("m_StepFeet", &PlatformerCharacter2D::m_StepFeet),
                 Field("m_StepTimeLeft", &PlatformerCharacter2D::m_StepTimeLeft)};
};

}  // namespace uc
