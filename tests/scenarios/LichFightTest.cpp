// The second boss fought with the controls alone. The volley is told before its first bolt; a
// player who reads the tells (backs off the nova's wind-up, keeps out of touch, goes in while the
// lich sinks spent after a volley) beats it with the basic kit; one who stands and shoots dies.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "TestWorld.h"
#include "enemies/BossAI.h"
#include "enemies/BossVolley.h"
#include "enemies/Bullet.h"
#include "engine/SpriteRenderer.h"
#include "player/PlatformerCharacter2D.h"
#include "player/PlayerStats.h"
#include "run/PlayerData.h"
#include "run/SaveSystem.h"

namespace uc {
namespace {

constexpr int kLichScene = 4;

struct LichFight {
  test::TempDir data;
  test::TestWorld tw;
  Entity* player = nullptr;
  Ref<BossAI> ai;
  Ref<BossVolley> volley;
  Ref<PlayerStats> stats;
  Ref<PlatformerCharacter2D> motor;
  int dir = 0;
  bool jumping = false;
  float seconds = 0;

  static std::string Arrive(const std::string& path) {
    PlayerData arriving;  // the basic kit, full health, from the stage at difficulty 4
    arriving.health = 100;
    arriving.weaponID = arriving.bowID = 1;
    arriving.dificulty = 4;
    arriving.level = 8;
    SaveSystem::Write(path, arriving);
    return path;
  }
  explicit LichFight(int seed) : tw(seed, Arrive(data.Path())) {
    tw.LoadScene(kLichScene);
    tw.Seconds(0.5f);
    player = tw.world().FindWithTag("Player");
    Entity* boss = tw.world().FindByPath("Boss");
    ai = boss->GetComponent<BossAI>();
    volley = boss->GetComponent<BossVolley>();
    stats = player->GetComponent<PlayerStats>();
    motor = player->GetComponent<PlatformerCharacter2D>();
  }
  void Steer(int want) {
    if (want == dir) return;
    if (dir) tw.Hold(dir > 0 ? "Horizontal+" : "Horizontal-", false);
    if (want) tw.Hold(want > 0 ? "Horizontal+" : "Horizontal-", true);
    dir = want;
  }
  void Jump(bool want) {
    if (want != jumping) tw.Hold("Jump", want);
    jumping = want;
  }
  // What the screen shows: a bolt of the lich's flying at the player's height and closing in.
  bool BoltComing() {
    for (Bullet* b : tw.world().FindAllByType<Bullet>()) {
      Vec2 at = b->GetEntity().Position().xy();
      float dx = Me().x - at.x;
      float vx = b->GetComponent<RigidBody2D>()->Velocity().x;
      if (std::fabs(at.y - Me().y) < 1.2f && std::fabs(dx) < 3.5f && dx * vx > 0) return true;
    }
    return false;
  }
  Vec2 Lich() const { return ai->GetEntity().Position().xy(); }
  Vec2 Me() const { return player->Position().xy(); }
  bool Alive() const { return player->ActiveInHierarchy(); }
};

// The volley is read before it hurts: the staff glows and the lich stops where it is, the first
// bolt leaves only after the wind-up, and the bolts fly slowly enough to be jumped on sight.
TEST(LichFightTest, TheVolleyIsToldBeforeItsFirstBoltAndFliesSlowEnoughToDodge) {
  for (int seed : {5, 11}) {
    LichFight f(seed);
    Entity* glow = f.ai->GetEntity().Find("Charge");
    ASSERT_NE(glow, nullptr);
    EXPECT_FALSE(glow->ActiveSelf()) << "no glow before the fight";
    f.Steer(1);  // walk in; the lich turns on the player at sight
    float told = -1, firstBolt = -1, boltSpeed = 0, drift = 0;
    Vec2 heldAt;
    for (int frame = 0; f.seconds < 20 && f.Alive() && firstBolt < 0; ++frame) {
      f.tw.Frames(1);
      f.seconds += 1.0f / 60;
      if (told < 0 && f.volley->Casting()) {
        told = f.seconds;
        heldAt = f.Lich();
        EXPECT_TRUE(glow->ActiveInHierarchy()) << "the staff glows at the tell";
      }
      if (told >= 0) drift = std::max(drift, Vec2::Distance(heldAt, f.Lich()));
      auto bolts = f.tw.world().FindAllByType<Bullet>();
      if (!bolts.empty()) {
        firstBolt = f.seconds;
        f.tw.Frames(3);
        boltSpeed = bolts.front()->GetComponent<RigidBody2D>()->Velocity().Length();
      }
    }
    ASSERT_GE(told, 0) << "seed " << seed << ": the lich never cast";
    ASSERT_GE(firstBolt, 0) << "seed " << seed << ": no bolt left the staff";
    EXPECT_GE(firstBolt - told, 0.65f) << "seed " << seed << ": the tell comes too late to react to";
    EXPECT_LT(drift, 0.1f) << "seed " << seed << ": the lich drifts while it winds up";
    EXPECT_GT(boltSpeed, 2.0f);
    EXPECT_LT(boltSpeed, 7.0f) << "seed " << seed << ": a bolt that fast cannot be jumped on sight";
  }
}

// While it sinks spent after a volley the lich shows it (slumped, its flame out), and only then:
// the look is the player's cue to go in.
TEST(LichFightTest, TheLichLooksSpentWhileItSinksAfterAVolleyAndAtNoOtherTime) {
  LichFight f(5);
  Entity* glow = f.ai->GetEntity().Find("Charge");
  const SpriteRenderer* look = f.ai->GetEntity().Find("GFX")->GetComponent<SpriteRenderer>();
  auto spentLook = [&] { return look->sprite && look->sprite->name.find("spent") != std::string::npos; };
  float sinking = 0, shownSinking = 0, shownOtherwise = 0, sinkingSince = -1, castAt = -1;
  int volleys = 0;
  bool wasSinking = false;
  for (int frame = 0; f.seconds < 30 && f.Alive() && volleys < 2; ++frame) {
    // In its sight but out of its reach: the fight is not what is looked at here.
    const float dx = f.Lich().x - f.Me().x;
    const int toward = dx > 0 ? 1 : -1;
    f.Steer(std::fabs(dx) < 4 ? -toward : std::fabs(dx) > 7 ? toward : 0);
    f.tw.Frames(1);
    f.seconds += 1.0f / 60;
    const bool casting = f.volley->Casting(), nowSinking = casting && !glow->ActiveSelf();
    if (casting) castAt = f.seconds;
    if (nowSinking && !wasSinking) sinkingSince = f.seconds;
    if (!nowSinking && wasSinking) ++volleys;
    wasSinking = nowSinking;
    // A few frames' grace at either end, for the animator's turn.
    if (nowSinking && f.seconds - sinkingSince > 0.1f) sinking += 1, shownSinking += spentLook();
    if (!casting && (castAt < 0 || f.seconds - castAt > 0.1f)) shownOtherwise += spentLook();
  }
  ASSERT_GE(volleys, 1) << "no volley in " << f.seconds << " s; player " << (f.Alive() ? "alive" : "down");
  EXPECT_GT(shownSinking, 0.95f * sinking)
      << "spent look on " << shownSinking << " of " << sinking << " frames";
  EXPECT_EQ(shownOtherwise, 0) << "the spent look shows while the lich is not spent";
}

// One frame of a player who reads the lich: out of the nova's reach while it winds up, out of
// touch while it chases, in with the sword while it sinks spent after a volley, arrows between.
void PlayWell(LichFight& f, int frame) {
  Vec2 lich = f.Lich(), me = f.Me();
  float dx = lich.x - me.x;
  float far = std::fabs(dx);
  int toward = dx > 0 ? 1 : -1;
  bool nova = f.ai->GetComponent<RigidBody2D>()->freezeX || f.ai->GetEntity().Find("Strike")->ActiveSelf();
  bool spent = f.volley->Casting() && !f.ai->GetEntity().Find("Charge")->ActiveSelf();
  int want = 0;
  if (nova && Vec2::Distance(lich, me) < 4.6f)
    want = -toward;
  else if (spent)
    want = far > 1.8f ? toward : 0;
  else if (far < 3.6f)
    want = -toward;
  else if (far > 5.5f)
    want = toward;
  // Standing: turn to face it, so the arrows fly its way.
  if (want == 0 && f.motor->m_FacingRight != (toward > 0)) want = toward;
  f.Steer(want);
  // Running at the pillar (its faces at x = ±2, top 3 up) or the end ledges (x = ±18): hop up.
  float w = static_cast<float>(want);
  bool atPillar = me.y < -7.5f && std::fabs(me.x) > 2 && std::fabs(me.x) < 3.6f && me.x * w < 0;
  bool atLedge = me.y < -7.5f && std::fabs(me.x) > 16.4f && me.x * w > 0;
  // A fresh press each third of a second, as a thumb would tap it.
  f.Jump(((atPillar || atLedge) && frame % 20 < 12) || f.BoltComing());
  if (frame % 8 == 0) f.tw.Tap(far < 2.6f && std::fabs(lich.y - me.y) < 2.6f ? "Fire1" : "Fire2");
}

TEST(LichFightTest, APlayerWhoReadsTheTellsBeatsTheLichWithTheBasicKitAndOneWhoStandsAndShootsDies) {
  for (int seed : {5, 11, 23, 42}) {
    LichFight f(seed);
    for (int frame = 0; f.seconds < 90 && f.Alive() && !f.ai->Dead(); ++frame) {
      PlayWell(f, frame);
      f.tw.Frames(1);
      f.seconds += 1.0f / 60;
    }
    std::printf("seed %d: reading the tells, %.1f s, lich at %.0f, player at %.0f\n", seed, f.seconds,
                f.ai->health, f.stats->health);
    EXPECT_TRUE(f.ai->Dead()) << "seed " << seed << ": the lich still stands at " << f.ai->health << " after "
                              << f.seconds << " s; the player " << (f.Alive() ? "lives" : "fell");
  }
  for (int seed : {5, 11}) {
    LichFight f(seed);
    // Walk up to the pillar's face, mid-arena, and stay there.
    f.Steer(1);
    for (int frame = 0; frame < 60 * 3; ++frame) f.tw.Frames(1);
    f.Steer(0);
    f.seconds = 3;
    for (int frame = 0; f.seconds < 90 && f.Alive() && !f.ai->Dead(); ++frame) {
      if (frame % 8 == 0) f.tw.Tap("Fire2");
      f.tw.Frames(1);
      f.seconds += 1.0f / 60;
    }
    std::printf("seed %d: standing and shooting, %.1f s, lich at %.0f\n", seed, f.seconds, f.ai->health);
    EXPECT_FALSE(f.Alive()) << "seed " << seed << ": a player who stands and shoots lives " << f.seconds
                            << " s; the lich is at " << f.ai->health;
  }
}

}  // namespace
}  // namespace uc
