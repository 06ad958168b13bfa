// Registration that cannot go wrong quietly: a name claimed by two classes, a class under two
// names, and a behaviour added in code that was never registered all stop the program.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "app/GameTypes.h"

namespace uc {
namespace {

struct Lamp : Behaviour {
  float glow = 1;
  static constexpr auto fields = std::tuple{Field("glow", &Lamp::glow)};
};
struct Torch : Behaviour {};
struct Unnamed : Behaviour {};

std::string Thrown(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::logic_error& e) {
    return e.what();
  }
  return "";
}

TEST(TypeRegistryTest, ANameOrAClassTakenTwiceIsAnErrorNamingBoth) {
  auto& reg = TypeRegistry::Instance();
  reg.Register<Lamp>("RegistryLamp");
  EXPECT_EQ(Thrown([&] { reg.Register<Lamp>("RegistryLamp"); }), "") << "the same pair again changes nothing";

  const std::string sameName = Thrown([&] { reg.Register<Torch>("RegistryLamp"); });
  EXPECT_NE(sameName.find("'RegistryLamp' registered twice"), std::string::npos) << sameName;
  EXPECT_NE(sameName.find("Lamp"), std::string::npos) << sameName;
  EXPECT_NE(sameName.find("Torch"), std::string::npos) << sameName;
  EXPECT_EQ(reg.Find("RegistryLamp")->cppType, std::type_index(typeid(Lamp)))
      << "the first class keeps the name";

  const std::string sameClass = Thrown([&] { reg.Register<Lamp>("RegistryLantern"); });
  EXPECT_NE(sameClass.find("as 'RegistryLamp' and as 'RegistryLantern'"), std::string::npos) << sameClass;
  EXPECT_EQ(reg.Find("RegistryLantern"), nullptr);
}

TEST(TypeRegistryTest, AddingAClassNoRegisterCallNamedFailsInTestsAndKeepsTheEntityAsItWas) {
  test::TestWorld tw;
  Entity& e = tw.Create("Holder");
  const std::string why = Thrown([&] { e.AddComponent<Unnamed>(); });
  EXPECT_NE(why.find("Unnamed"), std::string::npos) << why;
  EXPECT_NE(why.find("no Register call"), std::string::npos) << why;
  EXPECT_TRUE(e.Components().empty());
  EXPECT_EQ(TypeRegistry::Instance().Find(typeid(Unnamed)), nullptr);

  // A registered class is added as ever.
  TypeRegistry::Instance().Register<Lamp>("RegistryLamp");
  EXPECT_EQ(e.AddComponent<Lamp>()->TypeName(), "RegistryLamp");
}

TEST(TypeRegistryTest, EveryGameFolderRegistersOnceAndTheRegistryHoldsEachNameOnce) {
  // The fixture has run every folder's registration; running it again must not throw.
  test::TestWorld tw;
  EXPECT_NO_THROW(RegisterGameTypes());
  for (const char* name : {"GameManager", "LevelGeneration", "SpawnManager", "PlayerStats", "AudioManager"})
    EXPECT_NE(TypeRegistry::Instance().Find(name), nullptr) << name;
}

}  // namespace
}  // namespace uc
