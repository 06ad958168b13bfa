#include "menus/SeedLabel.h"

#include "menus/RunSeed.h"

namespace uc {

void SeedLabel::OnEnable() {
  auto seed = runseed::Stored(Settings());
  // A run started straight from the command line has no run seed stored until it goes past its
  // first stage: the program's seed, which that stage was built from, is the one to share.
  ShowSeed(seed ? static_cast<uint64_t>(*seed) : Rand().SeedValue());
}

void SeedLabel::ShowSeed(uint64_t seed) {
  if (UIText* t = label.Get()) t->SetText(prefix + std::to_string(seed));
}

}  // namespace uc
