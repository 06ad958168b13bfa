// The save file: round trips, replacement, files that are not a record, failed writes, crashes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <random>

#include "TestWorld.h"
#include "engine/Log.h"
#include "run/SaveCodec.h"
#include "run/SaveSystem.h"

namespace uc {
namespace {

// Takes the nine values in the order health, armor, shield, coins, bombs, weapon, bow, dificulty,
// level, so that whole records fit on one line in the cases.
PlayerData Record(float health, float armor, float shield, int coins, int bombs, float weaponID, float bowID,
                  float dificulty, int level) {
  PlayerData d;
  d.health = health;
  d.armor = armor;
  d.shield = shield;
  d.coins = coins;
  d.bombs = bombs;
  d.weaponID = weaponID;
  d.bowID = bowID;
  d.dificulty = dificulty;
  d.level = level;
  return d;
}

// Runs `body` in a forked child and returns its exit status (or -1 if it did not exit).
int InChild(const std::function<int()>& body) {
  // The child works on a copy of the test's memory, so only its exit status comes back; a failed
  // expectation inside it would not reach the parent. It leaves through _exit, which skips the
  // parent's exit handlers and buffered output.
  pid_t pid = ::fork();
  if (pid == 0) {
    // Stays 99 when the body throws, which keeps an exception apart from the codes the bodies
    // return.
    int code = 99;
    try {
      code = body();
    } catch (...) {
    }
    ::_exit(code);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(SaveSystemTest, SaveThenLoadGivesBackAllNineValues) {
  // Covers ordinary values, all zeros, negatives and the extremes, including 1e-40f, which is
  // below the smallest normal float and would be lost if small values were flushed to zero.
  const PlayerData cases[] = {
      Record(87.5f, 3, 2, 41, 5, 4, 2, 1.5f, 3),
      Record(0, 0, 0, 0, 0, 0, 0, 0, 0),
      Record(-12.25f, -1, -0.0f, -7, -3, -1, -2, -0.5f, -1),
      Record(FLT_MAX, FLT_MIN, 1e-40f, std::numeric_limits<int>::max(), std::numeric_limits<int>::min(),
             1234567.f, 0.1f, 1e30f, std::numeric_limits<int>::max()),
  };
  for (const PlayerData& d : cases) {
    test::TempDir dir;
    ASSERT_TRUE(SaveSystem::Write(dir.Path(), d));
    auto back = SaveSystem::LoadPlayer(dir.Path());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, d);
    // -0.0f equals 0.0f in a float comparison, so a lost sign needs its own check.
    EXPECT_EQ(std::signbit(back->shield), std::signbit(d.shield)) << "bit-exact floats";
  }
}

TEST(SaveSystemTest, ASaveWrittenByAnEarlierBuildStillLoads) {
  // A file kept in the source tree (also the fuzzer's seed): the format must not drift.
  std::string bytes =
      test::ReadFile(std::string(UNDERCROFT_TEST_ASSETS) + "/../tests/fuzz/corpus/save/typical.data");
  std::string why;
  auto d = SaveCodec::Decode(bytes, &why);
  ASSERT_TRUE(d.has_value()) << why;
  EXPECT_EQ(*d, Record(87.5f, 3, 2, 41, 5, 4, 2, 1.5f, 3));
  // Checks the other direction too: the present encoder must produce the stored file byte for
  // byte.
  EXPECT_EQ(SaveCodec::Encode(*d), bytes);
}

TEST(SaveSystemTest, ASaveReplacesALongerFileCompletely) {
  test::TempDir dir;
  std::string path = SaveSystem::PathIn(dir.Path());
  EXPECT_EQ(path, dir.Path() + "/player.data");
  // A longer earlier file: a valid record followed by more bytes than a record holds.
  std::string longer = SaveCodec::Encode(Record(1, 1, 1, 1, 1, 1, 1, 1, 1)) + std::string(3000, 'x');
  test::WriteFile(path, longer);
  PlayerData d = Record(55, 1, 0, 9, 4, 2, 3, 2.5f, 5);
  ASSERT_TRUE(SaveSystem::Write(dir.Path(), d));
  // Compares the raw bytes, so a leftover tail is caught here and not only through the loader.
  EXPECT_EQ(test::ReadFile(path), SaveCodec::Encode(d)) << "no byte of the old file remains";
  EXPECT_EQ(SaveSystem::LoadPlayer(dir.Path()), d);
}

TEST(SaveSystemTest, NoFileLoadsAsNothingWithoutAMessage) {
  test::TempDir dir;
  LogCapture log;
  EXPECT_FALSE(SaveSystem::LoadPlayer(dir.Path()).has_value());
  EXPECT_FALSE(SaveSystem::LoadPlayer("").has_value()) << "no data folder at all";
  // Having no save is the normal first start, unlike the damaged files below, which must each
  // leave a log line.
  EXPECT_TRUE(log.Lines().empty());
}

TEST(SaveSystemTest, FilesThatAreNotAWholeRecordLoadAsNothingWithALogLine) {
  const std::string good = SaveCodec::Encode(Record(80, 2, 1, 30, 5, 3, 2, 2, 4));
  std::vector<std::pair<std::string, std::string>> cases;  // name, file contents
  // Starts at 0, so an existing but empty file counts as damaged, not as missing.
  for (size_t n = 0; n < good.size(); ++n)
    cases.push_back({"truncated to " + std::to_string(n), good.substr(0, n)});
  for (size_t bit = 0; bit < good.size() * 8; ++bit) {
    std::string bad = good;
    // Walks through every bit of the record: bit 13, for example, is bit 5 of byte 1. A CRC-32
    // detects any single flipped bit, so none of these may load.
    bad[bit / 8] = static_cast<char>(bad[bit / 8] ^ (1 << (bit % 8)));
    cases.push_back({"bit " + std::to_string(bit) + " flipped", bad});
  }
  // The fixed seed gives the same noise on every run, so a failure can be repeated.
  std::mt19937 rng(5);
  for (size_t size : {1u, 8u, 48u, 49u, 50u, 200u, 4096u}) {
    std::string noise(size, '\0');
    for (char& c : noise) c = static_cast<char>(rng());
    cases.push_back({"random " + std::to_string(size), noise});
  }
  cases.push_back({"stored settings", "\"TotalCoins\" = 40\n\"HealthLvl\" = 2\n"});
  cases.push_back({"json", "{\"health\": 100, \"coins\": 3}"});
  // A whole record with something after it is refused as well; the loader may not simply ignore
  // the rest.
  cases.push_back({"record plus a byte", good + "\n"});
  cases.push_back({"larger than any save", good + std::string(SaveCodec::kMaxSize, '\0')});

  for (const auto& [name, contents] : cases) {
    SCOPED_TRACE(name);
    test::TempDir dir;
    test::WriteFile(SaveSystem::PathIn(dir.Path()), contents);
    LogCapture log;
    EXPECT_FALSE(SaveSystem::LoadPlayer(dir.Path()).has_value());
    EXPECT_TRUE(log.Contains("Save file unreadable")) << "a debug line says why";
  }
}

// The standard CRC-32 (as zip and PNG use it), bit by bit.
uint32_t Crc32(const std::string& s) {
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : s) {
    c ^= b;
    // 0u - (c & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // applied only for a set bit, without a branch.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

// Appends the checksum low byte first: 0x12345678 is stored as 78 56 34 12.
std::string WithChecksum(std::string body) {
  uint32_t crc = Crc32(body);
  for (int i = 0; i < 4; ++i) body.push_back(static_cast<char>((crc >> (8 * i)) & 0xFFu));
  return body;
}

TEST(SaveSystemTest, AWellFormedFileOfAnotherFormatOrLengthIsTurnedDown) {
  const std::string good = SaveCodec::Encode(Record(1, 2, 3, 4, 5, 6, 7, 8, 9));
  const std::string body = good.substr(0, good.size() - 4);
  // Confirms that the helper reproduces the codec's own checksum; otherwise the altered files
  // below would be refused for the wrong reason.
  ASSERT_EQ(WithChecksum(body), good) << "the file ends in the CRC-32 of what comes before";
  // After "UCPD" and the archive's byte-order mark comes the format version (little-endian).
  std::string later = body;
  // Index 5 is the low byte of the version, after four bytes of "UCPD" and one for the byte order.
  later[5] = static_cast<char>(later[5] + 1);
  std::string shorter = body.substr(0, body.size() - 4);
  std::string longer = body + std::string(4, '\0');
  for (const std::string& bytes : {later, shorter, longer}) {
    std::string why;
    // The checksum is computed anew for each altered body, so it matches and the decoder has to
    // refuse the version or the length itself.
    EXPECT_FALSE(SaveCodec::Decode(WithChecksum(bytes), &why).has_value());
    EXPECT_EQ(why.find("checksum"), std::string::npos) << "caught by its content, not its checksum: " << why;
  }
}

TEST(SaveSystemTest, AFolderThatIsNotAFileOrCannotBeReadLoadsAsNothing) {
  test::TempDir dir;
  ::mkdir(SaveSystem::PathIn(dir.Path()).c_str(), 0700);
  LogCapture log;
  EXPECT_FALSE(SaveSystem::LoadPlayer(dir.Path()).has_value());
  EXPECT_TRUE(log.Contains("Save file unreadable"));
}

// Runs `body` without root's right to write anywhere (as "nobody" when the tests run as root).
int Unprivileged(const std::function<int()>& body) {
  // Privileges are dropped in a child because the test process could not get them back. The group
  // goes first: once the user is no longer root, changing the group would be refused. 98 marks a
  // failed drop, so it is not taken for the body's result.
  return InChild([&] {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 98;
    return body();
  });
}

TEST(SaveSystemTest, ASaveThatCannotBeWrittenIsLoggedAndLeavesTheOldFile) {
  const PlayerData old = Record(70, 0, 0, 12, 5, 1, 1, 1, 2);
  const PlayerData next = Record(40, 1, 1, 99, 2, 3, 3, 1.5f, 3);
  struct Case {
    const char* name;
    std::function<void(const std::string& dir)> prepare;
    // Each case brings its own way of running the save, so that lost rights or limits stay inside
    // a child process.
    std::function<int(const std::function<int()>&)> run;
  };
  const Case cases[] = {
      {"read-only folder", [](const std::string& dir) { ::chmod(dir.c_str(), 0555); }, Unprivileged},
      {"disk full", [](const std::string&) {},
       [](const std::function<int()>& body) {
         return InChild([&] {
           // The file size limit makes every write past a few bytes fail as on a full disk.
           ::signal(SIGXFSZ, SIG_IGN);
           // Soft and hard limit are both 8 bytes. With SIGXFSZ ignored, a write past the limit
           // returns an error; otherwise the signal would end the child before the save could
           // report anything.
           struct rlimit lim {
             8, 8
           };
           ::setrlimit(RLIMIT_FSIZE, &lim);
           return body();
         });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    ASSERT_TRUE(SaveSystem::Write(dir.Path(), old));
    std::string before = test::ReadFile(SaveSystem::PathIn(dir.Path()));
    c.prepare(dir.Path());
    int status = c.run([&] {
      LogCapture log;
      bool saved = SaveSystem::Write(dir.Path(), next);
      // The log is captured and checked in the child, because its lines never reach the parent. 0
      // means the save returned false and also logged the failure.
      return !saved && log.Contains("Save failed") ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << "the save reports failure in a log line and returns";
    ::chmod(dir.Path().c_str(), 0700);
    // The bytes must be unchanged, not merely still loadable.
    EXPECT_EQ(test::ReadFile(SaveSystem::PathIn(dir.Path())), before);
    EXPECT_EQ(SaveSystem::LoadPlayer(dir.Path()), old);
  }
}

// Every field follows from the first, so a record mixed from two saves cannot pass as whole.
PlayerData Numbered(int i) {
  float f = static_cast<float>(i);
  // For i = 100 this gives 100, 100.5, 200, 300, 3, 101, 102, 50 and 107. Health holds i itself,
  // which lets the test below tell which save it has loaded.
  return Record(f, f + 0.5f, f * 2, i * 3, i % 97, f + 1, f + 2, f / 2, i + 7);
}

TEST(SaveSystemTest, KillingASaveAtRandomMomentsAlwaysLeavesOneWholeRecord) {
  test::TempDir dir;
  ASSERT_TRUE(SaveSystem::Write(dir.Path(), Numbered(0)));
  std::mt19937 rng(20240);
  int next = 1;
  int sawNew = 0;
  for (int round = 0; round < 200; ++round) {
    int fds[2];
    // The pipe carries the number of each finished save out of the child, which is killed without
    // a chance to report anything else.
    ASSERT_EQ(::pipe(fds), 0);
    const int first = next;
    pid_t pid = ::fork();
    if (pid == 0) {
      ::close(fds[0]);
      for (int i = first; i < first + 1000000; ++i) {
        // A failed save or report makes the child exit by itself, which the parent notices because
        // it expects death by signal.
        if (!SaveSystem::Write(dir.Path(), Numbered(i))) ::_exit(3);
        // Sent only after Write has returned, so each number the parent reads stands for a
        // completed save.
        if (::write(fds[1], &i, sizeof i) != sizeof i) ::_exit(4);
      }
      ::_exit(0);
    }
    ::close(fds[1]);
    // Wait for the first completed save, then kill somewhere in the ones that follow.
    int last = first - 1;
    int got = 0;
    // Blocks until the first save is done, so the kill always lands after at least one save of
    // this round.
    ASSERT_EQ(::read(fds[0], &got, sizeof got), static_cast<ssize_t>(sizeof got));
    last = got;
    ::usleep(std::uniform_int_distribution<int>(0, 3000)(rng));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the saver stopped on its own";
    while (::read(fds[0], &got, sizeof got) == static_cast<ssize_t>(sizeof got)) last = got;
    ::close(fds[0]);

    auto loaded = SaveSystem::LoadPlayer(dir.Path());
    ASSERT_TRUE(loaded.has_value()) << "round " << round << ": the file no longer loads";
    int index = static_cast<int>(loaded->health);
    EXPECT_EQ(*loaded, Numbered(index)) << "round " << round << ": a record mixed from two saves";
    // The kill can fall between the new record taking its place and its number being sent. If 5
    // was the last number read, the file may hold 5 or 6; 4 would be a lost save.
    EXPECT_TRUE(index == last || index == last + 1)
        << "round " << round << ": loaded save " << index << " but save " << last << " had completed";
    if (index > last) ++sawNew;
    // Goes on from the record found, so numbers keep rising and a record left from an earlier
    // round cannot pass for one of this round.
    next = index + 1;
  }
  // Recorded and not asserted, because how often the kill hits that gap depends on timing.
  RecordProperty("killed mid-save with the new record already in place", sawNew);
}

}  // namespace
}  // namespace uc
