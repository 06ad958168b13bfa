#include "engine/TiledMap.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/DataError.h"

namespace fs = std::filesystem;

namespace uc {

namespace {

constexpr uint32_t kFlipH = 0x80000000u, kFlipV = 0x40000000u, kFlipD = 0x20000000u, kHexRot = 0x10000000u;
constexpr uint32_t kGidMask = ~(kFlipH | kFlipV | kFlipD | kHexRot);

struct TileInfo {
  Json properties = Json::array();
};

struct Tileset {
  uint32_t firstGid = 1;
  std::string name;
  std::map<uint32_t, TileInfo> tiles;
};

class Converter {
 public:
  Converter(std::string path, std::string name) : m_path(std::move(path)), m_name(std::move(name)) {}

  Json Run() {
    Json map = ReadJson(m_path, "the map");
    if (map.value("orientation", std::string("orthogonal")) != "orthogonal")
      Fail("", "only orthogonal maps can be rooms");
    if (map.value("infinite", false))
      Fail("", "infinite maps cannot be rooms: untick Map Properties > Infinite");
    m_tileW = map.value("tilewidth", 0);
    m_tileH = map.value("tileheight", 0);
    int w = map.value("width", 0), h = map.value("height", 0);
    if (m_tileW <= 0 || m_tileH <= 0 || w <= 0 || h <= 0)
      Fail("", "the map needs a positive size and tile size");
    m_halfW = w * m_tileW / 2.0;
    m_halfH = h * m_tileH / 2.0;
    if (map.contains("properties")) {
      for (const Json& p : map["properties"])
        if (p.value("name", "") == "pixelsPerUnit") m_ppu = p.value("value", 16.0);
    }
    if (!(m_ppu > 0)) Fail("", "the map property pixelsPerUnit must be positive");
    if (map.contains("tilesets"))
      for (const Json& ts : map["tilesets"]) ReadTileset(ts);

    Json root = {{"name", m_name.substr(m_name.find_last_of('/') + 1)}};
    ApplyProperties(map.value("properties", Json::array()), root, "");
    root["children"] = Json::array();
    for (const Json& layer : map.value("layers", Json::array())) AddLayer(layer, root["children"], "", 0, 0);
    return root;
  }

 private:
  [[noreturn]] void Fail(const std::string& where, const std::string& message) const {
    throw DataError(m_path, where, "", message);
  }

  Json ReadJson(const std::string& file, const char* what) const {
    std::ifstream f(file);
    if (!f) throw DataError(file, "", "", std::string("cannot open ") + what);
    try {
      return Json::parse(f);
    } catch (const std::exception& e) {
      throw DataError(file, "", "", std::string("not valid JSON (save it from Tiled as JSON): ") + e.what());
    }
  }

  void ReadTileset(const Json& ref) {
    Tileset set;
    set.firstGid = ref.value("firstgid", 1u);
    Json body = ref;
    if (ref.contains("source")) {
      fs::path src = fs::path(m_path).parent_path() / ref["source"].get<std::string>();
      if (src.extension() == ".tsx")
        Fail("", "tileset " + src.string() + " is in XML; save it as JSON (.tsj)");
      body = ReadJson(src.string(), "the tileset");
    }
    set.name = body.value("name", "");
    for (const Json& t : body.value("tiles", Json::array())) {
      TileInfo info;
      info.properties = t.value("properties", Json::array());
      set.tiles[t.value("id", 0u)] = std::move(info);
    }
    m_tilesets.push_back(std::move(set));
  }

  // The tileset entry of a gid (flip bits cleared), or nullptr.
  const TileInfo* Lookup(uint32_t gid, const Tileset** setOut) const {
    const Tileset* best = nullptr;
    for (const Tileset& s : m_tilesets)
      if (s.firstGid <= gid && (!best || s.firstGid > best->firstGid)) best = &s;
    if (setOut) *setOut = best;
    if (!best) return nullptr;
    auto it = best->tiles.find(gid - best->firstGid);
    return it == best->tiles.end() ? nullptr : &it->second;
  }

  Json Units(double px, double py) const {
    return Json::array({(px - m_halfW) / m_ppu, (m_halfH - py) / m_ppu});
  }

  static Json& ComponentFor(Json& node, const std::string& type) {
    if (!node.contains("components")) node["components"] = Json::array();
    for (Json& c : node["components"])
      if (c["type"] == type) return c;
    node["components"].push_back({{"type", type}, {"fields", Json::object()}});
    return node["components"].back();
  }

  Json Value(const Json& p, const std::string& where) const {
    std::string type = p.value("type", "string");
    const Json& v = p.contains("value") ? p["value"] : Json();
    if (type == "string" && v.is_string()) {
      const std::string& s = v.get_ref<const std::string&>();
      size_t first = s.find_first_not_of(" \t\r\n");
      if (first != std::string::npos && (s[first] == '[' || s[first] == '{')) {
        try {
          return Json::parse(s);
        } catch (const std::exception& e) {
          Fail(where,
               "property '" + p.value("name", "") + "' starts like JSON but is not valid JSON: " + e.what());
        }
      }
      return v;
    }
    if (type == "color" && v.is_string()) {
      // "#AARRGGBB" or "#RRGGBB"
      std::string s = v.get<std::string>();
      if (!s.empty() && s[0] == '#') s = s.substr(1);
      if (s.size() == 6) s = "ff" + s;
      if (s.size() != 8) return Json::array({1, 1, 1, 1});
      auto ch = [&](int i) {
        return std::stoi(s.substr(static_cast<size_t>(i) * 2, 2), nullptr, 16) / 255.0;
      };
      return Json::array({ch(1), ch(2), ch(3), ch(0)});
    }
    if (type == "object")
      Fail(where, "property '" + p.value("name", "") +
                      "': object references are not read; name the entity as \"#Layer/Name\" in a string");
    return v;
  }

  void ApplyProperties(const Json& props, Json& node, const std::string& where) const {
    if (!props.is_array()) return;
    for (const Json& p : props) {
      std::string name = p.value("name", "");
      std::string type = p.value("type", "string");
      if (type == "class") {
        if (!p["value"].is_object()) continue;
        Json& comp = ComponentFor(node, p.value("propertytype", name));
        for (auto it = p["value"].begin(); it != p["value"].end(); ++it)
          comp["fields"][it.key()] = it.value();
        continue;
      }
      Json value = Value(p, where);
      if (name == "template") {
        if (!value.is_string() || value.get<std::string>().empty())
          Fail(where, "property 'template' must name a template");
        std::string t = value.get<std::string>();
        node["base"] = t.rfind("template:", 0) == 0 ? t : "template:" + t;
      } else if (name == "name" || name == "tag" || name == "layer") {
        node[name] = value;
      } else if (name == "active") {
        node["active"] =
            value.is_boolean() ? value.get<bool>() : value.is_number() && value.get<double>() != 0;
      } else if (name == "pixelsPerUnit" && where.empty()) {
        // read with the map's size
      } else if (size_t dot = name.find('.'); dot != std::string::npos && dot > 0 && dot + 1 < name.size()) {
        ComponentFor(node, name.substr(0, dot))["fields"][name.substr(dot + 1)] = value;
      } else {
        Fail(where,
             "property '" + name + "': expected template, name, tag, layer, active or Component.field");
      }
    }
  }

  static std::string Leaf(const Json& node, const std::string& fallback) {
    if (!node.contains("base")) return fallback;
    std::string b = node["base"].get<std::string>();
    return b.substr(b.find_last_of("/:") + 1);
  }

  void AddLayer(const Json& layer, Json& siblings, const std::string& parentPath, double parentDx,
                double parentDy) {
    std::string type = layer.value("type", "");
    std::string name = layer.value("name", "Layer");
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    if (type == "imagelayer") return;
    double dx = layer.value("offsetx", 0.0), dy = layer.value("offsety", 0.0);
    Json node = {{"name", name}, {"position", Json::array({dx / m_ppu, -dy / m_ppu})}};
    ApplyProperties(layer.value("properties", Json::array()), node, path);
    node["children"] = Json::array();
    if (type == "group") {
      for (const Json& l : layer.value("layers", Json::array())) AddLayer(l, node["children"], path, dx, dy);
    } else if (type == "tilelayer") {
      AddTiles(layer, node["children"], path);
    } else if (type == "objectgroup") {
      for (const Json& o : layer.value("objects", Json::array()))
        node["children"].push_back(ObjectNode(o, path));
    } else {
      Fail(path, "unknown layer type '" + type + "'");
    }
    siblings.push_back(std::move(node));
  }

  std::vector<uint32_t> LayerData(const Json& layer, const std::string& path) const {
    std::vector<uint32_t> out;
    if (layer.contains("chunks")) Fail(path, "infinite maps cannot be rooms");
    const Json& data = layer.value("data", Json::array());
    if (data.is_array()) {
      for (const Json& g : data) out.push_back(g.get<uint32_t>());
      return out;
    }
    if (!data.is_string() || layer.value("encoding", "") != "base64") Fail(path, "unreadable tile data");
    if (!layer.value("compression", std::string()).empty())
      Fail(path,
           "compressed tile data; set Map Properties > Tile Layer Format to CSV (or uncompressed Base64)");
    std::string bytes = Base64(data.get<std::string>(), path);
    for (size_t i = 0; i + 3 < bytes.size(); i += 4) {
      auto b = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + k])); };
      out.push_back(b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24);
    }
    return out;
  }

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
    int w = layer.value("width", 0);
    std::vector<uint32_t> data = LayerData(layer, path);
    if (w <= 0) Fail(path, "a tile layer needs a width");
    for (size_t i = 0; i < data.size(); ++i) {
      uint32_t raw = data[i], gid = raw & kGidMask;
      if (gid == 0) continue;
      int col = static_cast<int>(i % static_cast<size_t>(w)),
          row = static_cast<int>(i / static_cast<size_t>(w));
      std::string where = path + " cell (" + std::to_string(col) + ", " + std::to_string(row) + ")";
      const Tileset* set = nullptr;
      const TileInfo* info = Lookup(gid, &set);
      Json node = Json::object();
      if (info) ApplyProperties(info->properties, node, where);
      if (!node.contains("base"))
        Fail(where, "tile " + std::to_string(set ? gid - set->firstGid : gid) + " of tileset '" +
                        (set ? set->name : "?") +
                        "' has no 'template' property, so the game does not know what to place there");
      node["name"] =
          node.value("name", Leaf(node, "tile")) + "_" + std::to_string(col) + "_" + std::to_string(row);
      node["position"] = Units((col + 0.5) * m_tileW, (row + 0.5) * m_tileH);
      if (raw & (kFlipH | kFlipV)) {
        Json& sr = ComponentFor(node, "SpriteRenderer");
        if (raw & kFlipH) sr["fields"]["flipX"] = true;
        if (raw & kFlipV) sr["fields"]["flipY"] = true;
      }
      out.push_back(std::move(node));
    }
  }

  Json ObjectNode(const Json& o, const std::string& layerPath) const {
    int id = o.value("id", 0);
    std::string label = o.value("name", "");
    std::string where = layerPath + "/" + (label.empty() ? "object " + std::to_string(id) : label);
    if (o.contains("template"))
      Fail(where, "Tiled object templates (.tx) are not read; give the object a 'template' property");
    Json node = Json::object();
    double x = o.value("x", 0.0), y = o.value("y", 0.0), w = o.value("width", 0.0),
           h = o.value("height", 0.0);
    double rot = o.value("rotation", 0.0);
    // The point the object turns about: its top-left corner, or for a tile object its bottom-left.
    double cx = w / 2, cy = h / 2;
    if (o.contains("gid")) {
      uint32_t gid = o["gid"].get<uint32_t>() & kGidMask;
      if (const TileInfo* info = Lookup(gid, nullptr)) ApplyProperties(info->properties, node, where);
      cy = -h / 2;
    }
    if (o.value("point", false)) cx = cy = 0;
    double rad = rot * 3.14159265358979323846 / 180.0;  // clockwise on screen, where y grows down
    double px = x + cx * std::cos(rad) - cy * std::sin(rad);
    double py = y + cx * std::sin(rad) + cy * std::cos(rad);
    ApplyProperties(o.value("properties", Json::array()), node, where);
    if (!node.contains("name"))
      node["name"] = label.empty() ? Leaf(node, "object") + "_" + std::to_string(id) : label;
    node["position"] = Units(px, py);
    if (rot != 0) node["rotation"] = -rot;
    return node;
  }

  std::string m_path, m_name;
  int m_tileW = 0, m_tileH = 0;
  double m_halfW = 0, m_halfH = 0;
  double m_ppu = 16;
  std::vector<Tileset> m_tilesets;
};

}  // namespace

Json ConvertTiledMap(const std::string& path, const std::string& templateName) {
  return Converter(path, templateName).Run();
}

}  // namespace uc
