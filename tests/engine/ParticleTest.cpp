// Particle emitters: rate, bursts, life, gravity, facing, colour over life, replay.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/render/ParticleEmitter.h"

namespace uc {
namespace {

// Without spread, at speed 1 and with a life of 1 second, a particle's distance from the emitter
// equals its age. The entity keeps the component; the caller only borrows it.
ParticleEmitter& Emitter(test::TestWorld& tw, Vec3 at = {}) {
  auto* e = tw.Create("Sparks", at).AddComponent<ParticleEmitter>();
  e->spread = 0;
  e->startSpeed = 1;
  e->startLifetime = 1;
  return *e;
}

// The run lasts 3 seconds in all and particles live for 10, so none die and the counts only add
// up: 30 in the first second, none in the next, then 120 * 0.5 = 60 more. The tolerance of 1
// allows for a particle due right at a frame's edge.
TEST(ParticleTest, RateOverTimeCanChangeEveryFrame) {
  test::TestWorld tw;
  ParticleEmitter& e = Emitter(tw);
  e.rateOverTime = 30;
  e.startLifetime = 10;
  tw.Frames(60);  // one second
  EXPECT_NEAR(static_cast<int>(e.Particles().size()), 30, 1);
  e.rateOverTime = 0;
  tw.Frames(60);
  EXPECT_NEAR(static_cast<int>(e.Particles().size()), 30, 1);
  e.rateOverTime = 120;
  tw.Frames(30);
  EXPECT_NEAR(static_cast<int>(e.Particles().size()), 90, 1);
  e.emitting = false;
  tw.Frames(30);
  EXPECT_NEAR(static_cast<int>(e.Particles().size()), 90, 1);
}

TEST(ParticleTest, BurstsFireAtTheirTimesAndParticlesDieAtTheEndOfTheirLife) {
  test::TestWorld tw;
  ParticleEmitter& e = Emitter(tw);
  e.rateOverTime = 0;
  e.looping = false;
  e.duration = 1;
  e.startLifetime = 0.5f;
  // Each burst gives its start time, count, number of rounds and the gap between them. The second
  // throws 5 particles at 0.25, 0.35 and 0.45 s.
  e.bursts = {{0, 12, 1, 0.1f}, {0.25f, 5, 3, 0.1f}};
  tw.Frames(1);
  EXPECT_EQ(e.Particles().size(), 12u);
  tw.Frames(18);  // 0.32 s: the second burst's first round
  EXPECT_EQ(e.Particles().size(), 17u);
  tw.Frames(15);  // 0.55 s: the first burst has died; the third round came at 0.45 s
  EXPECT_EQ(e.Particles().size(), 15u);
  // The last round dies at 0.95 s and the cycle ends at 1 s, both well before this point at about
  // 1.57 s.
  tw.Frames(60);
  EXPECT_TRUE(e.Particles().empty());
  EXPECT_FALSE(e.emitting) << "a cycle that does not loop stops emitting";
  // Play starts the cycle from time zero, so the first burst fires again.
  e.Play();
  tw.Frames(1);
  EXPECT_EQ(e.Particles().size(), 12u);
}

TEST(ParticleTest, ParticlesFlyTheWayTheEmitterFacesAndFallWithGravity) {
  test::TestWorld tw;
  ParticleEmitter& right = Emitter(tw, {0, 0});
  right.angle = 0;
  right.Emit(1);
  ParticleEmitter& left = Emitter(tw, {10, 0});
  left.angle = 0;
  left.GetEntity().SetRotation(Quat::Euler(0, 180, 0));
  left.gravity = {0, -10};
  left.Emit(1);
  // Half a second at speed 1 covers 0.5 units, to the right from 0 and to the left from 10.
  // Gravity pulls the second particle down by about 10 * 0.5 * 0.5 / 2 = 1.25.
  tw.Frames(30);
  Vec2 a = right.Particles().at(0).position, b = left.Particles().at(0).position;
  EXPECT_NEAR(a.x, 0.5f, 0.02f);
  EXPECT_NEAR(a.y, 0, 1e-4f);
  EXPECT_NEAR(b.x, 9.5f, 0.02f) << "mirrored with the emitter's facing";
  EXPECT_LT(b.y, -1.0f) << "pulled down by gravity";
  // Emitted particles stay where they were thrown when the emitter moves on.
  right.GetEntity().SetPosition({5, 5, 0});
  tw.Frames(1);
  EXPECT_LT(right.Particles().at(0).position.x, 1);
}

TEST(ParticleTest, ColourAndSizeBlendOverTheLifeAndRoomIsLimited) {
  test::TestWorld tw;
  ParticleEmitter& e = Emitter(tw);
  e.startColor = {1, 0.5f, 0, 1};
  e.endColor = {0, 0.5f, 1, 0};
  e.startSize = 0.2f;
  e.endSize = 0.1f;
  Color mid = e.ColorAt(0.5f);
  EXPECT_FLOAT_EQ(mid.r, 0.5f);
  EXPECT_FLOAT_EQ(mid.b, 0.5f);
  EXPECT_FLOAT_EQ(mid.a, 0.5f);
  EXPECT_FLOAT_EQ(e.SizeAt(1), 0.1f);
  e.maxParticles = 7;
  // Only 7 of the 20 find room; the rest are dropped.
  e.Emit(20);
  EXPECT_EQ(e.Particles().size(), 7u);
}

TEST(ParticleTest, TheSameSeedThrowsTheSameSparksAndLeavesTheWorldsRandomAlone) {
  auto run = [](uint64_t seed) {
    test::TestWorld tw(seed);
    ParticleEmitter& e = Emitter(tw);
    e.spread = 360;
    e.speedVariation = 0.5f;
    e.lifetimeVariation = 0.5f;
    e.rateOverTime = 50;
    tw.Frames(20);
    std::vector<float> xs;
    // Folds position and lifetime into one number with unequal weights, so a change in any of them
    // shows up in the comparison.
    for (const auto& p : e.Particles()) xs.push_back(p.position.x + 7 * p.position.y + 13 * p.lifetime);
    return std::make_pair(xs, tw.world().Rand().Range(0, 1000000));
  };
  auto [a, randA] = run(4);
  auto [b, randB] = run(4);
  EXPECT_EQ(a, b);
  // Two empty lists would also be equal, so this proves that sparks were really thrown: 50 per
  // second for 20 frames is about 16.
  EXPECT_GT(a.size(), 10u);
  // This world has the same seed but no emitter, so its first draw matches only if the sparks took
  // nothing from the world's generator.
  test::TestWorld plain(4);
  EXPECT_EQ(randA, plain.world().Rand().Range(0, 1000000)) << "the world's draws do not depend on the sparks";
}

}  // namespace
}  // namespace uc
