// Record a scripted play, replay the recording, and land on the same state: the hash of every
// entity and field agrees, and differs from a play without the input.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "TestWorld.h"

namespace uc {
namespace {

std::string Game(const std::string& args, const std::string& dataDir) {
  const std::string cmd =
      std::string(UNDERCROFT_BINARY) + " --headless --data-dir " + dataDir + " " + args + " 2>/dev/null";
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[512];
    while (fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  return out;
}

std::string HashOf(const std::string& out, const std::string& time) {
  const std::string key = "HASH " + time + " ";
  size_t at = out.find(key);
  return at == std::string::npos ? "" : out.substr(at + key.size(), 16);
}

TEST(ReplayTest, ARecordingReplaysToTheSameStateAtEveryFrameRate) {
  // Walk, jump, strike and step back: every kind of press, some a single frame long.
  const std::string script =
      "6.5 down Horizontal+\n7.0 tap Jump\n8.0 up Horizontal+\n8.2 down A\n8.9 up A\n8.95 tap J\n";
  for (int fps : {30, 60, 144}) {
    SCOPED_TRACE("fps " + std::to_string(fps));
    test::TempDir dir;
    test::WriteFile(dir.File("in.txt"), script);
    const std::string f = " --fps " + std::to_string(fps);
    const std::string played = Game("--scene 2 --seed 7 --seconds 9.5 --hash-at 9.5" + f + " --input " +
                                        dir.File("in.txt") + " --record " + dir.File("rec.txt"),
                                    dir.File("a"));
    const std::string replayed =
        Game("--seconds 9.5 --hash-at 9.5 --replay " + dir.File("rec.txt"), dir.File("b"));
    const std::string idle = Game("--scene 2 --seed 7 --seconds 9.5 --hash-at 9.5" + f, dir.File("c"));
    const std::string rec = test::ReadFile(dir.File("rec.txt"));
    ASSERT_FALSE(HashOf(played, "9.5").empty()) << played;
    EXPECT_EQ(HashOf(played, "9.5"), HashOf(replayed, "9.5")) << rec;
    EXPECT_NE(HashOf(played, "9.5"), HashOf(idle, "9.5")) << "the input moved the player";
    EXPECT_NE(rec.find("# seed 7\n"), std::string::npos) << rec;
    EXPECT_NE(rec.find(" down Fire1\n"), std::string::npos) << "the key's virtual control is recorded";
  }
}

TEST(ReplayTest, AFileWithoutASeedIsNoRecording) {
  test::TempDir dir;
  test::WriteFile(dir.File("in.txt"), "1 down Jump\n");
  const std::string cmd = std::string(UNDERCROFT_BINARY) + " --headless --seconds 1 --data-dir " +
                          dir.File("d") + " --replay " + dir.File("in.txt") + " >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

}  // namespace
}  // namespace uc

namespace uc {
namespace {

// The bot plays through the player's controls only: its recording, replayed without the bot,
// ends in the same state, and on this seed it leaves the first stage by the exit.
TEST(AutoplayTest, TheBotReachesTheExitAndItsRecordingReplaysWithoutIt) {
  test::TempDir dir;
  const std::string played =
      Game("--autoplay --scene 2 --seed 1 --seconds 30 --hash-at 30 --record " + dir.File("rec.txt"),
           dir.File("a"));
  ASSERT_NE(played.find("AUTOPLAY finished scene 2"), std::string::npos) << played;
  const std::string replayed =
      Game("--seconds 30 --hash-at 30 --replay " + dir.File("rec.txt"), dir.File("b"));
  ASSERT_FALSE(HashOf(played, "30").empty()) << played;
  EXPECT_EQ(HashOf(played, "30"), HashOf(replayed, "30")) << test::ReadFile(dir.File("rec.txt"));
}

}  // namespace
}  // namespace uc
