// Broken combat data stops the load and names the file and the field: a player without an
// arrow, a bomb with a negative fuse or radius, a missile that cannot break, a cue nobody has.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestWorld.h"
#include "engine/DataError.h"
#include "engine/Template.h"

namespace uc {
namespace {

// Each row builds a template on a shipped one and spoils a single field. Reading it must throw a
// DataError that carries both the template's name and the component's field.
TEST(KitDataTest, BadFiguresFailWhenTheTemplateIsRead) {
  struct Case {
    const char* base;
    const char* type;
    Json fields;
    const char* field;
  };
  const Case cases[] = {
      {"player/player", "PlayerAttack", {{"arrow", nullptr}}, "PlayerAttack.arrow"},
      {"player/player", "PlayerAttack", {{"fireDmgMaxTime", -1}}, "PlayerAttack.fireDmgMaxTime"},
      {"player/bomb", "Bomb", {{"delay", -0.5}}, "Bomb.delay"},
      {"player/bomb", "Bomb", {{"radius", -1}}, "Bomb.radius"},
      {"player/bomb", "Bomb", {{"explosion", nullptr}}, "Bomb.explosion"},
      {"enemies/arrow", "Projectile", {{"impact", nullptr}}, "Projectile.impact"},
      {"enemies/missile", "Bullet", {{"speed", -60}}, "Bullet.speed"},
      {"enemies/training_dummy", "TrainingDummy", {{"hitSound", "Thwack"}}, "TrainingDummy.hitSound"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    test::TestWorld tw;
    const Json doc = {{"base", std::string("template:") + c.base},
                      {"components", Json::array({{{"type", c.type}, {"fields", c.fields}}})}};
    try {
      tw.engine().Templates().AddFromJson("broken", doc);
      // Reached only if the bad figure was accepted. An exception of another type is not caught
      // here and fails the test as well.
      ADD_FAILURE() << "loaded";
    } catch (const DataError& e) {
      // The field is searched for, not compared, so the error may put a longer path around it.
      EXPECT_NE(e.field.find(c.field), std::string::npos) << e.what();
      EXPECT_NE(e.file.find("broken"), std::string::npos) << e.what();
    }
  }
  // The counterpart: the same five bases load unchanged, so the errors above come from the
  // overridden field and not from the base.
  test::TestWorld tw;
  for (const char* shipped :
       {"player/player", "player/bomb", "enemies/arrow", "enemies/missile", "enemies/training_dummy"})
    EXPECT_NO_THROW(tw.engine().Templates().Get(shipped)) << shipped;
}

TEST(KitDataTest, TheGameStopsWithExitThreeNamingTheFileAndField) {
  namespace fs = std::filesystem;
  test::TempDir dir;
  const fs::path shipped = UNDERCROFT_TEST_ASSETS;
  const fs::path assets = fs::path(dir.Path()) / "assets";
  fs::create_directories(assets);
  // Only the templates are really copied, because one of them is edited below. The rest is linked,
  // which saves copying and leaves the shipped files untouched.
  for (const auto& e : fs::directory_iterator(shipped))
    if (e.path().filename() != "templates")
      fs::create_directory_symlink(e.path(), assets / e.path().filename());
  fs::copy(shipped / "templates", assets / "templates", fs::copy_options::recursive);
  const fs::path bomb = assets / "templates/player/bomb.json";
  std::string text = test::ReadFile(bomb.string());
  const std::string from = "\"radius\": 2.2";
  // The edit depends on this exact text in the shipped bomb. If that figure changes, the test
  // stops here, before replace is called with a position that does not exist.
  ASSERT_NE(text.find(from), std::string::npos);
  text.replace(text.find(from), from.size(), "\"radius\": -2");
  test::WriteFile(bomb.string(), text);
  auto r = test::RunGame("--headless --scene 2 --seed 3 --frames 2 --assets " + assets.string() +
                         " --data-dir " + dir.File("data"));
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_NE(r.err.find("bomb.json"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Bomb.radius"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace uc
