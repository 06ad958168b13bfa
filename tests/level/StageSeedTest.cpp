// A seed builds one stage: the same rooms, layouts, hazards, spawns and looks at any frame rate
// and whatever the frames' lengths, as a window's uneven frames and the fixed headless frames
// give them. And every spawn of a stage draws at that stage's own difficulty.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <sstream>

#include "LevelTestSupport.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "level/Room.h"
#include "level/SpawnPoint.h"
#include "player/PlayerStats.h"
#include "run/GameManager.h"

namespace uc {
namespace {

bool Moves(const Entity* e) {
  for (; e; e = e->Parent())
    if (auto* rb = e->GetComponent<RigidBody2D>(); rb && rb->bodyType == BodyType::Dynamic) return true;
  return false;
}

// Everything the rooms hold: names, places (of what does not move) and the sprites shown.
std::vector<std::string> Fingerprint(World& world) {
  std::vector<std::string> out;
  for (Entity* e : world.Entities()) {
    if (e->IsDestroying() || !e->GetComponentInParent<Room>()) continue;
    std::ostringstream s;
    s << e->name;
    if (!Moves(e)) s << "@" << std::lround(e->Position().x * 16) << "," << std::lround(e->Position().y * 16);
    // The frame an animation shows depends on the clock, not on the stage.
    if (auto* sr = e->GetComponent<SpriteRenderer>(); sr && sr->sprite && !e->GetComponent<Animator>())
      s << ":" << sr->sprite->name;
    out.push_back(s.str());
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<std::string> Build(uint64_t seed, const std::vector<float>& frameLengths) {
  test::TempDir data;
  test::TestWorld tw(seed, data.Path());
  tw.LoadScene(2);
  for (size_t i = 0; tw.clock().unscaledTime < 7.5; ++i) tw.Frames(1, frameLengths[i % frameLengths.size()]);
  return Fingerprint(tw.world());
}

TEST(StageSeedTest, ASeedBuildsTheSameStageAtAnyFrameRate) {
  LogCapture quiet;
  for (uint64_t seed : {3u, 7u, 21u, 322u}) {
    SCOPED_TRACE(seed);
    const auto steady = Build(seed, {1.0f / 60});
    ASSERT_GT(steady.size(), 500u);
    struct Pace {
      const char* name;
      std::vector<float> frames;
    } paces[] = {{"30 fps", {1.0f / 30}},
                 {"144 fps", {1.0f / 144}},
                 {"a window's uneven frames", {1.0f / 144, 1.0f / 20, 1.0f / 60, 1.0f / 90, 1.0f / 33}}};
    for (const Pace& p : paces) {
      const auto other = Build(seed, p.frames);
      std::vector<std::string> onlySteady, onlyOther;
      std::set_difference(steady.begin(), steady.end(), other.begin(), other.end(),
                          std::back_inserter(onlySteady));
      std::set_difference(other.begin(), other.end(), steady.begin(), steady.end(),
                          std::back_inserter(onlyOther));
      auto some = [](const std::vector<std::string>& v) {
        std::string out;
        for (size_t i = 0; i < v.size() && i < 8; ++i) out += " " + v[i];
        return out;
      };
      EXPECT_TRUE(onlySteady.empty() && onlyOther.empty())
          << p.name << ": only at 60 fps:" << some(onlySteady) << "\n  only at this pace:" << some(onlyOther);
    }
  }
}

TEST(StageSeedTest, EverySpawnOfAStageDrawsAtThatStagesDifficulty) {
  LogCapture quiet;
  test::TempDir data;
  test::TestWorld tw(322, data.Path());
  tw.LoadScene(2);
  tw.Seconds(1);
  // Leave a stage at 1.5: the next one plays at 2, while the stored setting still says 1.5 when
  // the next stage's first rooms come in.
  PlayerStats* stats = tw.world().FindByType<PlayerStats>();
  GameManager* gm = tw.world().FindByType<GameManager>();
  ASSERT_TRUE(stats && gm);
  stats->dificulty = 1.5f;
  gm->SavePlayer();
  tw.engine().Settings().Set("Dificulty", 1.5f);
  tw.LoadScene(2);
  tw.Seconds(7);
  int drawn = 0;
  for (SpawnPoint* p : tw.world().FindAllByType<SpawnPoint>(true)) {
    if (p->dificulty == 0) continue;  // asleep before its draw
    ++drawn;
    EXPECT_FLOAT_EQ(p->dificulty, 2.0f) << p->GetEntity().Path();
  }
  EXPECT_GT(drawn, 10);
}

}  // namespace
}  // namespace uc
