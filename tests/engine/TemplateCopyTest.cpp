// Room tiles are built as copies of their base's prototype: the copies must be exactly what
// building the merged JSON gives, take their ids in the same order, and never follow a base that
// was replaced after the room was expanded.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/Entity.h"
#include "engine/EntityBuilder.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/World.h"

namespace uc {
namespace {

void Walk(const Entity& e, std::vector<const Entity*>& out) {
  out.push_back(&e);
  for (const Entity* c : e.Children()) Walk(*c, out);
}

// Equal values, where an entity id on one side stands for the entity at the same place of the
// other tree.
bool SameValue(const Json& a, const Json& b, const std::map<uint64_t, size_t>& placeA,
               const std::map<uint64_t, size_t>& placeB) {
  if (a.is_number_unsigned() && b.is_number_unsigned()) {
    auto ia = placeA.find(a.get<uint64_t>()), ib = placeB.find(b.get<uint64_t>());
    if (ia != placeA.end() || ib != placeB.end())
      return ia != placeA.end() && ib != placeB.end() && ia->second == ib->second;
  }
  if (a.type() != b.type() || a.size() != b.size()) return false;
  if (a.is_object()) {
    for (auto it = a.begin(); it != a.end(); ++it)
      if (!b.contains(it.key()) || !SameValue(it.value(), b[it.key()], placeA, placeB)) return false;
    return true;
  }
  if (a.is_array()) {
    for (size_t i = 0; i < a.size(); ++i)
      if (!SameValue(a[i], b[i], placeA, placeB)) return false;
    return true;
  }
  return a == b;
}

std::string Differences(const Entity& a, const Entity& b) {
  std::vector<const Entity*> ta, tb;
  Walk(a, ta);
  Walk(b, tb);
  if (ta.size() != tb.size())
    return "sizes " + std::to_string(ta.size()) + " and " + std::to_string(tb.size());
  std::map<uint64_t, size_t> placeA, placeB;
  for (size_t i = 0; i < ta.size(); ++i) placeA[ta[i]->Id()] = placeB[tb[i]->Id()] = i;
  for (size_t i = 0; i < ta.size(); ++i) {
    const Entity &x = *ta[i], &y = *tb[i];
    const std::string at = x.Path() + ": ";
    if (x.name != y.name || x.tag != y.tag || x.layer != y.layer || x.ActiveSelf() != y.ActiveSelf() ||
        x.ActiveInHierarchy() != y.ActiveInHierarchy() || x.Children().size() != y.Children().size())
      return at + "entity";
    if (!(x.LocalPosition() == y.LocalPosition()) || !(x.LocalScale() == y.LocalScale()) ||
        !(x.LocalRotation() == y.LocalRotation()))
      return at + "pose";
    if (x.Components().size() != y.Components().size()) return at + "components";
    for (size_t k = 0; k < x.Components().size(); ++k) {
      const Component &cx = *x.Components()[k], &cy = *y.Components()[k];
      if (cx.TypeName() != cy.TypeName() || cx.IsEnabled() != cy.IsEnabled()) return at + cx.TypeName();
      for (const FieldInfo& f : cx.Type().fields)
        if (!SameValue(f.write(cx), f.write(cy), placeA, placeB))
          return at + cx.TypeName() + "." + f.name + ": " + f.write(cx).dump() + " / " + f.write(cy).dump();
    }
  }
  return "";
}

// The room built the plain way, from its merged JSON, beside the library's own copy.
Entity* BuiltFromJson(test::TestWorld& tw, World& scratch, const std::string& room) {
  TemplateLibrary& lib = tw.engine().Templates();
  EntityBuilder builder(scratch, tw.engine(), lib.FileOf(room));
  builder.BuildWithoutStamps();
  Entity* root = builder.BuildNode(lib.Expanded(room), nullptr);
  builder.ApplyFields();
  return root;
}

TEST(TemplateCopyTest, EveryRoomBuildsFromPrototypesAsFromItsJsonWithItsIdsInTreeOrder) {
  test::TestWorld tw(7);
  TemplateLibrary& lib = tw.engine().Templates();
  World scratch(tw.engine(), "scratch", -1, false);
  int rooms = 0;
  for (const std::string& name : lib.ListAll()) {
    if (name.rfind("rooms/", 0) != 0 || name.find("/chunks/") != std::string::npos) continue;
    ++rooms;
    const Entity& copied = lib.Get(name).Root();
    std::vector<const Entity*> tree;
    Walk(copied, tree);
    // The tree is made before any template its fields name, so its ids follow one another.
    for (size_t i = 1; i < tree.size(); ++i)
      ASSERT_EQ(tree[i]->Id(), tree[0]->Id() + i) << name << " at " << i;
    EXPECT_EQ(Differences(copied, *BuiltFromJson(tw, scratch, name)), "") << name;
  }
  EXPECT_GE(rooms, 13);
  // The store's lists of components by class hold the copies too.
  std::map<uint32_t, size_t> held;
  for (const Entity* e : lib.Store().Entities())
    for (const auto& c : e->Components()) ++held[c->RegisteredTypeId()];
  for (const auto& [type, count] : held)
    EXPECT_EQ(lib.Store().AllOfType(type).size(), count) << "class " << type;
}

TEST(TemplateCopyTest, ARoomExpandedBeforeItsTileWasReplacedKeepsTheOldTileAndALaterOneTakesTheNew) {
  test::TestWorld tw(7);
  TemplateLibrary& lib = tw.engine().Templates();
  auto radiusOfATile = [&](const std::string& room) {
    std::vector<const Entity*> tree;
    Walk(lib.Get(room).Root(), tree);
    for (const Entity* e : tree)
      if (const Component* tile = e->GetComponentByType("Tile"))
        if (e->name.rfind("stone_", 0) == 0)
          return tile->Type().FindField("radius")->write(*tile).get<double>();
    return -1.0;
  };
  lib.Expanded("rooms/filler_hall");
  const double shipped = radiusOfATile("rooms/filler_pit");
  ASSERT_GT(shipped, 0);
  Json stone = lib.Expanded("level/stone");
  stone["components"][1]["fields"]["radius"] = shipped + 0.25;
  ASSERT_EQ(stone["components"][1]["type"], "Tile");
  lib.AddFromJson("level/stone", stone);
  EXPECT_FLOAT_EQ(radiusOfATile("rooms/filler_hall"), shipped) << "expanded with the old tile";
  EXPECT_FLOAT_EQ(radiusOfATile("rooms/filler_crypt"), shipped + 0.25) << "expanded after the change";
}

}  // namespace
}  // namespace uc
