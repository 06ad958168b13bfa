/*
 * Turns a Tiled map saved as JSON into an entity tree in the template JSON form: a root, a child
 * for each layer other than image layers, and below them the entities of tiles and objects. The
 * map's size and scale are read first, because positions are computed from them, then the
 * tilesets, because a cell or object holds just a number that has to be looked up there, and the
 * layers last. Custom properties become the template base, entity keys and component fields.
 * Pixels with y growing down become units measured from the map's centre with y growing up. Bad
 * data ends the conversion with a DataError that names the file and the place in the map.
 */
#include "engine/TiledMap.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/DataError.h"
#include "engine/DataReader.h"
#include "engine/JsonFile.h"

namespace fs = std::filesystem;

namespace uc {

namespace {

constexpr uint32_t kFlipH = 0x80000000u, kFlipV = 0x40000000u, kFlipD = 0x20000000u, kHexRot = 0x10000000u;
// Clears the four flag bits and leaves the tile number: 0x80000005 is tile 5 flipped horizontally.
constexpr uint32_t kGidMask = ~(kFlipH | kFlipV | kFlipD | kHexRot);
// A room is one cell of the stage: these bounds leave ample room for any of them while keeping
// every product of sizes and every tile count far inside an int.
constexpr int kMaxTiles = 1024;
// With kMaxTiles this caps a map's side at 1024 * 4096 = 4194304 pixels, so the int products in
// Run cannot overflow.
constexpr int kMaxTilePixels = 4096;
// Bounds the recursion of AddLayer. Top-level layers have depth 0, so sixteen groups may nest and
// a seventeenth fails.
constexpr int kMaxGroupDepth = 16;

struct TileInfo {
  Json properties = Json::array();
  std::string file;  // the tileset file it was read from
};

// The tiles are keyed by their id within the set, which is the map-wide number minus firstGid.
// Only tiles listed in the set's "tiles" have an entry, so a tile can belong to a set and still
// not be found here.
struct Tileset {
  uint32_t firstGid = 1;
  std::string name;
  std::string file;
  std::map<uint32_t, TileInfo> tiles;
};

class Converter {
 public:
  Converter(std::string path, std::string name) : m_path(std::move(path)), m_name(std::move(name)) {}

  // The order matters: Units needs the half sizes and m_ppu, and Lookup needs every tileset,
  // before the first layer is added.
  Json Run() {
    Json map = ReadJson(m_path, "the map");
    LoadContext ctx = Where("");
    RequireObject(map, ctx, "a Tiled map");
    if (ReadOr(map, "orientation", std::string("orthogonal"), ctx) != "orthogonal")
      Fail("", "only orthogonal maps can be rooms");
    if (ReadOr(map, "infinite", false, ctx))
      Fail("", "infinite maps cannot be rooms: untick Map Properties > Infinite");
    m_tileW = Read<int>(map, "tilewidth", ctx, Range(1, kMaxTilePixels));
    m_tileH = Read<int>(map, "tileheight", ctx, Range(1, kMaxTilePixels));
    int w = Read<int>(map, "width", ctx, Range(1, kMaxTiles)),
        h = Read<int>(map, "height", ctx, Range(1, kMaxTiles));
    m_width = w;
    // Dividing by 2.0 keeps the half pixel of an odd size: 15 tiles of 17 pixels give 127.5.
    m_halfW = w * m_tileW / 2.0;
    m_halfH = h * m_tileH / 2.0;
    const Json& props = ReadList(map, "properties", ctx);
    for (const Json& p : props) {
      LoadContext pctx = Where("");
      // The scale is picked out ahead of the other properties, since every position is divided by
      // it. ApplyProperties meets the same property again later and passes over it.
      if (p.is_object() && ReadOr(p, "name", std::string(), pctx) == "pixelsPerUnit") {
        pctx.PushField("property pixelsPerUnit");
        // Below one pixel a unit a room's cells outgrow any stage; above 4096 they vanish.
        m_ppu = ReadOr(p, "value", 16.0, pctx, Range(1, 4096));
      }
    }
    for (const Json& ts : ReadList(map, "tilesets", ctx)) ReadTileset(ts);

    // Keeps what follows the last slash: "rooms/cave" gives "cave". Without a slash, npos + 1
    // wraps to 0 and the whole name is kept.
    Json root = {{"name", m_name.substr(m_name.find_last_of('/') + 1)}};
    // The empty place marks the map itself, the one node on which pixelsPerUnit is accepted.
    ApplyProperties(props, root, "");
    root["children"] = Json::array();
    for (const Json& layer : ReadList(map, "layers", ctx)) AddLayer(layer, root["children"], "", 0, 0, 0);
    return root;
  }

 private:
  [[noreturn]] void Fail(const std::string& where, const std::string& message) const {
    throw DataError(m_path, where, "", message);
  }

  // Where a value is read from, for the messages of the checked reads.
  LoadContext Where(const std::string& where, const std::string& file = "") const {
    // Every call makes a new context, so a field pushed on one does not show up in the messages of
    // another and needs no pop.
    LoadContext ctx(nullptr, file.empty() ? m_path : file);
    ctx.SetOwner(nullptr, where);
    return ctx;
  }

  Json ReadJson(const std::string& file, const char* what) const {
    Json doc;
    try {
      if (!ReadJsonFile(file, doc)) throw DataError(file, "", "", std::string("cannot open ") + what);
    } catch (const DataError& e) {
      // Only an error about the file as a whole gets the hint about saving as JSON; one that
      // already names an entity or field goes on unchanged.
      if (e.file != file || e.entityPath != "" || e.field != "") throw;
      // The file name and the two characters after it are cut from the text, because the new error
      // is given the file again.
      throw DataError(file, "", "",
                      std::string(e.what()).substr(file.size() + 2) + " (save it from Tiled as JSON)");
    }
    return doc;
  }

  void ReadTileset(const Json& ref) {
    Tileset set;
    LoadContext ctx = Where("tilesets");
    RequireObject(ref, ctx, "a tileset");
    // The first number comes from the map's own entry even when the set is in another file, as it
    // depends on which sets this map uses.
    set.firstGid = ReadOr(ref, "firstgid", 1u, ctx, Range(1, kGidMask));
    // An embedded tileset is its own body; one with a "source" has the body replaced by that
    // file's content below.
    Json body = ref;
    std::string file = m_path;
    if (ref.contains("source")) {
      std::string source = Read<std::string>(ref, "source", ctx);
      if (source.empty() || source[0] == '/')
        Fail("tilesets", "tileset source '" + source + "' must be a file next to the map");
      // The source is resolved against the map's folder, not the working directory.
      fs::path src = fs::path(m_path).parent_path() / source;
      if (src.extension() == ".tsx")
        Fail("", "tileset " + src.string() + " is in XML; save it as JSON (.tsj)");
      file = src.string();
      body = ReadJson(file, "the tileset");
    }
    LoadContext bctx = Where("", file);
    RequireObject(body, bctx, "a tileset");
    set.name = ReadOr(body, "name", std::string(), bctx);
    // Equals m_path for an embedded set. Later messages compare the two to decide whether to name
    // the tileset's file as well.
    set.file = file;
    for (const Json& t : ReadList(body, "tiles", bctx)) {
      LoadContext tctx = Where("tiles", file);
      RequireObject(t, tctx, "a tile");
      TileInfo info;
      info.properties = ReadList(t, "properties", tctx);
      info.file = file;
      // If an id is listed twice, the later entry replaces the earlier one.
      set.tiles[ReadOr(t, "id", 0u, tctx, Range(0, kGidMask))] = std::move(info);
    }
    m_tilesets.push_back(std::move(set));
  }

  // The tileset entry of a gid (flip bits cleared), or nullptr.
  const TileInfo* Lookup(uint32_t gid, const Tileset** setOut) const {
    // The owner is the set with the largest firstGid not above the gid, whatever order the sets
    // are listed in. With sets starting at 1 and 101, gid 105 belongs to the second as its tile 4.
    const Tileset* best = nullptr;
    for (const Tileset& s : m_tilesets)
      if (s.firstGid <= gid && (!best || s.firstGid > best->firstGid)) best = &s;
    // Set even when the tile has no entry, so that the caller can still name the tileset in its
    // message.
    if (setOut) *setOut = best;
    if (!best) return nullptr;
    auto it = best->tiles.find(gid - best->firstGid);
    return it == best->tiles.end() ? nullptr : &it->second;
  }

  // Moves the origin to the map's centre and turns y upwards. On a map of 160 by 160 pixels at 16
  // pixels a unit, (88, 72) becomes (0.5, 0.5).
  Json Units(double px, double py) const {
    return Json::array({(px - m_halfW) / m_ppu, (m_halfH - py) / m_ppu});
  }

  // Finds the component of this type or adds one with empty fields, so several "Component.field"
  // properties gather in one component. The reference points into the array: use it before the
  // next call, which may add an element and move the others.
  static Json& ComponentFor(Json& node, const std::string& type) {
    if (!node.contains("components")) node["components"] = Json::array();
    for (Json& c : node["components"])
      if (c["type"] == type) return c;
    node["components"].push_back({{"type", type}, {"fields", Json::object()}});
    return node["components"].back();
  }

  Json Value(const Json& p, const std::string& where) const {
    LoadContext ctx = Where(where);
    std::string type = ReadOr(p, "type", std::string("string"), ctx);
    // A property without a value reads as null; indexing a const object with an absent key is not
    // allowed, hence the test.
    static const Json none;
    const Json& v = p.contains("value") ? p["value"] : none;
    if (type == "string" && v.is_string()) {
      const std::string& s = v.get_ref<const std::string&>();
      size_t first = s.find_first_not_of(" \t\r\n");
      // Tiled has no list property, so text whose first visible character is a bracket or brace is
      // parsed as JSON. Other text is returned as it is, outer spaces included.
      if (first != std::string::npos && (s[first] == '[' || s[first] == '{')) {
        try {
          return ParseJson(s, m_path);
        } catch (const DataError& e) {
          Fail(where,
               "property '" + ReadOr(p, "name", std::string(), ctx) +
                   "' starts like JSON but is not: " + std::string(e.what()).substr(m_path.size() + 2));
        }
      }
      return v;
    }
    if (type == "color" && v.is_string()) {
      // "#AARRGGBB" or "#RRGGBB"
      std::string s = v.get<std::string>();
      if (!s.empty() && s[0] == '#') s = s.substr(1);
      if (s.size() == 6) s = "ff" + s;
      // A length other than six or eight digits, such as an unset colour's empty text, gives
      // opaque white and not an error.
      if (s.size() != 8) return Json::array({1, 1, 1, 1});
      // Checked before std::stoi, which would read "0g" as 0 and throw an exception of another
      // type on "g0".
      if (s.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        Fail(where, "property '" + ReadOr(p, "name", std::string(), ctx) + "': colour \"" +
                        v.get<std::string>() + "\" is not #AARRGGBB");
      auto ch = [&](int i) {
        return std::stoi(s.substr(static_cast<size_t>(i) * 2, 2), nullptr, 16) / 255.0;
      };
      // Alpha comes first in the text and last in the list: "#ff8000" is padded to "ffff8000" and
      // gives about [1, 0.5, 0, 1].
      return Json::array({ch(1), ch(2), ch(3), ch(0)});
    }
    if (type == "object")
      Fail(where, "property '" + ReadOr(p, "name", std::string(), ctx) +
                      "': object references are not read; name the entity as \"#Layer/Name\" in a string");
    return v;
  }

  // Properties are applied in order and a later one overwrites the same key or field. Callers rely
  // on this when they apply a tile's properties first and the object's own after them.
  void ApplyProperties(const Json& props, Json& node, const std::string& where) const {
    if (!props.is_array()) Fail(where, "properties must be a list");
    for (const Json& p : props) {
      LoadContext ctx = Where(where);
      RequireObject(p, ctx, "a property");
      std::string name = ReadOr(p, "name", std::string(), ctx);
      std::string type = ReadOr(p, "type", std::string("string"), ctx);
      if (type == "class") {
        // A class property that sets nothing (no value, or an empty one) adds nothing.
        auto value = p.find("value");
        if (value == p.end() || !value->is_object()) continue;
        // A class property is a whole component: its type is the class name, or the property's
        // name if there is none, and its members become fields.
        Json& comp = ComponentFor(node, ReadOr(p, "propertytype", name, ctx));
        for (auto it = value->begin(); it != value->end(); ++it) comp["fields"][it.key()] = it.value();
        continue;
      }
      Json value = Value(p, where);
      if (name == "template") {
        if (!value.is_string() || value.get<std::string>().empty())
          Fail(where, "property 'template' must name a template");
        std::string t = value.get<std::string>();
        // The prefix is added only where it is absent: "enemies/bat" and "template:enemies/bat"
        // both give the latter.
        node["base"] = t.rfind("template:", 0) == 0 ? t : "template:" + t;
      } else if (name == "name" || name == "tag" || name == "layer") {
        if (!value.is_string() && !(name == "layer" && value.is_number()))
          Fail(where, "property '" + name + "' must be a string");
        node[name] = value;
      } else if (name == "active") {
        node["active"] =
            value.is_boolean() ? value.get<bool>() : value.is_number() && value.get<double>() != 0;
      } else if (name == "pixelsPerUnit" && where.empty()) {
        // read with the map's size
      } else if (size_t dot = name.find('.'); dot != std::string::npos && dot > 0 && dot + 1 < name.size()) {
        // Splits at the first dot, so "Door.target.x" sets the field "target.x" of Door. A name
        // with nothing before or after that dot falls through to the error.
        ComponentFor(node, name.substr(0, dot))["fields"][name.substr(dot + 1)] = value;
      } else {
        Fail(where,
             "property '" + name + "': expected template, name, tag, layer, active or Component.field");
      }
    }
  }

  // A tile's properties come from its tileset: a mistake there names the tileset's file too.
  void ApplyTileProperties(const TileInfo& info, Json& node, const std::string& where) const {
    try {
      ApplyProperties(info.properties, node, where);
    } catch (const DataError& e) {
      // With an embedded tileset the error already names the right file.
      if (info.file == m_path) throw;
      throw DataError(e.file, e.entityPath, e.field,
                      e.message + " (a property of a tile of " + info.file + ")");
    }
  }

  // A tile's properties applied to an empty entity: the same for every cell that shows the tile.
  template <class Where>
  Json TileNode(const TileInfo& info, const Where& where) {
    // Keyed by the entry's address, which holds because no tileset is added once the layers are
    // being read. The caller gets a copy and may set its name and position freely. `where` is a
    // callable so that the text of a place is built only when the properties are really applied.
    auto known = m_tileNodes.find(&info);
    if (known != m_tileNodes.end()) return known->second;
    Json node = Json::object();
    ApplyTileProperties(info, node, where());
    return m_tileNodes[&info] = node;
  }

  // The last part of the base's name: "template:enemies/bat" and "template:bat" both give "bat".
  static std::string Leaf(const Json& node, const std::string& fallback) {
    if (!node.contains("base") || !node["base"].is_string()) return fallback;
    std::string b = node["base"].get<std::string>();
    return b.substr(b.find_last_of("/:") + 1);
  }

  // Adds one layer as an entity that holds its contents as children, calling itself for groups. A
  // node's position is only its own offset; a group's offset reaches the layers inside through the
  // parent entity.
  void AddLayer(const Json& layer, Json& siblings, const std::string& parentPath, double parentDx,
                double parentDy, int depth) {
    LoadContext ctx = Where(parentPath.empty() ? "layers" : parentPath);
    RequireObject(layer, ctx, "a layer");
    std::string type = ReadOr(layer, "type", std::string(), ctx);
    std::string name = ReadOr(layer, "name", std::string("Layer"), ctx);
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    // Left out before its offsets and properties are read, so nothing in them can fail the map.
    if (type == "imagelayer") return;
    ctx.SetOwner(nullptr, path);
    double dx = ReadOr(layer, "offsetx", 0.0, ctx), dy = ReadOr(layer, "offsety", 0.0, ctx);
    Json node = {{"name", name}, {"position", Json::array({dx / m_ppu, -dy / m_ppu})}};
    ApplyProperties(ReadList(layer, "properties", ctx), node, path);
    // Made after the properties are applied and before the contents, which are added straight into
    // this list.
    node["children"] = Json::array();
    if (type == "group") {
      if (depth >= kMaxGroupDepth) Fail(path, "groups nested too deep");
      for (const Json& l : ReadList(layer, "layers", ctx))
        AddLayer(l, node["children"], path, dx, dy, depth + 1);
    } else if (type == "tilelayer") {
      AddTiles(layer, node["children"], path);
    } else if (type == "objectgroup") {
      for (const Json& o : ReadList(layer, "objects", ctx)) node["children"].push_back(ObjectNode(o, path));
    } else {
      Fail(path, "unknown layer type '" + type + "'");
    }
    siblings.push_back(std::move(node));
  }

  // Returns the raw numbers row by row with the flag bits still set. A layer without data gives an
  // empty list.
  std::vector<uint32_t> LayerData(const Json& layer, const std::string& path) const {
    std::vector<uint32_t> out;
    if (layer.contains("chunks")) Fail(path, "infinite maps cannot be rooms");
    LoadContext ctx = Where(path);
    static const Json none = Json::array();
    const Json& data = layer.contains("data") ? layer["data"] : none;
    if (data.is_array()) {
      ctx.PushField("data");
      // The range is that of a full 32-bit number, because the flags occupy the top bits.
      LimitsScope gids(ctx, Range(0, 4294967295.0));
      for (const Json& g : data) out.push_back(ReadNumber<uint32_t>(g, ctx));
      return out;
    }
    if (!data.is_string() || ReadOr(layer, "encoding", std::string(), ctx) != "base64")
      Fail(path, "unreadable tile data");
    if (!ReadOr(layer, "compression", std::string(), ctx).empty())
      Fail(path,
           "compressed tile data; set Map Properties > Tile Layer Format to CSV (or uncompressed Base64)");
    std::string bytes = Base64(data.get<std::string>(), path);
    for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
      // Goes through unsigned char because a plain char may be signed, and a byte such as 0x80
      // would then fill the higher bits with ones.
      auto b = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + k])); };
      // The lowest byte comes first: 05 00 00 80 gives 0x80000005. Fewer than four bytes left at
      // the end are ignored.
      out.push_back(b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24);
    }
    return out;
  }

  // Collects six bits a character and gives out a byte whenever eight are there. "BQ" is 1 and 16,
  // so acc is 80 with 12 bits; 80 >> 4 gives the byte 5, and the four bits left over are dropped
  // at the end.
  std::string Base64(const std::string& in, const std::string& path) const {
    std::string out;
    uint32_t acc = 0;
    int bits = 0;
    for (char c : in) {
      int v;
      if (c >= 'A' && c <= 'Z')
        v = c - 'A';
      else if (c >= 'a' && c <= 'z')
        v = c - 'a' + 26;
      else if (c >= '0' && c <= '9')
        v = c - '0' + 52;
      else if (c == '+')
        v = 62;
      else if (c == '/')
        v = 63;
      else if (c == '=' || c == '\n' || c == '\r' || c == ' ')
        continue;
      else
        Fail(path, "bad Base64 tile data");
      // Bits already given out are shifted off the top; being unsigned, acc may overflow without
      // harm.
      acc = acc << 6 | static_cast<uint32_t>(v);
      bits += 6;
      if (bits >= 8) {
        bits -= 8;
        out.push_back(static_cast<char>((acc >> bits) & 0xff));
      }
    }
    return out;
  }

  void AddTiles(const Json& layer, Json& out, const std::string& path) {
    LoadContext ctx = Where(path);
    int w = ReadOr(layer, "width", 0, ctx, Range(0, kMaxTiles));
    std::vector<uint32_t> data = LayerData(layer, path);
    // Must come before the loop, which divides by the width; an absent width reads as 0.
    if (w <= 0) Fail(path, "a tile layer needs a width");
    if (data.size() > static_cast<size_t>(kMaxTiles) * kMaxTiles)
      Fail(path, "more tiles than a room can hold");
    for (size_t i = 0; i < data.size(); ++i) {
      uint32_t raw = data[i], gid = raw & kGidMask;
      // Zero is an empty cell.
      if (gid == 0) continue;
      // Cells run row by row: with a width of 10, index 23 is column 3, row 2.
      int col = static_cast<int>(i % static_cast<size_t>(w)),
          row = static_cast<int>(i / static_cast<size_t>(w));
      // Builds the text only when it is asked for, which saves making a string for every cell.
      auto where = [&] { return path + " cell (" + std::to_string(col) + ", " + std::to_string(row) + ")"; };
      const Tileset* set = nullptr;
      const TileInfo* info = Lookup(gid, &set);
      Json node = info ? TileNode(*info, where) : Json::object();
      // Also reached when the tile has no entry at all, as the node is then empty. The number in
      // the message is the id within the tileset when a set was found.
      if (!node.contains("base"))
        Fail(where(), "tile " + std::to_string(set ? gid - set->firstGid : gid) + " of tileset '" +
                          (set ? set->name : "?") + "'" +
                          (set && set->file != m_path ? " (" + set->file + ")" : "") +
                          " has no 'template' property, so the game does not know what to place there");
      if (node.contains("name") && !node["name"].is_string())
        Fail(where(), "property 'name' must be a string");
      // The cell is part of the name, as in "bat_3_2", so no two tiles of a layer share one.
      // Children are merged by name when a template serves as a base, so equal names could be
      // mixed up.
      node["name"] =
          node.value("name", Leaf(node, "tile")) + "_" + std::to_string(col) + "_" + std::to_string(row);
      // The half moves the position from the cell's top-left corner to its centre.
      node["position"] = Units((col + 0.5) * m_tileW, (row + 0.5) * m_tileH);
      if (raw & (kFlipH | kFlipV)) {
        // The flip is a field override on the tile's own node; merging by component type later
        // joins it to the base's SpriteRenderer.
        Json& sr = ComponentFor(node, "SpriteRenderer");
        if (raw & kFlipH) sr["fields"]["flipX"] = true;
        if (raw & kFlipV) sr["fields"]["flipY"] = true;
      }
      out.push_back(std::move(node));
    }
  }

  // Makes one entity from an object. Its position is the object's centre, while Tiled stores a
  // corner, so the centre is worked out from size and rotation first.
  Json ObjectNode(const Json& o, const std::string& layerPath) const {
    LoadContext ctx = Where(layerPath);
    RequireObject(o, ctx, "an object");
    int id = ReadOr(o, "id", 0, ctx, kNotNegative);
    std::string label = ReadOr(o, "name", std::string(), ctx);
    std::string where = layerPath + "/" + (label.empty() ? "object " + std::to_string(id) : label);
    ctx.SetOwner(nullptr, where);
    if (o.contains("template"))
      Fail(where, "Tiled object templates (.tx) are not read; give the object a 'template' property");
    Json node = Json::object();
    double x = ReadOr(o, "x", 0.0, ctx), y = ReadOr(o, "y", 0.0, ctx), w = ReadOr(o, "width", 0.0, ctx),
           h = ReadOr(o, "height", 0.0, ctx);
    double rot = ReadOr(o, "rotation", 0.0, ctx);
    // The point the object turns about: its top-left corner, or for a tile object its bottom-left.
    double cx = w / 2, cy = h / 2;
    if (o.contains("gid")) {
      uint32_t gid = Read<uint32_t>(o, "gid", ctx, Range(0, 4294967295.0)) & kGidMask;
      // The tile's properties go on first, so the object's own, applied further down, win.
      if (const TileInfo* info = Lookup(gid, nullptr)) ApplyTileProperties(*info, node, where);
      // The corner is at the bottom here and y grows down, so the centre lies above it.
      cy = -h / 2;
    }
    // A point has no extent, so its position is taken as it is.
    if (ReadOr(o, "point", false, ctx)) cx = cy = 0;
    double rad = rot * 3.14159265358979323846 / 180.0;  // clockwise on screen, where y grows down
    // Turns the offset from corner to centre by the rotation. An object of 32 by 16 at (100, 50)
    // turned by 90 degrees has the offset (16, 8), which becomes (-8, 16), so the centre is (92,
    // 66).
    double px = x + cx * std::cos(rad) - cy * std::sin(rad);
    double py = y + cx * std::sin(rad) + cy * std::cos(rad);
    ApplyProperties(ReadList(o, "properties", ctx), node, where);
    // A 'name' property comes first, then the object's label, then the template's last part with
    // the id, as in "bat_12".
    if (!node.contains("name"))
      node["name"] = label.empty() ? Leaf(node, "object") + "_" + std::to_string(id) : label;
    node["position"] = Units(px, py);
    // Negated because the y axis is turned over, which reverses the sense of rotation.
    if (rot != 0) node["rotation"] = -rot;
    return node;
  }

  std::string m_path, m_name;
  int m_tileW = 0, m_tileH = 0, m_width = 0;
  // Half the map's size in pixels, not units.
  double m_halfW = 0, m_halfH = 0;
  double m_ppu = 16;
  std::vector<Tileset> m_tilesets;
  // Points into m_tilesets, which must not change once this has entries.
  std::map<const TileInfo*, Json> m_tileNodes;
};

}  // namespace

// Each call has its own Converter, so no tileset or stored tile node carries over from one map to
// the next.
Json ConvertTiledMap(const std::string& path, const std::string& templateName) {
  return Converter(path, templateName).Run();
}

}  // namespace uc
