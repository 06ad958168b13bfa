/*
 * Builds a JSON snapshot of the world. DumpState gathers the clock, scene, seed and settings and
 * calls DumpEntity for each entity; WriteDump turns the result into text and writes it to a file.
 */
#include "engine/StateDump.h"

#include "engine/Engine.h"
#include "engine/Layers.h"
#include "engine/Log.h"
#include "engine/TypeRegistry.h"

namespace uc {

Json DumpEntity(Entity& e) {
  Json je;
  je["id"] = e.Id();
  je["name"] = e.name;
  je["tag"] = e.tag;
  je["layer"] = Layers::LayerToName(e.layer);
  je["active"] = e.ActiveSelf();
  je["activeInHierarchy"] = e.ActiveInHierarchy();
  Vec3 p = e.Position();
  je["position"] = Json::array({p.x, p.y, p.z});
  Vec3 r = e.Rotation().EulerAngles();
  je["rotation"] = Json::array({r.x, r.y, r.z});
  // Entities form a flat list, so the parent is given by its id, or null at the root; a reader
  // rebuilds the tree from these.
  je["parent"] = e.Parent() ? Json(e.Parent()->Id()) : Json(nullptr);
  Json comps = Json::array();
  for (const auto& c : e.Components()) {
    Json jc;
    jc["type"] = c->TypeName();
    jc["enabled"] = c->IsEnabled();
    // Starts as an object because a default Json is null: a component without fields then prints
    // `{}`, not `null`.
    Json fields = Json::object();
    // The values come from the type's field table, so a field added there turns up in the dump
    // with no change here.
    for (const auto& f : c->Type().fields) fields[f.name] = f.write(*c);
    jc["fields"] = fields;
    comps.push_back(jc);
  }
  je["components"] = comps;
  return je;
}

Json DumpState(Engine& engine, World& world) {
  Json d;
  d["frame"] = world.Time().frameCount;
  d["time"] = world.Time().time;
  d["scene"] = world.SceneIndex();
  d["sceneName"] = world.SceneName();
  d["seed"] = engine.Rand().SeedValue();
  d["timeScale"] = world.Time().timeScale;
  Json settings = Json::object();
  for (const auto& [k, v] : engine.Settings().All()) settings[k] = v;
  d["settings"] = settings;
  Json ents = Json::array();
  for (Entity* e : world.Entities()) ents.push_back(DumpEntity(*e));
  d["entities"] = ents;
  return d;
}

bool WriteDump(Engine& engine, World& world, const std::string& file) {
  std::string error;
  std::string text = DumpState(engine, world).dump(1);
  if (!WriteFileAtomically(file, text + "\n", &error)) {
    Log("Dump not written: " + error);
    return false;
  }
  return true;
}

}  // namespace uc
