/*
 * Holds one process-wide table of layer names and a 32 by 32 bit matrix of which layers collide,
 * and converts layer masks to and from JSON. Load checks the file, installs the names through Set,
 * then switches off the listed pairs with SetCollide. Masks refer to layers by number, so names
 * are resolved against whatever table is current at that moment.
 */
#include "engine/Layers.h"

#include <fstream>

#include "engine/DataError.h"
#include "engine/DataReader.h"
#include "engine/JsonFile.h"
#include "engine/LoadContext.h"

namespace uc {

namespace {
struct LayerTable {
  std::vector<std::string> names{"Default", "TransparentFX", "Ignore Raycast", "Water", "UI"};
  int queryIgnored = 2;
  uint32_t collide[32];
  LayerTable() {
    for (auto& c : collide) c = 0xffffffffu;
  }
};
LayerTable& Table() {
  static LayerTable t;
  return t;
}
}  // namespace

// The names go in first because NameToLayer searches this same table. All collision pairs are
// switched on again, so SetCollide calls must follow Set. An unknown queryIgnored gives -1, and
// queries then ignore no layer.
void Layers::Set(std::vector<std::string> names, const std::string& queryIgnored) {
  auto& t = Table();
  t.names = std::move(names);
  if (t.names.size() > 32) t.names.resize(32);
  t.queryIgnored = NameToLayer(queryIgnored);
  for (auto& c : t.collide) c = 0xffffffffu;
}

void Layers::Load(const std::string& file) {
  Json j;
  if (!ReadJsonFile(file, j)) throw DataError(file, "", "", "cannot open the layer table");
  if (!j.contains("layers") || !j["layers"].is_array())
    throw DataError(file, "", "layers", "expected a list of names");
  std::vector<std::string> names;
  for (const auto& n : j["layers"]) {
    if (!n.is_string()) throw DataError(file, "", "layers", "layer names must be strings");
    names.push_back(n.get<std::string>());
  }
  // Refused here, since Set would silently cut the list to 32.
  if (names.size() > 32) throw DataError(file, "", "layers", "at most 32 layers");
  LoadContext ctx(nullptr, file);
  Set(names, ReadOr(j, "queryIgnored", std::string("Ignore Raycast"), ctx));
  if (j.contains("noCollision")) {
    for (const auto& pair : ReadList(j, "noCollision", ctx)) {
      if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
        throw DataError(file, "", "noCollision", "expected pairs of names");
      int a = NameToLayer(pair[0].get<std::string>()), b = NameToLayer(pair[1].get<std::string>());
      if (a < 0 || b < 0) throw DataError(file, "", "noCollision", "unknown layer " + pair.dump());
      SetCollide(a, b, false);
    }
  }
}

// The match is exact, and of two equal names the lower number wins.
int Layers::NameToLayer(const std::string& name) {
  const auto& n = Table().names;
  for (size_t i = 0; i < n.size(); ++i)
    if (n[i] == name) return static_cast<int>(i);
  return -1;
}

std::string Layers::LayerToName(int layer) {
  const auto& n = Table().names;
  return layer >= 0 && layer < static_cast<int>(n.size()) ? n[layer] : std::to_string(layer);
}

LayerMask Layers::DefaultQueryMask() {
  int q = Table().queryIgnored;
  // With layer 2 ignored the mask is 0xfffffffb. The test also keeps -1 out of the shift.
  return {q >= 0 ? ~(1u << q) : 0xffffffffu};
}

// Unknown names are skipped, unlike in FieldTraits<LayerMask>::Read, which fails on them.
LayerMask Layers::GetMask(const std::vector<std::string>& names) {
  LayerMask m;
  for (const auto& n : names) {
    int l = NameToLayer(n);
    if (l >= 0) m.bits |= 1u << l;
  }
  return m;
}

// Masking with 31 keeps the index and the shift in range, so 33 is treated as layer 1.
bool Layers::Collide(int a, int b) { return (Table().collide[a & 31] >> (b & 31)) & 1u; }

// Writes both rows to keep the matrix symmetric: for 1 and 3, bit 3 of row 1 and bit 1 of row 3.
void Layers::SetCollide(int a, int b, bool c) {
  auto& t = Table();
  if (c) {
    t.collide[a & 31] |= 1u << (b & 31);
    t.collide[b & 31] |= 1u << (a & 31);
  } else {
    t.collide[a & 31] &= ~(1u << (b & 31));
    t.collide[b & 31] &= ~(1u << (a & 31));
  }
}

uint32_t Layers::CollisionMaskOf(int layer) { return Table().collide[layer & 31]; }

void FieldTraits<LayerMask>::Read(const Json& j, LayerMask& v, LoadContext& ctx) {
  if (j.is_number()) {
    LimitsScope bits(ctx, Range(0, 4294967295.0));
    v.bits = ReadNumber<uint32_t>(j, ctx);
    return;
  }
  if (!j.is_array()) FailField(ctx, "expected a list of layer names");
  // Cleared first, so the list replaces the field's earlier value instead of adding to it.
  v.bits = 0;
  for (const auto& n : j) {
    if (!n.is_string()) FailField(ctx, "layer names must be strings");
    int l = Layers::NameToLayer(n.get<std::string>());
    if (l < 0) FailField(ctx, "unknown layer '" + n.get<std::string>() + "'");
    v.bits |= 1u << l;
  }
}

Json FieldTraits<LayerMask>::Write(const LayerMask& v) {
  Json a = Json::array();
  for (int i = 0; i < 32; ++i)
    if (v.Contains(i)) a.push_back(Layers::LayerToName(i));
  return a;
}

}  // namespace uc
