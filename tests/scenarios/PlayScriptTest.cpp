// The play command builds the game and nothing else before the window opens.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "TestWorld.h"

namespace uc {
namespace {

TEST(PlayScriptTest, PlayBuildsOnlyTheGameTarget) {
  test::TempDir dir;
  const std::string root = std::filesystem::path(UNDERCROFT_TEST_ASSETS).parent_path().string();
  // Stand-ins: a cmake that notes how it was called, and a game that says it started.
  std::filesystem::create_directories(dir.File("bin"));
  test::WriteFile(dir.File("bin/cmake"), "#!/bin/sh\necho \"$@\" >> " + dir.File("cmake.log") + "\n");
  test::WriteFile(dir.File("undercroft"), "#!/bin/sh\necho started \"$@\" > " + dir.File("game.log") + "\n");
  std::filesystem::permissions(dir.File("bin/cmake"), std::filesystem::perms::owner_all);
  std::filesystem::permissions(dir.File("undercroft"), std::filesystem::perms::owner_all);
  const std::string cmd = "cd " + root + " && PATH=" + dir.File("bin") +
                          ":$PATH UNDERCROFT_BUILD_DIR=" + dir.Path() +
                          " bash scripts/play.sh --seed 4 >/dev/null 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const std::string log = test::ReadFile(dir.File("cmake.log"));
  EXPECT_NE(log.find("--build " + dir.Path() + " --parallel --target undercroft"), std::string::npos) << log;
  for (const char* other : {"_tests", "bench", "--target all"})
    EXPECT_EQ(log.find(other), std::string::npos) << log;
  EXPECT_EQ(test::ReadFile(dir.File("game.log")), "started --seed 4\n");
}

}  // namespace
}  // namespace uc
