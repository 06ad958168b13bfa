// The file layer and the stored settings against hostile files: bounded, non-blocking reads of
// regular files only, writes that never follow a planted link, oversized settings cut back.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "TestWorld.h"
#include "engine/FileAccess.h"
#include "engine/Log.h"
#include "engine/StoredSettings.h"

namespace uc {
namespace {

// Plants awkward things where a file is expected, such as FIFOs, links, folders and huge files,
// and checks how reading and writing cope. It works upward: ReadFileBounded first, then
// WriteFileAtomically, then StoredSettings, which has to load, save and load again on top of such
// a file. Everything planted lives in temporary folders made per test or per case. Exists() asks
// lstat and so sees the link itself, which means that a link counts even when its target is gone.
bool Exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

TEST(FileSafetyTest, BoundedReadsTakeRegularFilesOnlyAndStopAtTheLimit) {
  test::TempDir dir;
  test::WriteFile(dir.File("small"), "12345");
  test::WriteFile(dir.File("large"), std::string(10000, 'a'));
  ::mkfifo(dir.File("fifo").c_str(), 0600);
  ::symlink(dir.File("small").c_str(), dir.File("link").c_str());
  ::mkdir(dir.File("folder").c_str(), 0700);
  ReadOptions limit;
  limit.maxBytes = 100;
  ReadOptions noLinks;
  noLinks.followLinks = false;
  struct Case {
    const char* path;
    ReadOptions options;
    ReadStatus status;
    size_t bytes;
  };
  // The 5-byte file marks the boundary: a limit of 5 is Ok, a limit of 4 is TooLarge. A file over
  // the limit still hands back its first bytes, as many as the limit allows.
  const Case cases[] = {
      {"small", {}, ReadStatus::Ok, 5},
      {"small", {5, true}, ReadStatus::Ok, 5},
      {"small", {4, true}, ReadStatus::TooLarge, 4},
      {"large", limit, ReadStatus::TooLarge, 100},
      {"missing", {}, ReadStatus::Missing, 0},
      {"fifo", {}, ReadStatus::Unreadable, 0},
      {"folder", {}, ReadStatus::Unreadable, 0},
      {"link", {}, ReadStatus::Ok, 5},
      {"link", noLinks, ReadStatus::Unreadable, 0},
  };
  for (const Case& c : cases) {
    // Starts filled, so the rows that expect 0 bytes also show that a failed read empties the
    // output.
    std::string out = "old", why;
    EXPECT_EQ(ReadFileBounded(dir.File(c.path), out, c.options, &why), c.status) << c.path;
    EXPECT_EQ(out.size(), c.bytes) << c.path;
  }
  std::string out;
  ReadOptions zero;
  zero.maxBytes = 1 << 16;
  // This device never ends. Unreadable instead of TooLarge shows that it was refused for its kind,
  // not after reading up to the limit.
  EXPECT_EQ(ReadFileBounded("/dev/zero", out, zero), ReadStatus::Unreadable) << "a device is not a file";
}

TEST(FileSafetyTest, AStaleTemporaryFileIsReplacedNeverWrittenThrough) {
  test::TempDir dir, elsewhere;
  std::string target = dir.File("settings.cfg"), outside = elsewhere.File("victim");
  test::WriteFile(outside, "keep me");
  // The link takes the temporary name next to the target. Writing through it would overwrite the
  // file in the other folder.
  ASSERT_EQ(::symlink(outside.c_str(), (target + ".tmp").c_str()), 0);
  ASSERT_TRUE(WriteFileAtomically(target, "new contents"));
  EXPECT_EQ(test::ReadFile(outside), "keep me");
  EXPECT_EQ(test::ReadFile(target), "new contents");
  struct stat st {};
  // lstat does not follow links, so a target that had itself become a link would fail the check
  // below.
  ASSERT_EQ(::lstat(target.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_FALSE(Exists(target + ".tmp"));
}

TEST(FileSafetyTest, HostileSettingsFilesNeitherHangNorGrowAndAreKept) {
  struct Case {
    const char* label;
    std::function<void(const std::string& file)> plant;
    float coins;          // what "TotalCoins" reads after loading
    bool keptAside;       // moved to settings.cfg.unreadable at the first write
    size_t maxSizeAfter;  // the file's size after one write
  };
  const Case cases[] = {
      {"a FIFO", [](const std::string& f) { ::mkfifo(f.c_str(), 0600); }, 0, true, 200},
      {"a link to /dev/zero", [](const std::string& f) { ::symlink("/dev/zero", f.c_str()); }, 0, true, 200},
      {"100 MB of valid keys",
       [](const std::string& f) {
         // The value to be found stands first, ahead of the filler, so a read that is cut short
         // still reaches it.
         std::string text = "\"TotalCoins\" = 40\n";
         std::string line = "\"Filler\" = 1\n";
         text.reserve(100u << 20);
         while (text.size() < (100u << 20)) text += line;
         test::WriteFile(f, text);
       },
       40, false, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    test::TempDir dir;
    std::string file = dir.File("settings.cfg");
    c.plant(file);
    LogCapture log;
    // Must return without a writer on the other end: a plain blocking open of a FIFO for reading
    // would wait here for good.
    StoredSettings s(file);
    EXPECT_EQ(s.Get("TotalCoins"), c.coins);
    // The first write is the step that moves an unreadable file aside and puts a regular one in
    // its place.
    s.Set("Tutorial", 1);
    EXPECT_EQ(Exists(file + ".unreadable"), c.keptAside);
    struct stat st {};
    ASSERT_EQ(::lstat(file.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_LE(static_cast<size_t>(st.st_size), c.maxSizeAfter) << "rewritten small";
    // A second instance has to get its values from the disk, so this shows that they were saved
    // and not just held in memory.
    StoredSettings again(file);
    EXPECT_EQ(again.Get("Tutorial"), 1.0f);
    EXPECT_EQ(again.Get("TotalCoins"), c.coins);
  }
}

}  // namespace
}  // namespace uc
