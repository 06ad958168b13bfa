// Bosses: the strike is live for 0.3 s and comes round every 1 or 2 s while chasing; the fight
// starts at the first hit or sighting (battle music, the bar shown) and only then; at death the
// music turns back, the exit appears at its spot, the designated entity wakes, and a consumable
// and gold drop; templates that cannot fight are refused.
#include <gtest/gtest.h>

#include "EnemyFixture.h"
#include "enemies/BossAI.h"
#include "engine/DataError.h"
#include "loot/DisplayItem.h"
#include "menus/AudioManager.h"
#include "run/Exit.h"

namespace uc {
namespace {

using test::EnemyFixture;

// Scene numbers for Arena. The golem stands in the first, and the elemental test relies on that
// for its fire immunity.
constexpr int kFirstBossScene = 3;
constexpr int kSecondBossScene = 4;

// A shipped arena with its boss, player, music and loot tables.
struct Arena {
  // Half a second runs before the lookups, so the pointers are taken from a scene already in play.
  // boss stays null when there is no "Boss" entity or it carries no BossAI, while Chasing
  // dereferences it unchecked.
  explicit Arena(int scene) {
    tw.LoadScene(scene);
    tw.Seconds(0.5f);
    bossEntity = tw.world().FindByPath("Boss");
    boss = bossEntity ? bossEntity->GetComponent<BossAI>() : nullptr;
    player = tw.world().FindWithTag("Player");
    audio = tw.world().FindByType<AudioManager>();
  }
  // The first entry named cue decides. One without a source counts as silent, and so does a name
  // that is not in the list.
  bool Sounding(const std::string& cue) const {
    for (const Sound& s : audio->sounds)
      if (s.name == cue) return s.source && s.source->IsPlaying();
    return false;
  }
  // Looked up afresh on each call. The entity has to exist even while hidden, since ActiveSelf is
  // read straight from the result.
  bool BarShown() const { return tw.world().FindByPath("BossBar")->ActiveSelf(); }
  // Having a target is not yet a fight: an elemental hit sets it while the bar stays hidden and
  // the theme plays on.
  bool Chasing() const { return boss->target == player; }
  // Must stay above tw: members are built in declaration order and tw takes this path, and on
  // destruction the world goes before its directory.
  test::TempDir dir;
  mutable test::TestWorld tw{5, dir.Path()};
  Entity* bossEntity = nullptr;
  BossAI* boss = nullptr;
  Entity* player = nullptr;
  AudioManager* audio = nullptr;
};

TEST(BossTest, TheFightStartsAtTheFirstHitOrSightingAndNotBefore) {
  // Each trigger gets a fresh arena, because the first one would leave the fight already running
  // for the second.
  for (const char* how : {"hit", "sight"}) {
    SCOPED_TRACE(how);
    Arena a(kFirstBossScene);
    ASSERT_NE(a.boss, nullptr);
    a.tw.Seconds(2);
    EXPECT_FALSE(a.Chasing()) << "the player starts out of its sight";
    EXPECT_FALSE(a.BarShown());
    EXPECT_TRUE(a.Sounding("Theme"));
    EXPECT_FALSE(a.Sounding("Battle Music"));
    // A blow reaches the boss from any distance; otherwise the player is put 6 units to its left,
    // where its sight has to notice him without a hit.
    if (std::string(how) == "hit")
      a.boss->TakeDamage(5);
    else
      a.player->SetPosition(a.bossEntity->Position() + Vec3{-6, 0, 0});
    a.tw.Frames(3);
    EXPECT_TRUE(a.Chasing());
    EXPECT_TRUE(a.BarShown());
    EXPECT_TRUE(a.Sounding("Battle Music"));
    EXPECT_FALSE(a.Sounding("Theme"));
  }
}

TEST(BossTest, AnElementalHitTurnsAnIdleBossButStartsNoMusic) {
  Arena a(kFirstBossScene);
  a.boss->ElementalDamage("Poison", 3);
  a.tw.Frames(1);
  EXPECT_TRUE(a.Chasing());
  EXPECT_FALSE(a.BarShown());
  EXPECT_TRUE(a.Sounding("Theme"));
  EXPECT_FALSE(a.Sounding("Battle Music"));
  // No frame runs between the two readings, so poison left by the first hit cannot tick in between
  // and blur the comparison.
  float before = a.boss->health;
  a.boss->ElementalDamage("Fire", 3);
  EXPECT_EQ(a.boss->health, before) << "the golem shrugs off fire";
}

TEST(BossTest, DeathTurnsTheMusicBackAndLeavesTheExitTheEndingAndLoot) {
  Arena a(kSecondBossScene);
  ASSERT_NE(a.boss, nullptr);
  Entity* spot = a.tw.world().FindByPath("Arena/Objects/ExitSpot");
  Entity* ending = a.tw.world().FindByPath("Ending");
  ASSERT_NE(spot, nullptr);
  ASSERT_NE(ending, nullptr);
  // A light blow starts the fight and leaves the boss alive, so the next checks show that the exit
  // and the ending wait for death, not for the first hit.
  a.boss->TakeDamage(1);
  a.tw.Seconds(1);
  EXPECT_TRUE(a.tw.world().FindAllByType<Exit>().empty()) << "no way out while it lives";
  EXPECT_FALSE(ending->ActiveSelf());

  // Far more than the boss's health, so one call is enough to kill it.
  a.boss->TakeDamage(100000);
  a.tw.Frames(2);
  auto exits = a.tw.world().FindAllByType<Exit>();
  ASSERT_EQ(exits.size(), 1u) << "maxDrop 0: one drop pass";
  EXPECT_NEAR(exits[0]->GetEntity().Position().x, spot->Position().x, 0.01f);
  EXPECT_NEAR(exits[0]->GetEntity().Position().y, spot->Position().y, 0.01f);
  EXPECT_TRUE(ending->ActiveSelf());
  EXPECT_EQ(a.tw.world().FindAllByType<DisplayItem>().size(), 1u) << "a consumable pedestal always drops";
  EXPECT_TRUE(a.boss->coinD) << "and gold";
  EXPECT_TRUE(a.Sounding("Theme"));
  EXPECT_FALSE(a.Sounding("Battle Music"));
  EXPECT_FALSE(a.BarShown());
  // Outlasts the 1.5 s of dying. Counting the exits again afterwards shows that the later dying
  // frames dropped no second one.
  a.tw.Seconds(1.6f);
  EXPECT_EQ(a.tw.world().FindByPath("Boss"), nullptr) << "removed 1.5 s after its death";
  EXPECT_EQ(a.tw.world().FindAllByType<Exit>().size(), 1u);
}

// Watches the strike area from outside, one physics step at a time, and turns its on and off
// states into start steps and lengths that are then compared with the expected timing.
TEST(BossTest, TheStrikeIsLiveForAThirdOfASecondEveryOneOrTwoSeconds) {
  EnemyFixture f;
  f.Block(-20, -1, 20, -1);
  f.Scan();
  f.Player({-2, 0.7f});
  Entity& e = f.tw.Spawn({{"base", "template:enemies/boss_golem"}}, {2, 1.5f});
  BossAI& boss = *e.GetComponent<BossAI>();
  Entity* strike = e.Find("Strike");
  ASSERT_NE(strike, nullptr);
  f.Steps(5);
  EXPECT_TRUE(boss.Fighting()) << "the player stands in its sight";
  // Entry k of both lists belongs to the same strike: the step it went live and the number of
  // steps it stayed so.
  std::vector<int> starts, lengths;
  bool was = false;
  // 600 steps of 0.02 s make 12 s.
  for (int i = 0; i < 600; ++i) {
    f.Steps(1);
    bool live = strike->ActiveSelf();
    // Only the change from off to on opens a new entry; later live steps add to the last one, so
    // back() never meets an empty list.
    if (live && !was) {
      starts.push_back(i);
      lengths.push_back(0);
    }
    if (live) ++lengths.back();
    was = live;
  }
  ASSERT_GE(starts.size(), 4u) << "12 s of chasing";
  for (size_t k = 0; k < lengths.size(); ++k) {
    if (k + 1 == lengths.size() && was) continue;  // cut off by the end of the run
    EXPECT_NEAR(lengths[k], 15, 1) << "0.3 s at 0.02 s a step";
  }
  for (size_t k = 1; k < starts.size(); ++k) {
    // One second is 50 steps, with one step allowed for rounding.
    EXPECT_GE(starts[k] - starts[k - 1], 50 - 1) << "at least a second apart";
    // Two seconds are 100 steps, so the limit of 150 leaves a second to spare.
    EXPECT_LE(starts[k] - starts[k - 1], 150) << "and soon again while it chases";
  }
}

TEST(BossTest, ATemplateThatCannotFightIsRefusedNamingTheFileAndField) {
  struct Case {
    const char* name;
    const char* field;
    std::function<void(Json&)> breakIt;
  };
  // Returns an edit that rebuilds the component list without the given type, instead of erasing
  // from the array while walking it.
  auto removeComponent = [](const char* type) {
    return [type](Json& root) {
      Json kept = Json::array();
      for (const Json& c : root["components"])
        if (c.value("type", "") != type) kept.push_back(c);
      root["components"] = kept;
    };
  };
  // Returns an edit that overwrites one BossAI field; a nullptr value becomes a JSON null, which
  // stands for an unset reference.
  auto setAI = [](const char* field, Json value) {
    return [field, value](Json& root) {
      for (Json& c : root["components"])
        if (c["type"] == "BossAI") c["fields"][field] = value;
    };
  };
  const Case cases[] = {
      {"no body collider", "CapsuleCollider2D", removeComponent("CapsuleCollider2D")},
      {"no path requester", "PathRequester", removeComponent("PathRequester")},
      {"no attack area", "BossAI.attackColl", setAI("attackColl", nullptr)},
      {"no exit to leave", "BossAI.exit", setAI("exit", nullptr)},
      {"an unknown hurt cue", "BossAI.hurtSound", setAI("hurtSound", "Boss Hurts")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestWorld tw;
    TemplateLibrary& lib = tw.engine().Templates();
    // The edit works on a copy registered under another name, so the shipped template stays
    // intact.
    Json broken = lib.Expanded("enemies/boss_golem");
    c.breakIt(broken);
    lib.AddFromJson("test/broken_boss", broken);
    try {
      lib.CheckReferenced(lib.Get("test/broken_boss"));
      ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
      std::string what = e.what();
      // The quotes are part of the match: 'BossAI.exit' must not be satisfied by a message about
      // 'BossAI.exitPos'.
      EXPECT_NE(what.find(std::string("'") + c.field + "'"), std::string::npos) << what;
    }
  }
}

TEST(BossTest, AnArenaWithoutItsExitSpotIsRefusedAtLoad) {
  test::TempDir dir;
  test::TestWorld tw(5, dir.Path());
  Json scene = Json::parse(test::ReadFile(std::string(UNDERCROFT_TEST_ASSETS) + "/scenes/boss1.json"));
  // Edits the parsed scene in memory only. It counts on BossAI being the boss's first component,
  // as it is picked by position here and not by type.
  for (Json& e : scene["entities"])
    if (e["name"] == "Boss") e["components"][0]["fields"]["exitPos"] = "#Arena/Objects/NoSuchSpot";
  try {
    tw.LoadScene(scene);
    ADD_FAILURE() << "accepted";
  } catch (const DataError& e) {
    std::string what = e.what();
    EXPECT_NE(what.find("exitPos"), std::string::npos) << what;
  }
}

}  // namespace
}  // namespace uc

namespace uc {
namespace {

// The lich asks the arena's graph sized for its body; one that names something else is refused.
TEST(BossTest, ABossGraphThatIsNoPathServiceIsRefusedAtLoad) {
  test::TempDir dir;
  test::TestWorld tw(5, dir.Path());
  Json scene = Json::parse(test::ReadFile(std::string(UNDERCROFT_TEST_ASSETS) + "/scenes/boss2.json"));
  // Finds the component by its type, so its position in the list does not matter. The reference is
  // pointed at the boss's bar instead of a path service.
  for (Json& e : scene["entities"])
    if (e["name"] == "Boss")
      for (Json& c : e["components"])
        if (c["type"] == "PathRequester") c["fields"]["graph"] = "#BossBar";
  try {
    tw.LoadScene(scene);
    ADD_FAILURE() << "accepted";
  } catch (const DataError& e) {
    std::string what = e.what();
    EXPECT_NE(what.find("PathRequester.graph"), std::string::npos) << what;
    EXPECT_NE(what.find("Boss"), std::string::npos) << what;
  }
}

}  // namespace
}  // namespace uc
