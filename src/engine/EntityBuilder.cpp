/*
 * Turns JSON entity nodes into entities in two passes. BuildNode creates an entity with its
 * components and children and queues the components; ApplyFields then reads their field values and
 * runs their checks, when the queued trees already stand. With stamps in use, a node made from a
 * template can instead be copied from the template's prototype, leaving just the override's fields
 * to read. The queue points into the JSON, so the document must stay alive and unchanged until
 * ApplyFields has run.
 */
#include "engine/EntityBuilder.h"

#include "engine/DataError.h"
#include "engine/Engine.h"
#include "engine/Layers.h"
#include "engine/LoadContext.h"
#include "engine/Template.h"
#include "engine/TypeRegistry.h"
#include "engine/World.h"

namespace uc {

EntityBuilder::EntityBuilder(World& world, Engine& engine, std::string file)
    : m_world(world), m_engine(engine), m_file(std::move(file)) {}

namespace {
// A thousand times its drawn size is already more than a screen; beyond it float sizes of
// shapes and sprites stop meaning anything.
constexpr double kMaxScale = 1000;

// A single number fills the three axes, so a scale of 2 is (2, 2, 2).
Vec3 ReadVec3(const Json& j, LoadContext& ctx, Vec3 def) {
  if (j.is_number()) {
    float f = ReadNumber<float>(j, ctx);
    return {f, f, f};
  }
  Vec3 v = def;
  FieldTraits<Vec3>::Read(j, v, ctx);
  // Two numbers leave z at the default, which differs by use: [2, 3] is (2, 3, 0) as a position
  // but (2, 3, 1) as a scale.
  if (j.is_array() && j.size() == 2) v.z = def.z;
  return v;
}
}  // namespace

// Fail is relied on not to return: the lines after a check use the value it has just tested. The
// entity comes back unborn, with its components' fields still unread.
Entity* EntityBuilder::BuildNode(const Json& node, Entity* parent) {
  if (!node.is_object()) {
    // The node has no name or file of its own to report, so the message carries the parent's path
    // and the builder's file.
    LoadContext outer(&m_engine, m_file);
    outer.SetOwner(nullptr, parent ? parent->Path() : "");
    outer.Fail("an entity must be an object");
  }
  // A value of the wrong type quietly gives the fallback here, because no context exists yet to
  // report it; the name is checked again once there is one.
  auto text = [&](const char* key, const std::string& fallback) {
    auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : fallback;
  };
  std::string name = text("name", "Entity");
  std::string path = parent ? parent->Path() + "/" + name : name;
  std::string file = text("__file", m_file);
  LoadContext ctx(&m_engine, file);
  ctx.SetOwner(nullptr, path);
  const auto end = node.end();
  if (auto it = node.find("name"); it != end && !it->is_string()) ctx.Fail("name must be a string");
  static const char* known[] = {"name",       "tag",      "layer", "active", "position", "rotation", "scale",
                                "components", "children", "base",  "__file", "__origin", "template"};
  for (auto it = node.begin(); it != node.end(); ++it) {
    // JSON text has no binary values, so a key of this name typed into a data file is refused as
    // unknown.
    bool ok = it.value().is_binary() && it.key() == "__stamp";  // see TemplateLibrary::Stamp
    for (const char* k : known) ok = ok || it.key() == k;
    if (!ok) ctx.Fail("unknown entity key '" + it.key() + "'");
  }

  // A value an override set is blamed on the override's file (see MergeNodes).
  static const Json noOrigin = Json::object();
  const auto originIt = node.find("__origin");
  const Json& origin = originIt != end && originIt->is_object() ? *originIt : noOrigin;
  // Points later messages at the file that `__origin` names for this key, or at the node's own
  // file if it names none. It stays in force until the next call or SetFile.
  auto blame = [&](const char* key) {
    auto it = origin.find(key);
    ctx.SetFile(it != origin.end() && it->is_string() ? it->get<std::string>() : file);
  };

  // Created after the key checks, so an unknown key fails before an entity exists for this node.
  Entity& e = m_world.CreateEntity(name, parent);
  // While unborn, the entity is passed over by the activation callbacks, so no behaviour starts
  // before its fields are read.
  e.m_born = false;
  if (auto tag = node.find("tag"); tag != end) {
    blame("tag");
    if (!tag->is_string()) ctx.Fail("tag must be a string");
    e.tag = tag->get<std::string>();
  }
  if (auto layer = node.find("layer"); layer != end) {
    blame("layer");
    const Json& l = *layer;
    if (l.is_number()) {
      ctx.PushField("layer");
      // A numeric layer has to lie in 0 to 31; a name is looked up instead, and a negative answer
      // means it is unknown.
      LimitsScope layers(ctx, Range(0, 31));
      e.layer = ReadNumber<int>(l, ctx);
      ctx.PopField();
    } else if (l.is_string() && Layers::NameToLayer(l.get<std::string>()) >= 0)
      e.layer = Layers::NameToLayer(l.get<std::string>());
    else
      ctx.Fail("unknown layer " + l.dump());
  }
  if (auto position = node.find("position"); position != end) {
    blame("position");
    ctx.PushField("position");
    // Written straight to the member, as are rotation and scale, so nothing marks the transform;
    // the world cache is declared stale by hand further down.
    e.m_localPos = ReadVec3(*position, ctx, {});
    ctx.PopField();
  }
  if (auto rotation = node.find("rotation"); rotation != end) {
    blame("rotation");
    ctx.PushField("rotation");
    const Json& r = *rotation;
    // A bare number is a turn about z alone: 90 is read as (0, 0, 90).
    if (r.is_number())
      e.m_localRot = Quat::Euler(0, 0, ReadNumber<float>(r, ctx));
    else {
      Vec3 eu = ReadVec3(r, ctx, {});
      e.m_localRot = Quat::Euler(eu.x, eu.y, eu.z);
    }
    ctx.PopField();
  }
  if (auto scale = node.find("scale"); scale != end) {
    blame("scale");
    ctx.PushField("scale");
    LimitsScope scales(ctx, Range(-kMaxScale, kMaxScale));
    e.m_localScale = ReadVec3(*scale, ctx, {1, 1, 1});
    ctx.PopField();
  }
  e.m_worldDirty = true;
  if (auto active = node.find("active"); active != end) {
    blame("active");
    if (!active->is_boolean()) ctx.Fail("active must be true or false");
    e.m_activeSelf = active->get<bool>();
  }
  // The parent's own flag was settled before its children are built, so one step up is enough. It
  // is set directly, with no callbacks.
  e.m_activeInHierarchy = e.m_activeSelf && (!parent || parent->ActiveInHierarchy());
  // This comes after the entity's own keys because the copy brings only components and children.
  // If CopyPrototype returns false it has changed nothing, and the ordinary reading below carries
  // on with the same entity.
  if (m_useStamps) {
    TemplateLibrary& library = m_engine.Templates();
    if (const TemplateLibrary::Stamp* stamp = library.StampOf(node))
      if (const Entity* prototype = library.Prototype(stamp->base))
        if (CopyPrototype(*prototype, node, e, stamp->overComponents, file)) return &e;
  }

  // The last blamed key may have left an override's file set.
  ctx.SetFile(file);
  if (auto components = node.find("components"); components != end) {
    if (!components->is_array()) ctx.Fail("components must be a list");
    for (const Json& cj : *components) {
      // A component an override added is blamed on the override's file, not the entity's base.
      auto own = cj.is_object() ? cj.find("__file") : cj.end();
      // A `__file` that is not a string falls back to the entity's file here, so that the
      // complaint about it further down has a file to name.
      ctx.SetFile(cj.is_object() && own != cj.end() && own->is_string() ? own->get<std::string>() : file);
      auto typeIt = cj.is_object() ? cj.find("type") : cj.end();
      if (typeIt == cj.end() || !typeIt->is_string()) ctx.Fail("a component needs a \"type\"");
      const std::string& type = typeIt->get_ref<const std::string&>();
      const TypeInfo* info = TypeRegistry::Instance().Find(type);
      if (!info) ctx.Fail("unknown component type '" + type + "'");
      for (auto it = cj.begin(); it != cj.end(); ++it)
        if (it.key() != "type" && it.key() != "fields" && it.key() != "enabled" && it.key() != "__file" &&
            it.key() != "__origin")
          ctx.Fail("component " + type + ": unknown key '" + it.key() + "'");
      auto comp = info->create();
      comp->m_entity = &e;
      if (auto enabled = cj.find("enabled"); enabled != cj.end()) {
        if (!enabled->is_boolean()) ctx.Fail("component " + type + ": enabled must be true or false");
        // Set before Keep hands the component to the world.
        comp->m_enabled = enabled->get<bool>();
      }
      auto fields = cj.find("fields");
      if (fields != cj.end() && !fields->is_object())
        ctx.Fail("component " + type + ": fields must be an object");
      if (own != cj.end() && !own->is_string()) ctx.Fail("component " + type + ": bad __file");
      Component* raw = comp.get();
      e.Keep(std::move(comp));
      auto origin = cj.find("__origin");
      // Fields and origin are kept as pointers into the node, null when absent; a component
      // without fields is queued all the same, because its check must still run.
      m_pending.push_back({raw, fields != cj.end() ? &*fields : nullptr,
                           own != cj.end() ? own->get<std::string>() : file,
                           origin != cj.end() && origin->is_object() ? &*origin : nullptr});
    }
  }
  if (auto children = node.find("children"); children != end) {
    if (!children->is_array()) ctx.Fail("children must be a list");
    // Children follow their parent's components, so the queue runs parents first, depth first.
    for (const Json& ch : *children) BuildNode(ch, &e);
  }
  return &e;
}

namespace {
const Json* Member(const Json& node, const char* key) {
  auto it = node.find(key);
  return it == node.end() ? nullptr : &*it;
}

// A missing list, an empty one and a value that is not a list count alike as 0.
size_t CountOf(const Json* list) { return list && list->is_array() ? list->size() : 0; }

// Pairs components and children by position, so both trees must have the same shape and order. The
// map must already hold the whole copied tree: each entity's copy is looked up in it, and the
// field copiers receive it.
void CopyFieldsOf(const Entity& from, const CloneMap& map) {
  Entity* to = map.Find(&from);
  for (size_t i = 0; i < from.Components().size(); ++i)
    for (const auto& f : from.Components()[i]->Type().fields)
      f.copy(*from.Components()[i], *to->Components()[i], map);
  for (const Entity* child : from.Children()) CopyFieldsOf(*child, map);
}

// The file a component's checks blame: its own, else its entity's.
std::string FileOfComponent(const Json& cj, const std::string& entityFile) {
  const Json* own = Member(cj, "__file");
  return own && own->is_string() ? own->get<std::string>() : entityFile;
}

const Json* OriginOf(const Json& cj) {
  const Json* origin = Member(cj, "__origin");
  return origin && origin->is_object() ? origin : nullptr;
}
}  // namespace

// The node is its base's tree with the override's entity keys (read above) and plain field
// values: the tree is copied from the base's prototype, whose reading reached nothing outside
// it, and only the override's fields are read. Every component is still checked in its turn.
bool EntityBuilder::CopyPrototype(const Entity& prototype, const Json& node, Entity& e,
                                  const Json& overComponents, const std::string& file) {
  const Json* comps = Member(node, "components");
  const Json* kids = Member(node, "children");
  // The shape is compared before anything is created, so a refusal leaves `e` untouched. A node
  // with 3 components against a prototype with 2 is read in the ordinary way.
  if (CountOf(comps) != prototype.m_components.size() || CountOf(kids) != prototype.m_children.size())
    return false;
  // Types must also agree position by position, since the copying and queueing below pair
  // components by index.
  for (size_t i = 0; i < CountOf(comps); ++i)
    if ((*comps)[i].value("type", "") != prototype.m_components[i]->TypeName()) return false;
  CloneMap map;
  // The root is mapped by hand because `e` already exists; for the same reason its components are
  // created here and not by CloneTree.
  map.Add(&prototype, &e);
  for (const auto& c : prototype.m_components) {
    auto copy = c->Type().create();
    copy->m_entity = &e;
    copy->m_enabled = c->m_enabled;
    e.Keep(std::move(copy));
  }
  for (const Entity* child : prototype.m_children) m_world.CloneTree(*child, &e, map);
  // Waits until the whole tree is cloned, so that the map is complete when fields are copied.
  CopyFieldsOf(prototype, map);
  for (size_t i = 0; i < CountOf(comps); ++i) {
    const Json& cj = (*comps)[i];
    const Json* fields = nullptr;
    // The first override entry of the same type supplies the fields. With no match the pointer
    // stays null: the copied values stand and the component is just checked.
    for (const Json& oc : overComponents)
      if (oc.value("type", "") == cj.value("type", "")) {
        fields = Member(oc, "fields");
        break;
      }
    m_pending.push_back({e.m_components[i].get(), fields, FileOfComponent(cj, file), OriginOf(cj)});
  }
  // Descendants carry no override fields, so they are queued for their checks alone.
  for (size_t k = 0; k < CountOf(kids); ++k) QueueChecks((*kids)[k], *e.m_children[k]);
  return true;
}

// The null fields pointer makes ApplyFields skip reading and go straight to CheckData. Node and
// entity are walked in step by index, which relies on the copy having the node's shape.
void EntityBuilder::QueueChecks(const Json& node, Entity& e) {
  const Json* own = Member(node, "__file");
  const std::string file = own && own->is_string() ? own->get<std::string>() : m_file;
  const Json* comps = Member(node, "components");
  for (size_t i = 0; i < CountOf(comps); ++i)
    m_pending.push_back(
        {e.m_components[i].get(), nullptr, FileOfComponent((*comps)[i], file), OriginOf((*comps)[i])});
  const Json* kids = Member(node, "children");
  for (size_t k = 0; k < CountOf(kids); ++k) QueueChecks((*kids)[k], *e.m_children[k]);
}

// Works through the queue in order, reading a component's fields and then checking it. CheckData
// can therefore count on its own component's fields, while components later in the queue may still
// have theirs to read. A field the JSON does not mention keeps the value it was created or copied
// with.
void EntityBuilder::ApplyFields(std::vector<Entity*>* sceneRoots) {
  for (auto& p : m_pending) {
    Component& c = *p.component;
    LoadContext ctx(&m_engine, p.file);
    ctx.sceneRoots = sceneRoots;
    ctx.SetOwner(&c.GetEntity(), c.GetEntity().Path());
    static const Json none = Json::object();
    const Json& fields = p.fields ? *p.fields : none;
    const Json& origin = p.origin ? *p.origin : none;
    if (!fields.is_object()) ctx.Fail(c.TypeName() + ": fields must be an object");
    for (auto it = fields.begin(); it != fields.end(); ++it) {
      const FieldInfo* f = c.Type().FindField(it.key());
      auto blamed = origin.find(it.key());
      // Blame is settled per field: if an override set one field of a base's component, an error
      // there names the override's file and the other fields name the component's.
      const std::string& file =
          blamed != origin.end() && blamed->is_string() ? blamed->get_ref<const std::string&>() : p.file;
      if (ctx.File() != file) ctx.SetFile(file);
      // Two names make the path "Type.field" without building the text for every field.
      ctx.PushField(c.TypeName());
      ctx.PushField(it.key());
      // Tested after both names are pushed, so the message carries the full "Type.field" path.
      if (!f) ctx.Fail("no such field");
      f->read(c, it.value(), ctx);
      ctx.PopField();
      ctx.PopField();
    }
    // The last field may have left an override's file set, while the check concerns the component
    // as a whole.
    if (ctx.File() != p.file) ctx.SetFile(p.file);
    ctx.PushField(c.TypeName());
    c.CheckData(ctx);
    ctx.PopField();
  }
  // Drops the pointers into the JSON; from here the document may go, and the builder can queue new
  // nodes.
  m_pending.clear();
}

}  // namespace uc
