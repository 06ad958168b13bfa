// Stored settings, atomic writes, the data folder and random draws.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <random>
#include <set>

#include "TestWorld.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/StoredSettings.h"

namespace uc {
namespace {

TEST(StoredSettingsTest, MissingKeysReadZeroAndValuesSurviveARestart) {
  test::TempDir dir;
  {
    // The inner block ends this store's life before the second one opens the file, which stands in
    // for a restart.
    StoredSettings s(dir.File("settings.cfg"));
    EXPECT_EQ(s.Get("TotalCoins"), 0.0f);
    s.Set("TotalCoins", 250);
    s.Set("Dificulty", 1.5f);
    // Quotes, the equals sign and the backslash are part of the file's own syntax, so the key must
    // be escaped on writing. The value is compared exactly, so 0.1f needs enough digits to read
    // back as the same float.
    s.Set("odd \"key\" = with\\ signs", 0.1f);
  }
  StoredSettings again(dir.File("settings.cfg"));
  EXPECT_EQ(again.Get("TotalCoins"), 250.0f);
  EXPECT_EQ(again.Get("Dificulty"), 1.5f);
  EXPECT_EQ(again.Get("odd \"key\" = with\\ signs"), 0.1f);
  EXPECT_EQ(again.Get("HealthLvl"), 0.0f);
}

TEST(StoredSettingsTest, DamagedLinesReadAsMissingAndTheNextWriteRewritesTheFile) {
  test::TempDir dir;
  std::string file = dir.File("settings.cfg");
  // One good line, then a number with text after it, a line without a key, a nan, a number too
  // large for a float and a line cut off inside its key.
  test::WriteFile(
      file,
      "\"TotalCoins\" = 40\n\"HealthLvl\" = 2x\ngarbage\n\"BowLvl\" = nan\n\"AttackLvl\" = 1e39\n\"Attack");
  StoredSettings s(file);
  EXPECT_EQ(s.Get("TotalCoins"), 40.0f);
  EXPECT_EQ(s.Get("HealthLvl"), 0.0f);
  EXPECT_EQ(s.Get("BowLvl"), 0.0f);
  EXPECT_EQ(s.Get("AttackLvl"), 0.0f) << "beyond float range is damage, not infinity";
  s.Set("Tutorial", 1);
  // Set writes out what the store holds, so the damaged lines vanish from the file and only the
  // good value and the new one remain.
  EXPECT_EQ(StoredSettings::Parse(test::ReadFile(file)),
            (std::map<std::string, float>{{"TotalCoins", 40}, {"Tutorial", 1}}));
}

TEST(StoredSettingsTest, AFailedWriteLeavesThePreviousFileWhole) {
  test::TempDir dir;
  std::string file = dir.File("settings.cfg");
  StoredSettings s(file);
  s.Set("TotalCoins", 7);
  std::string before = test::ReadFile(file);
  // Something in the way of the temporary file makes the write fail, even for root.
  ::mkdir((file + ".tmp").c_str(), 0700);
  // Must exist before the failing Set, or the message would be logged with nobody listening.
  LogCapture log;
  s.Set("TotalCoins", 8);
  EXPECT_EQ(test::ReadFile(file), before);
  EXPECT_TRUE(log.Contains("Settings not saved"));
  EXPECT_EQ(s.Get("TotalCoins"), 8.0f) << "the game goes on with the new value";
}

TEST(AtomicWriteTest, AnAbandonedTemporaryFileNeverReplacesTheRecord) {
  test::TempDir dir;
  std::string file = dir.File("record");
  ASSERT_TRUE(WriteFileAtomically(file, "first whole record"));
  // A torn write: the temporary file holds half a record when the process dies.
  test::WriteFile(file + ".tmp", "second wh");
  EXPECT_EQ(test::ReadFile(file), "first whole record");
  // The leftover temporary file must neither block this write nor leak its half record into it.
  ASSERT_TRUE(WriteFileAtomically(file, "second whole record"));
  EXPECT_EQ(test::ReadFile(file), "second whole record");
  struct stat st {};
  EXPECT_NE(::stat((file + ".tmp").c_str(), &st), 0) << "no temporary file is left behind";
  std::string error;
  // A missing parent folder is not created here: the write fails and the error names the path.
  EXPECT_FALSE(WriteFileAtomically(dir.File("no/such/folder/x"), "x", &error));
  EXPECT_NE(error.find("no/such/folder"), std::string::npos);
}

TEST(DataFolderTest, OverrideThenEnvironmentThenStandardPlace) {
  test::TempDir dir;
  // The names are the game's own, given by the app.
  const DataFolderNames names{"somegame", "SOMEGAME_DATA_DIR"};
  EXPECT_EQ(ResolveDataFolder(names, dir.File("given")), dir.File("given"));
  ::setenv("SOMEGAME_DATA_DIR", dir.File("env").c_str(), 1);
  // An empty override counts as none given, so the environment variable decides.
  EXPECT_EQ(ResolveDataFolder(names, ""), dir.File("env"));
  ::unsetenv("SOMEGAME_DATA_DIR");
  ::setenv("XDG_DATA_HOME", dir.File("xdg").c_str(), 1);
  // The variable had to be unset first, as it goes before the standard place. Only the standard
  // place gets the game's folder name added; the given and environment paths are used as they are.
  EXPECT_EQ(ResolveDataFolder(names, ""), dir.File("xdg") + "/somegame");
  struct stat st {};
  EXPECT_EQ(::stat((dir.File("xdg") + "/somegame").c_str(), &st), 0) << "the folder is created";
}

TEST(RandomTest, IntegerDrawsExcludeTheUpperBoundFloatDrawsIncludeIt) {
  Random r(42);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = r.Range(1, 5);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 4);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
  // An empty range gives its lower bound instead of failing, and a range of one value, as in the
  // next line, can only give that value.
  EXPECT_EQ(r.Range(3, 3), 3);
  EXPECT_EQ(r.Range(0, 1), 0);
  // Both start on the wrong side of the range, so the first draw replaces them.
  float lo = 2, hi = 0;
  for (int i = 0; i < 20000; ++i) {
    float f = r.Range(0.9f, 1.2f);
    ASSERT_GE(f, 0.9f);
    ASSERT_LE(f, 1.2f);
    lo = std::min(lo, f);
    hi = std::max(hi, f);
  }
  // 20000 draws over a width of 0.3 put about seven within 0.0001 of each end, enough to show that
  // the whole range is used.
  EXPECT_LT(lo, 0.9001f);
  EXPECT_GT(hi, 1.1999f);
  Random a(7), b(7);
  for (int i = 0; i < 100; ++i)
    ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000)) << "a seed reproduces the draws";
}

// Stages are made from these numbers: they must stay those of the standard 64-bit Mersenne
// twister for every seed, across its first twist (156 draws), after a copy and a new seed.
TEST(RandomTest, TheDrawsAreThoseOfTheStandardGenerator) {
  for (uint64_t s = 0; s < 1000; ++s) {
    // The product wraps at 64 bits, which spreads the seeds over the whole range; s = 0 gives the
    // seed 0.
    const uint64_t seed = s * 0x9e3779b97f4a7c15ULL + (s & 3);
    Random r(seed);
    std::mt19937_64 ref(seed);
    for (int i = 0; i < 400; ++i) ASSERT_EQ(r.Next(), ref()) << "seed " << seed << ", draw " << i;
  }
  Random r(5);
  std::mt19937_64 ref(5);
  // Stops six draws short of the twist at 156, so the copy and the original each have to cross it
  // on their own in the next 20 draws.
  for (int i = 0; i < 150; ++i) ASSERT_EQ(r.Next(), ref());
  Random copy = r;
  std::mt19937_64 refCopy = ref;
  for (int i = 0; i < 20; ++i) ASSERT_EQ(copy.Next(), refCopy()) << "a copy goes on from where it was, " << i;
  for (int i = 0; i < 20; ++i) ASSERT_EQ(r.Next(), ref()) << "and so does the original, " << i;
  // The generator is 170 draws in by now. A position left over from the old seed would show in the
  // first draws.
  r.Seed(9);
  ref.seed(9);
  for (int i = 0; i < 200; ++i) ASSERT_EQ(r.Next(), ref()) << "seeded again, draw " << i;
}

}  // namespace
}  // namespace uc
