#include "player/Platformer2DUserControl.h"

#include "player/PlatformerCharacter2D.h"

namespace uc {

void Platformer2DUserControl::OnCreate() { m_Character = GetComponent<PlatformerCharacter2D>(); }

void Platformer2DUserControl::OnFrame(float dt) {
  if (!m_Jump) m_Jump = Input().GetButtonDown("Jump");
}

void Platformer2DUserControl::OnStep(float dt) {
  const bool crouch = Input().GetButton("Crouch");
  const float move = Input().GetAxis("Horizontal");
  // Cleared even when the call ends early, so a press in the air never carries to the landing.
  const bool jump = m_Jump;
  m_Jump = false;
  m_Character->Move(move, crouch, jump);
}

}  // namespace uc
