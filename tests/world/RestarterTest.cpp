// The restart trigger: the player walking into it starts the scene again; nothing else does.
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "world/Restarter.h"

namespace uc {
namespace {

// Puts a tagged visitor on top of a restart trigger in scene 2, runs three frames and reports
// whether the scene was replaced. The index must still be 2 either way.
bool RestartsFor(const std::string& tag) {
  test::TestWorld tw;
  World& first = tw.LoadScene(2);
  Entity& trigger = tw.Create("Restart", {200, 200});
  auto* area = trigger.AddComponent<BoxCollider2D>();
  area->isTrigger = true;
  trigger.AddComponent<Restarter>();
  area->SetEnabled(false);
  area->SetEnabled(true);
  Entity& visitor = tw.Create("Visitor", {200, 200});
  visitor.tag = tag;
  auto* body = visitor.AddComponent<BoxCollider2D>();
  body->SetEnabled(false);
  body->SetEnabled(true);
  const EntityRef marker = trigger.Handle();
  tw.Frames(3, 0.02f);
  EXPECT_EQ(tw.world().SceneIndex(), 2);
  // Either sign is enough: a new world could reuse the old address, but the trigger made here
  // would be gone. `first` is only compared by address.
  return &tw.world() != &first || !marker.Get();
}

TEST(RestarterTest, OnlyThePlayerRestartsTheScene) {
  EXPECT_TRUE(RestartsFor("Player"));
  EXPECT_FALSE(RestartsFor("Enemy"));
}

}  // namespace
}  // namespace uc
