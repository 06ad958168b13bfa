/*
 * Enters the player's behaviour classes in the shared type registry, each under a string name.
 */
#include "engine/TypeRegistry.h"
#include "player/Bomb.h"
#include "player/Bouncer.h"
#include "player/HurtFeedback.h"
#include "player/Inventory.h"
#include "player/KitButtons.h"
#include "player/Platformer2DUserControl.h"
#include "player/PlatformerCharacter2D.h"
#include "player/PlayerAttack.h"
#include "player/PlayerStats.h"
#include "player/ProgressBar.h"
#include "player/UIManager.h"
#include "player/Web.h"

namespace uc {

void RegisterPlayer() {
  auto& r = TypeRegistry::Instance();
  // The names match the class spellings exactly. A new behaviour needs its header included above
  // as well as a line here, because the template argument must be a known type.
  r.Register<PlatformerCharacter2D>("PlatformerCharacter2D");
  r.Register<Platformer2DUserControl>("Platformer2DUserControl");
  r.Register<PlayerStats>("PlayerStats");
  r.Register<ProgressBar>("ProgressBar");
  r.Register<UIManager>("UIManager");
  r.Register<Web>("Web");
  r.Register<HurtFeedback>("HurtFeedback");
  r.Register<Inventory>("Inventory");
  r.Register<PlayerAttack>("PlayerAttack");
  r.Register<Bomb>("Bomb");
  r.Register<Bouncer>("Bouncer");
  r.Register<KitButtons>("KitButtons");
}

}  // namespace uc
