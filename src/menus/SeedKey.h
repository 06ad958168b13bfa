#pragma once
#include <string>

#include "engine/Behaviour.h"

namespace uc {

/// One key of the seed panel's number pad, for a finger, a mouse or a pad's focus: a phone has
/// no keyboard to type a seed with.
class SeedKey : public Behaviour {
 public:
  /// A digit "0" to "9", or "Erase" for the last digit typed.
  std::string key;

  /// The key's button calls it: types the key into the open seed panel.
  void Press();

  void CheckData(LoadContext& ctx) const override;

  static constexpr auto fields = std::tuple{Field("key", &SeedKey::key)};
  static constexpr auto operations = std::tuple{Op("Press", &SeedKey::Press)};
};

}  // namespace uc
