#include "engine/Template.h"

#include <filesystem>
#include <fstream>

#include "engine/DataError.h"
#include "engine/DataReader.h"
#include "engine/Engine.h"
#include "engine/EntityBuilder.h"
#include "engine/JsonFile.h"
#include "engine/LoadContext.h"
#include "engine/TypeRegistry.h"
#include "engine/TypedRef.h"
#include "engine/World.h"

namespace fs = std::filesystem;

namespace uc {

const Template& TemplateRef::operator*() const {
  if (!m_t) throw MissingReference("missing template reference");
  return *m_t;
}

TemplateLibrary::TemplateLibrary(Engine& engine, std::string assetsDir)
    : m_engine(engine), m_assetsDir(std::move(assetsDir)) {
  m_store = std::make_unique<World>(engine, "templates", -1, false);
}

TemplateLibrary::~TemplateLibrary() = default;

void TemplateLibrary::AddConverter(const std::string& extension, TemplateConverter converter) {
  m_converters[extension] = std::move(converter);
}

namespace {
// A chain of bases deeper than this is a mistake (or hostile); it would also deepen the stack.
constexpr size_t kMaxBaseChain = 32;

std::string NameOf(const Json& node) {
  auto it = node.find("name");
  return it != node.end() && it->is_string() ? it->get<std::string>() : std::string("Entity");
}

// The shape the merge and the builder rely on, checked before either walks the node: an
// object whose components are objects with a type name and a fields object, whose children
// are a list.
void CheckNodeShape(const Json& n, LoadContext& ctx) {
  if (!n.is_object()) ctx.Fail("an entity must be an object");
  if (auto it = n.find("name"); it != n.end() && !it->is_string()) {
    ctx.PushField("name");
    ctx.Fail("expected a string");
  }
  if (auto it = n.find("components"); it != n.end()) {
    ctx.PushField("components");
    if (!it->is_array()) ctx.Fail("expected a list of components");
    for (const Json& c : *it) {
      if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
        ctx.Fail("a component needs a \"type\"");
      if (c.contains("fields") && !c["fields"].is_object())
        ctx.Fail("component " + c["type"].get<std::string>() + ": fields must be an object");
      if (c.contains("__file") && !c["__file"].is_string()) ctx.Fail("bad __file");
    }
    ctx.PopField();
  }
  if (auto it = n.find("children"); it != n.end() && !it->is_array()) {
    ctx.PushField("children");
    ctx.Fail("expected a list of entities");
  }
  if (auto it = n.find("__file"); it != n.end() && !it->is_string()) ctx.Fail("bad __file");
}

// Designers write "#Child/Grandchild" relative to the root of the file they write in. Stored
// relative to the entity that holds the field ("^levels/path"), such a reference stays right
// when the tree is merged into another one as a base.
void RelativiseRefs(Json& v, int depth) {
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    if (s.size() >= 2 && s[0] == '#' && s[1] == '#')
      v = s.substr(1);
    else if (!s.empty() && s[0] == '#')
      v = "^" + std::to_string(depth) + "/" + s.substr(1);
  } else if (v.is_array() || v.is_object()) {
    for (auto& e : v) RelativiseRefs(e, depth);
  }
}

// The key a stamped node carries its stamp's number under: a binary value, which no text parses to.
constexpr const char* kStampKey = "__stamp";
bool IsStampMark(const std::string& key, const Json& v) { return v.is_binary() && key == kStampKey; }

// An override a copy of its base's prototype can take: the entity's own keys, and fields of
// the base's own components set to plain values or lists (read whole, as the merged node would).
bool OverridesOnlyValues(const Json& over, const Json& base) {
  static const std::set<std::string> entityKeys = {"name",     "tag",      "layer", "active",
                                                   "position", "rotation", "scale", "__file"};
  for (auto it = over.begin(); it != over.end(); ++it)
    if (it.key() != "components" && !entityKeys.count(it.key())) return false;
  auto comps = over.find("components");
  if (comps == over.end()) return true;
  auto baseComps = base.find("components");
  if (baseComps == base.end() || !baseComps->is_array()) return false;
  std::set<std::string> types;
  for (const Json& c : *comps) {
    for (auto it = c.begin(); it != c.end(); ++it)
      if (it.key() != "type" && it.key() != "fields" && it.key() != "__file") return false;
    const std::string& type = c["type"].get_ref<const std::string&>();
    if (!types.insert(type).second) return false;
    bool inBase = false;
    for (const Json& bc : *baseComps) inBase = inBase || (bc.is_object() && bc.value("type", "") == type);
    if (!inBase) return false;
    if (auto fields = c.find("fields"); fields != c.end())
      for (const Json& v : *fields)
        if (v.is_object()) return false;
  }
  return true;
}

// Whether reading a tree's fields reaches nothing outside it: no other template or record, no
// entity named from the top of whatever tree it lands in.
bool PlainValue(const Json& v) {
  if (v.is_string()) {
    const std::string& s = v.get_ref<const std::string&>();
    if (!s.empty() && s[0] == '#') return false;
    auto ref = SplitTypedRef(s);
    return !ref || ref->kind == "sprite" || ref->kind == "audio";
  }
  if (v.is_structured())
    for (const Json& e : v)
      if (!PlainValue(e)) return false;
  return true;
}

bool ReadsOnlyItsOwnTree(const Json& node) {
  if (auto comps = node.find("components"); comps != node.end())
    for (const Json& c : *comps)
      if (auto fields = c.find("fields"); fields != c.end() && !PlainValue(*fields)) return false;
  if (auto kids = node.find("children"); kids != node.end())
    for (const Json& k : *kids)
      if (!ReadsOnlyItsOwnTree(k)) return false;
  return true;
}
}  // namespace

std::string TemplateLibrary::FileOf(const std::string& name) const {
  auto it = m_files.find(name);
  return it == m_files.end() ? "" : it->second;
}

Json TemplateLibrary::LoadRaw(const std::string& name, std::string& fileOut) {
  if (!IsSafeAssetName(name)) throw DataError("", "", "", "bad template name '" + name + "'");
  fs::path json = fs::path(m_assetsDir) / "templates" / (name + ".json");
  if (fs::exists(json)) {
    fileOut = json.string();
    Json doc;
    if (!ReadJsonFile(fileOut, doc)) throw DataError(fileOut, "", "", "cannot open the template");
    return doc;
  }
  for (const auto& [ext, conv] : m_converters) {
    fs::path p = fs::path(m_assetsDir) / (name + "." + ext);
    if (fs::exists(p)) {
      fileOut = p.string();
      return conv(fileOut, name);
    }
  }
  throw DataError("", "", "", "no template named '" + name + "' (looked for " + json.string() + ")");
}

const Json& TemplateLibrary::Expanded(const std::string& name) {
  auto it = m_expanded.find(name);
  if (it != m_expanded.end()) return it->second;
  for (const auto& l : m_loading)
    if (l == name) throw DataError(FileOf(name), "", "base", "template '" + name + "' is its own base");
  if (m_loading.size() >= kMaxBaseChain)
    throw DataError(FileOf(m_loading.back()), "", "base",
                    "bases nested more than " + std::to_string(kMaxBaseChain) + " deep");
  m_loading.push_back(name);
  try {
    std::string file;
    Json raw = LoadRaw(name, file);
    m_files[name] = file;
    Json expanded = NamingFile(file, [&] { return ExpandOwnDocument(std::move(raw), file, false, true); });
    m_loading.pop_back();
    return m_expanded[name] = std::move(expanded);
  } catch (...) {
    m_loading.pop_back();
    throw;
  }
}

Json TemplateLibrary::ExpandDocument(const Json& doc, const std::string& file, bool isScene) {
  return ExpandOwnDocument(Json(doc), file, isScene, false);
}

Json TemplateLibrary::ExpandOwnDocument(Json&& doc, const std::string& file, bool isScene, bool stamps) {
  CheckJsonDepth(doc, file);
  if (!doc.is_object()) throw DataError(file, "", "", "expected an object");
  if (!isScene) return ExpandNode(doc, file, 0, "", stamps);
  Json out = Json::object();
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "entities") out[it.key()] = std::move(it.value());
  out["entities"] = Json::array();
  if (doc.contains("entities")) {
    if (!doc["entities"].is_array()) throw DataError(file, "", "entities", "expected a list");
    for (auto& e : doc["entities"]) out["entities"].push_back(ExpandNode(e, file, 1, "", stamps));
  }
  return out;
}

// `node` is used up: its values move into the expansion.
Json TemplateLibrary::ExpandNode(Json& node, const std::string& file, int depth,
                                 const std::string& parentPath, bool stamps) {
  std::string path = node.is_object() ? NameOf(node) : "Entity";
  if (!parentPath.empty()) path = parentPath + "/" + path;
  LoadContext ctx(nullptr, file);
  ctx.SetOwner(nullptr, path);
  CheckNodeShape(node, ctx);
  Json n = Json::object();
  for (auto it = node.begin(); it != node.end(); ++it)
    if (it.key() != "children" && !IsStampMark(it.key(), it.value())) n[it.key()] = std::move(it.value());
  if (n.contains("components") && n["components"].is_array()) {
    for (auto& c : n["components"]) {
      if (!c.is_object()) continue;
      if (!c.contains("__file")) c["__file"] = file;
      if (c.contains("fields")) RelativiseRefs(c["fields"], depth);
    }
  }
  if (!n.contains("__file")) n["__file"] = file;
  if (auto kids = node.find("children"); kids != node.end() && kids->is_array()) {
    Json& out = n["children"] = Json::array();
    for (auto& ch : *kids) out.push_back(ExpandNode(ch, file, depth + 1, path, stamps));
  }
  std::string baseKey = n.contains("base") ? "base" : (n.contains("template") ? "template" : "");
  if (baseKey.empty()) return n;
  ctx.PushField(baseKey);
  // A bare name is accepted for a base, as Tiled properties write it.
  const Json& b = n[baseKey];
  Json typed =
      b.is_string() && !SplitTypedRef(b.get<std::string>()) ? Json("template:" + b.get<std::string>()) : b;
  std::string ref = ReadTypedRef(typed, ctx, "template");
  if (ref.empty()) ctx.Fail("expected \"template:<name>\"");
  Json base;
  try {
    base = Expanded(ref);
  } catch (const DataError& e) {
    FailTypedRef(ctx, "template", ref, e.what());
  }
  n.erase(baseKey);
  const bool stamp = stamps && OverridesOnlyValues(n, base) && CanStamp(ref);
  Json overComponents = stamp ? n.value("components", Json::array()) : Json();
  MergeInto(base, std::move(n));
  if (stamp) {
    const auto index = static_cast<uint32_t>(m_stamps.size());
    m_stamps.push_back(std::make_unique<Stamp>(Stamp{ref, std::move(overComponents)}));
    base[kStampKey] = Json::binary({static_cast<uint8_t>(index), static_cast<uint8_t>(index >> 8),
                                    static_cast<uint8_t>(index >> 16), static_cast<uint8_t>(index >> 24)});
  }
  return base;
}

const TemplateLibrary::Stamp* TemplateLibrary::StampOf(const Json& node) const {
  auto it = node.find(kStampKey);
  if (it == node.end() || !it->is_binary() || it->get_binary().size() != 4) return nullptr;
  const auto& b = it->get_binary();
  const uint32_t index = b[0] | b[1] << 8 | b[2] << 16 | static_cast<uint32_t>(b[3]) << 24;
  if (index >= m_stamps.size() || !m_stamps[index]->valid) return nullptr;
  return m_stamps[index].get();
}

bool TemplateLibrary::CanStamp(const std::string& base) {
  auto known = m_stampable.find(base);
  if (known != m_stampable.end()) return known->second;
  return m_stampable[base] = ReadsOnlyItsOwnTree(Expanded(base));
}

namespace {
struct PrototypeLoadsTemplates {};
}  // namespace

const Entity* TemplateLibrary::Prototype(const std::string& base) {
  auto known = m_prototypeOf.find(base);
  if (known != m_prototypeOf.end()) return known->second;
  if (!m_prototypes) {
    m_prototypes = std::make_unique<World>(m_engine, "prototypes", -1, false);
    m_prototypes->TakeNoIds();
  }
  Entity* root = nullptr;
  const Json& doc = Expanded(base);
  m_buildingPrototype = true;
  try {
    EntityBuilder builder(*m_prototypes, m_engine, FileOf(base));
    builder.BuildWithoutStamps();
    root = builder.BuildNode(doc, nullptr);
    builder.ApplyFields();
  } catch (...) {
    // Bad data is reported where the original tree is built; a field that would load other
    // templates must load them there, in its turn.
    root = nullptr;
  }
  m_buildingPrototype = false;
  return m_prototypeOf[base] = root;
}

// A value an override sets is blamed on the override's file, not the base's: "__origin" maps the
// key (or the field, on a component) to the file that set it last. `baseFile` is the base's own
// "__file" (null when it has none).
void NoteOrigin(Json& node, const std::string& key, const Json& from, const Json* baseFile) {
  auto file = from.find("__file");
  if (file == from.end()) return;
  if (baseFile && *baseFile == *file) {
    if (node.contains("__origin")) node["__origin"].erase(key);
    return;
  }
  node["__origin"][key] = *file;
}

void MergeInto(Json& out, Json&& over) {
  // A merged node is no longer its stamp's base and override alone.
  if (auto mark = out.find(kStampKey); mark != out.end() && mark->is_binary()) out.erase(mark);
  const Json baseFile = out.value("__file", Json());
  const Json* began = out.contains("__file") ? &baseFile : nullptr;
  for (auto it = over.begin(); it != over.end(); ++it) {
    const std::string& k = it.key();
    if (k == "components" || k == "children" || k == "__origin" || IsStampMark(k, it.value())) continue;
    if (k == "__file" && began) continue;  // messages name where the entity began
    // The override's "__file" stays: NoteOrigin reads it for the keys after it.
    if (k == "__file")
      out[k] = it.value();
    else
      out[k] = std::move(it.value());
    if (k != "__file") NoteOrigin(out, k, over, began);
  }
  if (over.contains("components")) {
    if (!out.contains("components")) out["components"] = Json::array();
    std::vector<bool> used(out["components"].size(), false);
    for (auto& oc : over["components"]) {
      bool merged = false;
      for (size_t i = 0; i < out["components"].size(); ++i) {
        Json& bc = out["components"][i];
        if (used[i] || bc.value("type", "") != oc.value("type", "")) continue;
        used[i] = true;
        // The component now belongs to the override's file (its checks blame it); the fields it
        // leaves as they were keep the file that set them.
        if (oc.contains("__file") && bc.value("__file", Json()) != oc["__file"]) {
          if (bc.contains("__file") && bc.contains("fields"))
            for (auto ff = bc["fields"].begin(); ff != bc["fields"].end(); ++ff)
              if (!bc.contains("__origin") || !bc["__origin"].contains(ff.key()))
                bc["__origin"][ff.key()] = bc["__file"];
          bc["__file"] = oc["__file"];
        }
        for (auto f = oc.begin(); f != oc.end(); ++f) {
          if (f.key() == "fields") {
            if (!bc.contains("fields")) bc["fields"] = Json::object();
            for (auto ff = f.value().begin(); ff != f.value().end(); ++ff) {
              bc["fields"][ff.key()] = std::move(ff.value());
              if (bc.contains("__origin")) bc["__origin"].erase(ff.key());
            }
          } else if (f.key() != "type" && f.key() != "__file" && f.key() != "__origin") {
            bc[f.key()] = std::move(f.value());
          }
        }
        merged = true;
        break;
      }
      if (!merged) {
        out["components"].push_back(std::move(oc));
        used.push_back(true);
      }
    }
  }
  if (over.contains("children")) {
    if (!out.contains("children")) out["children"] = Json::array();
    std::vector<bool> used(out["children"].size(), false);
    for (auto& oc : over["children"]) {
      bool merged = false;
      if (oc.contains("name")) {
        for (size_t i = 0; i < out["children"].size(); ++i) {
          if (used[i] || out["children"][i].value("name", "") != oc["name"].get<std::string>()) continue;
          MergeInto(out["children"][i], std::move(oc));
          used[i] = true;
          merged = true;
          break;
        }
      }
      if (!merged) {
        out["children"].push_back(std::move(oc));
        used.push_back(true);
      }
    }
  }
}

Json MergeNodes(const Json& base, const Json& over) {
  Json out = base;
  MergeInto(out, Json(over));
  return out;
}

const Template& TemplateLibrary::Get(const std::string& name) {
  if (m_buildingPrototype) throw PrototypeLoadsTemplates{};
  auto it = m_templates.find(name);
  if (it != m_templates.end()) return *it->second;
  const Json& doc = Expanded(name);
  auto t = std::make_unique<Template>();
  t->m_name = name;
  Template* raw = t.get();
  // Registered before its fields are read, so a template may refer to itself.
  m_templates[name] = std::move(t);
  try {
    EntityBuilder builder(*m_store, m_engine, FileOf(name));
    NamingFile(FileOf(name), [&] {
      raw->m_root = builder.BuildNode(doc, nullptr);
      builder.ApplyFields();
    });
  } catch (...) {
    if (raw->m_root) m_store->DestroyImmediate(*raw->m_root);
    m_templates.erase(name);
    throw;
  }
  return *raw;
}

Template& TemplateLibrary::AddFromJson(const std::string& name, const Json& doc) {
  auto old = m_templates.find(name);
  if (old != m_templates.end()) {
    if (old->second->m_root) m_store->DestroyImmediate(*old->second->m_root);
    m_templates.erase(old);
  }
  std::string file = "<template " + name + ">";
  m_files[name] = file;
  m_checked.erase(name);
  m_passedChecks.clear();
  // Trees already expanded keep the old base in their JSON; they are built from it, not from a
  // prototype of the new one.
  for (auto& stamp : m_stamps)
    if (stamp->base == name) stamp->valid = false;
  m_stampable.erase(name);
  m_prototypeOf.erase(name);
  m_expanded[name] = ExpandDocument(doc, file, false);
  return GetMutable(name);
}

void TemplateLibrary::CheckReferenced(const Template& t) {
  if (!m_checked.insert(t.Name()).second) return;
  const std::string file = FileOf(t.Name());
  std::vector<const Entity*> open{&t.Root()};
  try {
    while (!open.empty()) {
      const Entity* e = open.back();
      open.pop_back();
      for (const auto& c : e->Components())
        if (c->Type().checkTemplate) c->Type().checkTemplate(*c, file);
      for (const Entity* child : e->Children()) open.push_back(child);
    }
  } catch (...) {
    // A template that failed stays unchecked, so every later reference fails the same way.
    m_checked.erase(t.Name());
    throw;
  }
}

std::vector<std::string> TemplateLibrary::ListAll() const {
  std::vector<std::string> out;
  fs::path root = fs::path(m_assetsDir) / "templates";
  if (fs::exists(root))
    for (const auto& e : fs::recursive_directory_iterator(root))
      if (e.is_regular_file() && e.path().extension() == ".json") {
        std::string rel = fs::relative(e.path(), root).replace_extension("").generic_string();
        out.push_back(rel);
      }
  for (const auto& [ext, conv] : m_converters) {
    for (const auto& e : fs::recursive_directory_iterator(m_assetsDir))
      if (e.is_regular_file() && e.path().extension() == "." + ext)
        out.push_back(fs::relative(e.path(), m_assetsDir).replace_extension("").generic_string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

void FieldTraits<TemplateRef>::Read(const Json& j, TemplateRef& v, LoadContext& ctx) {
  if (j.is_null()) {
    v = {};
    return;
  }
  std::string name = ReadTypedRef(j, ctx, "template");
  if (!ctx.GetEngine()) FailTypedRef(ctx, "template", name, "templates cannot be loaded here");
  try {
    TemplateLibrary& library = ctx.GetEngine()->Templates();
    v = &library.Get(name);
    library.CheckReferenced(*v);
  } catch (const DataError& e) {
    FailTypedRef(ctx, "template", name, e.what());
  }
}

Json FieldTraits<TemplateRef>::Write(const TemplateRef& v) {
  return v ? Json("template:" + v->Name()) : Json(nullptr);
}

}  // namespace uc
