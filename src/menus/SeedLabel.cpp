#include "menus/SeedLabel.h"

#include "menus/RunSeed.h"

namespace uc {

void SeedLabel::OnEnable() {
  UIText* t = label.Get();
  if (!t) return;
  auto seed = runseed::Stored(Settings());
  // A run started straight from the command line has no run seed stored until it goes past its
  // first stage: the program's seed, which that stage was built from, is the one to share.
  t->SetText(prefix + std::to_string(seed ? static_cast<uint64_t>(*seed) : Rand().SeedValue()));
}

}  // namespace uc
