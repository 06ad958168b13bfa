#pragma once
// The draws that build a stage. Each comes from a generator of its own, seeded from the stage's
// seed, what is drawn and where, so that a seed builds the same stage whatever the frame rate,
// in the window or headless, and whichever room happens to furnish itself first.
#include <cstdint>

#include "engine/Behaviour.h"

namespace uc {

namespace LevelRandom {

/// What a draw is for; part of its generator's seed.
enum class Purpose : uint64_t { Walk = 1, FillRoom, Layout, Spawn, TileLook, DetailLook };

/// The generator for one draw site of the stage: the stage's seed (held by the walker, handed to
/// each room as it is placed), the purpose, and the site's place in its room. Outside a placed
/// room (a test fixture, a boss arena) the run's generator seeds it.
Random For(const Component& site, Purpose purpose);

/// A seed from a seed, a purpose and a place (to a sixteenth of a unit).
uint64_t SeedAt(uint64_t seed, Purpose purpose, Vec3 where);

}  // namespace LevelRandom

}  // namespace uc
