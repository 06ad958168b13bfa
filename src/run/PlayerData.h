#pragma once

namespace uc {

/// The run in progress as the save file holds it: the nine values that carry the player from
/// one stage to the next.
struct PlayerData {
  float health = 0;
  float armor = 0;
  float shield = 0;
  int coins = 0;
  int bombs = 0;
  float weaponID = 0;
  float bowID = 0;
  float dificulty = 0;
  int level = 0;

  bool operator==(const PlayerData&) const = default;

  template <class Archive>
  void serialize(Archive& ar) {
    ar(health, armor, shield, coins, bombs, weaponID, bowID, dificulty, level);
  }
};

}  // namespace uc
