#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "engine/ui/UIText.h"

namespace uc {

/// Shows the current run's seed (the pause menu, the death screen), so a player can share it.
class SeedLabel : public Behaviour {
 public:
  Ref<UIText> label;
  std::string prefix = "Seed ";

  void OnEnable() override;
  /// Shows this seed rather than the stored one (a death has already stored the next run's).
  void ShowSeed(uint64_t seed);

  static constexpr auto fields =
      std::tuple{Field("label", &SeedLabel::label), Field("prefix", &SeedLabel::prefix)};
};

}  // namespace uc
