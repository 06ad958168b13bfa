#pragma once
// A closed room of code-built tiles for the bot to play in, with destructible stone on demand.
#include "../player/PlayerFixture.h"

namespace uc::test {

struct Vault : PlayerFixture {
  // A closed room from column 0 to 30 with its floor's top at row 1 and its ceiling at row 7.
  Vault() {
    Floor(0, 30, 0);
    Floor(0, 30, 7);
    for (int y = 1; y < 7; ++y) Tile(0, y), Tile(30, y);
  }
  void Stone(int x, int y) { tw.Spawn({{"base", "template:level/stone_destruct"}}, {x + 0.5f, y + 0.5f}); }
  void Wall(int x, int y0, int y1, bool stone) {
    for (int y = y0; y <= y1; ++y) stone ? Stone(x, y) : (void)Tile(x, y);
  }
  int Stones() {
    int n = 0;
    for (Entity* e : tw.world().Entities()) n += e->CompareTag("DestructTile") && !e->IsDestroying();
    return n;
  }
};

}  // namespace uc::test
