/*
 * Takes a snapshot of the player's values for saving, converting nothing; the initialisers follow
 * the order in which PlayerData declares its members.
 */
#include "run/PlayerData.h"

#include "player/PlayerStats.h"

namespace uc {

PlayerData::PlayerData(const PlayerStats& player)
    : health(player.health),
      armor(player.armor),
      shield(player.shield),
      coins(player.coinAmmout),
      bombs(player.bombAmmout),
      weaponID(player.weaponID),
      bowID(player.bowID),
      dificulty(player.dificulty),
      level(player.level) {}

}  // namespace uc
