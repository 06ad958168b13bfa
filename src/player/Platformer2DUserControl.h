#pragma once
#include "engine/Behaviour.h"

namespace uc {

class PlatformerCharacter2D;

/// Reads the controls and hands them to the motor once per physics step.
class Platformer2DUserControl : public Behaviour {
 private:
  Ref<PlatformerCharacter2D> m_Character;
  // Frames and physics steps do not pair up, so a press is held until a step consumes it.
  bool m_Jump = false;

 public:
  void OnCreate() override;
  void OnFrame(float dt) override;
  void OnStep(float dt) override;

  static constexpr auto fields = std::tuple{Field("m_Character", &Platformer2DUserControl::m_Character),
                                            Field("m_Jump", &Platformer2DUserControl::m_Jump)};
};

}  // namespace uc
