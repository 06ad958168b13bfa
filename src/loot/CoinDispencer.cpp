/*
 * Draws a coin count, then starts one waiting routine per coin; the waits are at most 1.2 s, well
 * before the 5 s removal.
 */
#include "loot/CoinDispencer.h"

namespace uc {

void CoinDispencer::OnStart() {
  // The integer draw excludes its upper end: min 2 and max 4 give 2, 3 or 4.
  number = Rand().Range(min, max + 1);
  LogLine(number);
  StartRoutine(DestroyLater());
  for (int i = 0; i < number; ++i) StartRoutine(DropOne());
}

Routine CoinDispencer::DestroyLater() {
  co_await Seconds(5);
  Destroy(GetEntity());
}

Routine CoinDispencer::DropOne() {
  co_await Seconds(Rand().Range(0.2f, 1.2f));
  Spawn(*coin, GetEntity().Position());
}

}  // namespace uc
