// The executable's advertising: on with the shipped settings, off by --no-ads or by the stored
// setting "NoAds"; a boss arena asks for its ads either way and plays on.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "engine/StoredSettings.h"

namespace uc {
namespace {

TEST(AdsSwitchTest, TheCommandLineOrAStoredSettingTurnsTheHouseAdsOff) {
  struct Case {
    const char* name;
    const char* flags;
    bool storedOff;
    bool adsOn;
  };
  const Case cases[] = {{"shipped", "", false, true},
                        {"--no-ads", "--no-ads", false, false},
                        {"stored setting", "", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir data;
    if (c.storedOff) StoredSettings(data.File("settings.cfg")).Set("NoAds", 1);
    auto r = test::RunGame(std::string("--headless --scene 3 --seconds 1 --data-dir ") + data.Path() + " " +
                           c.flags);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("Ad Loaded") != std::string::npos, c.adsOn) << r.err;
    EXPECT_EQ(r.err.find("ads: turned off") != std::string::npos, !c.adsOn) << r.err;
  }
}

}  // namespace
}  // namespace uc
