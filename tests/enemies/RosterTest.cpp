// The shipped roster: six kinds that play differently, refused at load when a template cannot
// work, and drawn by the rooms' enemy spawn points in rising strength as the run goes deeper.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "EnemyFixture.h"
#include "enemies/MimicSight.h"
#include "engine/DataError.h"
#include "level/SpawnPoint.h"

namespace uc {
namespace {

// Checks the enemy templates as data, without a fight: it compares their figures, breaks copies of
// one template to see the error, starts the game on a damaged copy of the assets, and tallies
// thousands of draws from the spawn table. The in-process tests build their own world, whose
// template library owns what they look at, so pointers into a template hold just as long as that
// world. The list here drives the comparison of figures; the spawn test keeps its own ranking of
// the same six names.
const char* const kRoster[] = {"slime", "bat", "skeleton", "spider", "mimic", "brute"};

// Runs the check a template gets when something refers to it, then returns the controller on the
// template itself rather than on a spawned enemy. The reference belongs to the library in tw and
// must not outlive it.
const EnemyAI& Controller(test::TestWorld& tw, const std::string& name) {
  const Template& t = tw.engine().Templates().Get("enemies/" + name);
  tw.engine().Templates().CheckReferenced(t);
  return *t.Root().GetComponent<EnemyAI>();
}

TEST(RosterTest, SixKindsThatPlayDifferently) {
  test::TestWorld tw;
  std::map<std::string, const EnemyAI*> ai;
  for (const char* n : kRoster) ai[n] = &Controller(tw, n);
  // Comparing a trait with the name tests both directions: a bat that does not fly fails, and so
  // does a slime that does.
  for (const auto& [name, a] : ai) {
    SCOPED_TRACE(name);
    EXPECT_EQ(a->GetEntity().tag, "Enemy");
    EXPECT_GT(a->health, 0);
    EXPECT_GT(a->damage, 0);
    EXPECT_EQ(a->fly, name == "bat") << "only the bat flies";
    EXPECT_EQ(a->shootProj, name == "spider") << "only the spider shoots";
    EXPECT_EQ(a->GetEntity().GetComponentInChildren<MimicSight>(true) != nullptr, name == "mimic");
    bool resists = a->resistance == "Fire" || a->resistance == "Poison";
    EXPECT_EQ(resists, name == "brute") << "only the brute shrugs off an element";
    // Zero gravity has to go with the flying flag, or a flier would sink and a walker would float.
    float gravity = a->GetEntity().GetComponent<RigidBody2D>()->gravityScale;
    EXPECT_EQ(gravity == 0, name == "bat");
  }
  EXPECT_GT(ai["slime"]->jumpHeight, 0) << "the jumper hops at targets level with it";
  EXPECT_LT(ai["skeleton"]->jumpHeight, 0) << "the walker jumps only for a target well above";
  EXPECT_GT(ai["brute"]->health, 2 * ai["skeleton"]->health);
  EXPECT_GT(ai["brute"]->GetEntity().GetComponent<RigidBody2D>()->mass, 1);
}

// A slime template broken one way, and a spawn table that names it: the reference is where a
// stage meets its enemies, so that is where the template is refused.
TEST(RosterTest, ATemplateThatCannotWorkIsRefusedNamingTheFileAndField) {
  struct Case {
    const char* name;
    const char* field;
    std::function<void(Json&)> breakIt;
    const char* mentions = "";  // the other file the mistake may lie in
  };
  // The edits are built as closures that run later, on a fresh copy of the template. They capture
  // the name as a pointer, which is sound because the callers pass string literals.
  auto removeComponent = [](const char* type) {
    return [type](Json& root) {
      Json kept = Json::array();
      for (const Json& c : root["components"])
        if (c.value("type", "") != type) kept.push_back(c);
      root["components"] = kept;
    };
  };
  auto removeChild = [](const char* name) {
    return [name](Json& root) {
      Json kept = Json::array();
      for (const Json& c : root["children"])
        if (c.value("name", "") != name) kept.push_back(c);
      root["children"] = kept;
    };
  };
  // Assigning through the brackets adds the field when the template does not set it, so this can
  // break a value or introduce one.
  auto setAI = [](const char* field, Json value) {
    return [field, value](Json& root) {
      for (Json& c : root["components"])
        if (c["type"] == "EnemyAI") c["fields"][field] = value;
    };
  };
  const Case cases[] = {
      {"no rigid body", "RigidBody2D", removeComponent("RigidBody2D")},
      {"no body collider", "CapsuleCollider2D", removeComponent("CapsuleCollider2D")},
      {"no path requester", "PathRequester", removeComponent("PathRequester")},
      {"no sight child", "EnemySight", removeChild("Sight")},
      {"no ground check", "GroundCheck", removeChild("GroundCheck")},
      {"an unknown hurt cue", "EnemyAI.hurtSound", setAI("hurtSound", "Slime Hurts"),
       "sound list (" UNDERCROFT_TEST_ASSETS "/templates/menus/audio_manager.json)"},
      {"an unknown die cue", "EnemyAI.dieSound", setAI("dieSound", "")},
      {"coins where the consumable pedestal goes", "EnemyAI.displayC",
       setAI("displayC", "template:loot/coin"),
       "template:loot/coin (" UNDERCROFT_TEST_ASSETS "/templates/loot/coin.json)"},
      {"a shooter without a missile", "EnemyAI.proj", setAI("shootProj", true)},
      {"coins as the missile", "EnemyAI.proj",
       [&](Json& root) {
         // The mistake takes two edits: the slime becomes a shooter, and its missile is a coin.
         setAI("shootProj", true)(root);
         setAI("proj", "template:loot/coin")(root);
       },
       "template:loot/coin (" UNDERCROFT_TEST_ASSETS "/templates/loot/coin.json) has no Bullet"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world per case gives an empty slate, since the cases register their templates under
    // the same two names.
    test::TestWorld tw;
    TemplateLibrary& lib = tw.engine().Templates();
    Json broken = lib.Expanded("enemies/slime");
    c.breakIt(broken);
    // This stands outside the try block because a broken template is accepted by itself; the error
    // is due when the spawn table below refers to it.
    lib.AddFromJson("test/broken_slime", broken);
    Json table = {
        {"name", "Spawn"},
        {"components", Json::array({{{"type", "SpawnPoint"},
                                     {"fields",
                                      {{"lootTable", Json::array({{{"item", "template:test/broken_slime"},
                                                                   {"dropRarity", 1}}})}}}}})}};
    try {
      lib.AddFromJson("test/spawn", table);
      ADD_FAILURE() << "accepted";
    } catch (const DataError& e) {
      std::string what = e.what();
      // The message must name the enemy's template, not the table that referred to it, and the
      // field in quotes, as in 'EnemyAI.hurtSound'.
      EXPECT_NE(what.find("<template test/broken_slime>"), std::string::npos) << what;
      EXPECT_NE(what.find(std::string("'") + c.field + "'"), std::string::npos) << what;
      EXPECT_NE(what.find(c.mentions), std::string::npos) << what;
    }
  }
}

TEST(RosterTest, TheGameStopsWithExitThreeOnABrokenEnemy) {
  test::TempDir dir;
  namespace fs = std::filesystem;
  // The game gets its own copy of the assets, so the damage below does not touch the shared ones.
  fs::copy(UNDERCROFT_TEST_ASSETS, dir.File("assets"), fs::copy_options::recursive);
  std::string file = dir.File("assets/templates/enemies/bat.json");
  std::string text = test::ReadFile(file);
  size_t at = text.find("\"Bat Hurt\"");
  // If the cue were renamed in the template, the replacement below would throw on the missing
  // position; this stops with a clear failure first.
  ASSERT_NE(at, std::string::npos);
  // The 10 characters are the eight of the cue's name and its two quotes, so the file stays valid
  // JSON and just the name is wrong.
  text.replace(at, 10, "\"Bat Screech\"");
  test::WriteFile(file, text);
  auto run = test::RunGame("--headless --scene 2 --seed 1 --seconds 1 --assets " + dir.File("assets") +
                           " --data-dir " + dir.File("data"));
  EXPECT_EQ(run.status, 3) << run.err;
  EXPECT_NE(run.err.find("enemies/bat.json"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("EnemyAI.hurtSound"), std::string::npos) << run.err;
}

// The enemy spawn points' table over many draws at each difficulty: stage 1 meets the weakest,
// deeper stages meet more and stronger enemies, and the eighth stage the whole roster.
TEST(RosterTest, SpawnTablesRiseInStrengthWithDifficulty) {
  test::TestWorld tw(5);
  Entity& e = tw.Spawn({{"base", "template:level/spawn_enemy"}});
  auto* point = e.GetComponent<SpawnPoint>();
  point->SetEnabled(false);  // draws by hand, never spawns
  // A strength scale for this test alone: a draw of one slime and one spider averages (1 + 3) / 2
  // = 2.
  const std::map<std::string, int> rank = {{"enemies/slime", 1},    {"enemies/bat", 1},
                                           {"enemies/skeleton", 2}, {"enemies/spider", 3},
                                           {"enemies/mimic", 4},    {"enemies/brute", 5}};
  struct Tally {
    int spawned = 0;
    double strength = 0;
    std::map<std::string, int> kinds;
  };
  // The map is sorted by difficulty, which the comparison of neighbours further down relies on.
  std::map<float, Tally> byDifficulty;
  const int kDraws = 2000;
  for (float d : {0.5f, 1.0f, 2.0f, 3.0f, 4.0f}) {
    point->dificulty = d;
    Tally& t = byDifficulty[d];
    for (int i = 0; i < kDraws; ++i) {
      point->CalculateObject(100);
      // A draw may come up empty. It is not tallied, so spawned out of 2000 is the share of draws
      // that give an enemy.
      if (!point->resultObject) continue;
      const std::string& name = point->resultObject->Name();
      ASSERT_TRUE(rank.count(name)) << name << " is not in the roster";
      ++t.spawned;
      ++t.kinds[name];
      t.strength += rank.at(name);
    }
  }
  const Tally& first = byDifficulty[0.5f];
  // The tally is const and at() throws on a missing key, so a kind that was not drawn counts as 0.
  int weak = first.kinds.count("enemies/slime") ? first.kinds.at("enemies/slime") : 0;
  weak += first.kinds.count("enemies/bat") ? first.kinds.at("enemies/bat") : 0;
  EXPECT_GT(weak, first.spawned * 3 / 4) << "the first stage meets mostly slimes and bats";
  // 2000 * 2 / 3 is 1333 in whole numbers, so at most 1332 draws may give an enemy here.
  EXPECT_LT(first.spawned, kDraws * 2 / 3) << "and fewer of them";
  double previous = 0;
  int previousCount = 0;
  for (const auto& [d, t] : byDifficulty) {
    SCOPED_TRACE(d);
    // With no enemy drawn this is 0 / 0, not a number, and the comparison below fails as it
    // should.
    double mean = t.strength / t.spawned;
    EXPECT_GT(mean, previous) << "stronger on average";
    EXPECT_GE(t.spawned, previousCount) << "never fewer";
    previous = mean;
    previousCount = t.spawned;
  }
  EXPECT_EQ(byDifficulty[4.0f].kinds.size(), 6u) << "the eighth stage meets the whole roster";
}

}  // namespace
}  // namespace uc
