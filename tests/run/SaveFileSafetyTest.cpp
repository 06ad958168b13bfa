// Hostile files in the data folder: whatever sits where the save or its temporary file goes (a
// link out of the folder, a FIFO, a file the game may not read, a huge file), loading neither
// hangs nor crashes, saving writes only inside the folder, and a save the game cannot read is
// kept beside the new one.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "TestWorld.h"
#include "engine/Log.h"
#include "run/SaveCodec.h"
#include "run/SaveSystem.h"

namespace uc {
namespace {

PlayerData Level(int level) {
  PlayerData d;
  d.health = 80;
  d.coins = 17;
  d.bombs = 3;
  d.weaponID = 2;
  d.bowID = 1;
  d.dificulty = level / 2.0f;
  d.level = level;
  return d;
}

bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// Runs `body` in a child as "nobody" (when the tests run as root, permissions bind only then).
int AsNobody(const std::function<int()>& body) {
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(98);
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

TEST(SaveFileSafetyTest, WhatSitsInTheSavesPlaceNeitherHangsNorLeadsOutOfTheFolder) {
  struct Case {
    const char* label;
    std::function<void(const std::string& dir, const std::string& outside)> plant;
    bool keptAside;  // the thing in the save's place is moved to player.data.unreadable
  };
  const Case cases[] = {
      {"a FIFO as the save",
       [](const std::string& d, const std::string&) { ::mkfifo((d + "/player.data").c_str(), 0600); }, true},
      {"a link out of the folder as the save",
       [](const std::string& d, const std::string& out) {
         test::WriteFile(out, SaveCodec::Encode(Level(9)));
         ASSERT_EQ(::symlink(out.c_str(), (d + "/player.data").c_str()), 0);
       },
       true},
      {"a link to /dev/zero as the save",
       [](const std::string& d, const std::string&) {
         ASSERT_EQ(::symlink("/dev/zero", (d + "/player.data").c_str()), 0);
       },
       true},
      {"a stale temporary that links out of the folder",
       [](const std::string& d, const std::string& out) {
         test::WriteFile(out, "outside, untouched");
         ASSERT_EQ(::symlink(out.c_str(), (d + "/player.data.tmp").c_str()), 0);
       },
       false},
      {"a stale temporary that is a FIFO",
       [](const std::string& d, const std::string&) { ::mkfifo((d + "/player.data.tmp").c_str(), 0600); },
       false},
      {"a save larger than any record",
       [](const std::string& d, const std::string&) {
         test::WriteFile(d + "/player.data", std::string(1 << 20, 'x'));
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    test::TempDir dir, elsewhere;
    std::string outside = elsewhere.File("target");
    c.plant(dir.Path(), outside);
    std::string outsideBefore = Exists(outside) ? test::ReadFile(outside) : "";
    LogCapture log;
    EXPECT_FALSE(SaveSystem::LoadPlayer(dir.Path()).has_value()) << "nothing read through a link or a FIFO";
    ASSERT_TRUE(SaveSystem::Write(dir.Path(), Level(3)));
    EXPECT_EQ(SaveSystem::LoadPlayer(dir.Path()), Level(3)) << "the new save is a plain file in the folder";
    if (Exists(outside)) {
      EXPECT_EQ(test::ReadFile(outside), outsideBefore) << "nothing written outside";
    }
    EXPECT_EQ(Exists(dir.File("player.data.unreadable")), c.keptAside);
    EXPECT_FALSE(Exists(dir.File("player.data.tmp")));
  }
}

TEST(SaveFileSafetyTest, ASaveThatCannotBeReadIsKeptAsideBeforeTheNextSave) {
  test::TempDir dir;
  ::chmod(dir.Path().c_str(), 0777);
  std::string save = SaveSystem::PathIn(dir.Path());
  ASSERT_TRUE(SaveSystem::Write(dir.Path(), Level(6)));
  std::string good = test::ReadFile(save);
  ::chmod(save.c_str(), 0200);  // no read permission: not damage, the record is whole
  int status = AsNobody([&] {
    LogCapture log;
    if (SaveSystem::LoadPlayer(dir.Path())) return 1;
    if (!log.Contains("Save file unreadable")) return 2;
    // The stage's exit saves a fresh record; the good one must survive beside it.
    if (!SaveSystem::Write(dir.Path(), Level(1))) return 3;
    if (!log.Contains("kept as")) return 4;
    return 0;
  });
  ASSERT_EQ(status, 0);
  ::chmod(dir.File("player.data.unreadable").c_str(), 0600);
  EXPECT_EQ(test::ReadFile(dir.File("player.data.unreadable")), good) << "the unreadable save is kept whole";
  EXPECT_EQ(SaveSystem::LoadPlayer(dir.Path()), Level(1));
  // A readable record is simply replaced: nothing is set aside.
  ::unlink(dir.File("player.data.unreadable").c_str());
  ASSERT_TRUE(SaveSystem::Write(dir.Path(), Level(2)));
  EXPECT_FALSE(Exists(dir.File("player.data.unreadable")));
}

}  // namespace
}  // namespace uc
