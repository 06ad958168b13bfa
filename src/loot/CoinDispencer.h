#pragma once
#include "engine/Behaviour.h"

namespace uc {

/// A burst of coins: a random number between `min` and `max` (inclusive), each coming out at
/// its own moment within about a second; the burst itself is gone after 5 seconds.
class CoinDispencer : public Behaviour {
 public:
  TemplateRef coin;
  int min = 0;
  int max = 0;

 private:
  int number = 0;

 public:
  void OnStart() override;

 private:
  Routine DestroyLater();
  Routine DropOne();

 public:  // the lists come last, once every member is declared
  static constexpr auto fields =
      std::tuple{Field("coin", &CoinDispencer::coin), Field("min", &CoinDispencer::min),
                 Field("max", &CoinDispencer::max), Field("number", &CoinDispencer::number)};
};

}  // namespace uc
