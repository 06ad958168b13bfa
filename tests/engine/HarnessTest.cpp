// The executable's headless contract: options, scripted input, dumps, exit codes.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestWorld.h"

namespace uc {
namespace {

// Runs the game executable headless and checks what comes back: the exit status, the printed text
// and the JSON state dumps. The fixture writes a small assets folder before each test, Args builds
// the shared start of the command line, and the tests add scripts and options before handing it to
// RunGame. Assets, scripts, dumps and the data folder all sit under one TempDir, so each test
// works on its own files.
struct HarnessTest : ::testing::Test {
  void SetUp() override {
    // A tiny assets folder of its own: one scene with a falling, tagged body.
    std::filesystem::create_directories(dir.File("assets/scenes"));
    std::filesystem::copy_file(std::string(UNDERCROFT_TEST_ASSETS) + "/layers.json",
                               dir.File("assets/layers.json"));
    // The only scene listed, so it has build index 0; the dump's scene number and the refusal of
    // --scene 9 both rest on that.
    test::WriteFile(dir.File("assets/scenes/index.json"), R"({"scenes": ["drop.json"]})");
    test::WriteFile(dir.File("assets/scenes/drop.json"), R"({"entities": [
      {"name": "Crate", "tag": "Player", "position": [0, 10],
       "components": [{"type": "RigidBody2D"}, {"type": "BoxCollider2D"}]}]})");
  }
  std::string Args(const std::string& extra) {
    return "--headless --assets " + dir.File("assets") + " --data-dir " + dir.File("data") + " " + extra;
  }
  test::TempDir dir;
};

TEST_F(HarnessTest, ScriptedInputAndDumps) {
  // Gravity goes off at time 0, before the crate can fall, so the early dump still finds it at
  // height 10. The move comes at half a second, between the two dumps.
  test::WriteFile(dir.File("in.txt"),
                  "# comments and blank lines are fine\n\n"
                  "0 set RigidBody2D.gravityScale 0\n"
                  "0.5 move Player 3 4\n"
                  "0.5 tap Jump\n");
  auto r = test::RunGame(Args("--seed 99 --seconds 1 --input " + dir.File("in.txt") + " --dump " +
                              dir.File("end.json") + " --dump-at 0.25:" + dir.File("early.json")));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("seed 99"), std::string::npos);
  Json end = Json::parse(test::ReadFile(dir.File("end.json")));
  // One second gives 60 frames when no --fps is passed, and the dump at 0.25 s therefore falls on
  // frame 15.
  EXPECT_EQ(end["frame"], 60);
  EXPECT_EQ(end["seed"], 99);
  EXPECT_EQ(end["scene"], 0);
  ASSERT_EQ(end["entities"].size(), 1u);
  const Json& crate = end["entities"][0];
  EXPECT_EQ(crate["tag"], "Player");
  EXPECT_NEAR(crate["position"][0].get<float>(), 3, 1e-4);
  EXPECT_NEAR(crate["position"][1].get<float>(), 4, 1e-4)
      << "gravity was off, so it stays where it was moved";
  EXPECT_EQ(crate["components"][0]["type"], "RigidBody2D");
  EXPECT_EQ(crate["components"][0]["fields"]["gravityScale"], 0);
  Json early = Json::parse(test::ReadFile(dir.File("early.json")));
  EXPECT_EQ(early["frame"], 15);
  EXPECT_NEAR(early["entities"][0]["position"][1].get<float>(), 10, 1e-4);
}

TEST_F(HarnessTest, BadLinesArgumentsAndDataFailWithAMessage) {
  struct Case {
    std::string script, extra, mention;
  };
  std::vector<Case> cases = {
      {"1 jump Jump\n", "", ":1: unknown verb"},
      {"0 down Jump\nsoon down Jump\n", "", ":2: the time must be"},
      {"0 call NoSuchClass.Run\n", "", "NoSuchClass"},
      {"0 set RigidBody2D.wings 3\n", "", "no field 'wings'"},
      {"0 touch 240\n", "", ":1: expected touch <x> <y>"},
      {"", "--scene 9", "no scene with build index 9"},
      {"", "--dump-at nonsense", "--dump-at"},
  };
  for (const auto& c : cases) {
    test::WriteFile(dir.File("in.txt"), c.script);
    // Rows with an empty script still pass it, so the option in extra is what must cause the
    // failure.
    auto r = test::RunGame(Args("--frames 2 --input " + dir.File("in.txt") + " " + c.extra));
    EXPECT_NE(r.status, 0) << c.script << c.extra;
    EXPECT_NE(r.err.find(c.mention), std::string::npos) << r.err;
  }
  // Replaces the fixture's scene with one whose mass is text; the message has to name both the
  // file and the field.
  test::WriteFile(
      dir.File("assets/scenes/drop.json"),
      R"({"entities": [{"name": "Crate", "components": [{"type": "RigidBody2D", "fields": {"mass": "heavy"}}]}]})");
  auto r = test::RunGame(Args("--frames 1"));
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("drop.json"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("RigidBody2D.mass"), std::string::npos) << r.err;
}

TEST(HelpTest, HelpListsTheHarnessOptions) {
  auto r = test::RunGame("--help");
  EXPECT_EQ(r.status, 0);
  for (const char* opt :
       {"--headless", "--scene", "--seed", "--seconds", "--frames", "--fps", "--data-dir", "--input",
        "--dump", "--dump-at", "--screenshot", "--map", "--audio-out", "--version"})
    EXPECT_NE(r.out.find(opt), std::string::npos) << opt;
}

}  // namespace
}  // namespace uc
