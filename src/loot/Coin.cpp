/*
 * Plays the drop sound if there is an AudioManager, then pushes the coin up and to a random side.
 */
#include "loot/Coin.h"

#include "loot/Hop.h"
#include "menus/AudioManager.h"

namespace uc {

void Coin::OnStart() {
  if (auto* audio = GetWorld().FindByType<AudioManager>()) audio->Play("Coin Drop", Rand().Range(0.9f, 1.2f));
  rgbd = GetComponent<RigidBody2D>();
  HopSideways(*this, *rgbd, randomDirect, 80);
}

}  // namespace uc
