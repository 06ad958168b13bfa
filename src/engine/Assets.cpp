/*
 * Loads sprite atlases on first request and keeps them with their frames as long as the Assets
 * object lives, so the raw pointers handed out stay valid that long. GetSprite goes through
 * GetAtlas, which reads the frames file and the image, and enters frames in the maps only once all
 * of them have passed. The FieldTraits readers turn text in data into sprites and sound paths, and
 * the sprite reader notes texts that succeeded so that repeats skip the checks.
 */
#include "engine/Assets.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/DataReader.h"
#include "engine/Engine.h"
#include "engine/JsonFile.h"
#include "engine/LoadContext.h"
#include "engine/TypedRef.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace fs = std::filesystem;

namespace uc {

const SpriteAtlas* Assets::GetAtlas(const std::string& atlas, std::string* error) {
  auto it = m_atlases.find(atlas);
  if (it != m_atlases.end()) return it->second.get();
  // A failure is remembered with its reason, so later requests get the same error without touching
  // the disk; a file repaired meanwhile is not picked up by this object.
  auto failed = m_failed.find(atlas);
  if (failed != m_failed.end()) {
    if (error) *error = failed->second;
    return nullptr;
  }
  auto fail = [&](const std::string& why) -> const SpriteAtlas* {
    m_failed[atlas] = why;
    if (error) *error = why;
    return nullptr;
  };
  if (!IsSafeAssetName(atlas)) return fail("bad atlas name '" + atlas + "'");
  fs::path meta = fs::path(m_dir) / "sprites" / (atlas + ".json");
  auto a = std::make_unique<SpriteAtlas>();
  // Frames wait here until the whole file is accepted. Had they gone straight into the maps, a bad
  // later frame would leave sprites pointing at an atlas destroyed on return.
  std::vector<std::unique_ptr<Sprite>> frames;
  try {
    Json j;
    if (!ReadJsonFile(meta.string(), j)) return fail("no atlas file " + meta.string());
    LoadContext ctx(nullptr, meta.string());
    RequireObject(j, ctx, "an atlas");
    a->name = atlas;
    a->pixelsPerUnit = ReadOr(j, "pixelsPerUnit", 16.0f, ctx, Range(1, 4096));
    std::string image = ReadOr(j, "image", atlas + ".png", ctx);
    if (!IsSafeAssetName(image)) {
      ctx.PushField("image");
      ctx.Fail("expected an image file beside the atlas, got \"" + image + "\"");
    }
    a->imagePath = (meta.parent_path() / image).string();
    int w = 0, h = 0, n = 0;
    // The final 4 makes stb deliver four bytes per pixel whatever the PNG holds, which is what
    // lets one pixel fill one uint32_t in the copy below.
    unsigned char* data = stbi_load(a->imagePath.c_str(), &w, &h, &n, 4);
    if (!data) return fail(meta.string() + ": cannot read the image " + a->imagePath);
    a->width = w;
    a->height = h;
    a->pixels.resize(static_cast<size_t>(w) * h);
    std::memcpy(a->pixels.data(), data, a->pixels.size() * 4);
    stbi_image_free(data);
    if (!j.contains("frames") || !j["frames"].is_object()) return fail(meta.string() + ": no \"frames\"");
    for (auto fr = j["frames"].begin(); fr != j["frames"].end(); ++fr) {
      LoadContext fctx(nullptr, meta.string());
      fctx.SetOwner(nullptr, "frame " + fr.key());
      RequireObject(fr.value(), fctx, "a frame");
      auto s = std::make_unique<Sprite>();
      // Stays valid when the atlas moves into m_atlases, since moving a unique_ptr does not move
      // the object it owns.
      s->atlas = a.get();
      s->name = atlas + "/" + fr.key();
      // [x, y, w, h] in pixels, inside the image: every sum below stays within an int.
      std::vector<int> r = Read<std::vector<int>>(fr.value(), "rect", fctx, Range(0, 1 << 20));
      if (r.size() != 4) return fail(meta.string() + ": frame '" + fr.key() + "' needs a rect [x, y, w, h]");
      s->x = r[0];
      s->y = r[1];
      s->w = r[2];
      s->h = r[3];
      // Touching the edge is allowed: in an image 64 wide, x 48 with w 16 passes (64), and w 17 is
      // refused.
      if (s->w <= 0 || s->h <= 0 || s->x + s->w > w || s->y + s->h > h)
        return fail(meta.string() + ": frame '" + fr.key() + "' lies outside the image");
      if (fr.value().contains("pivot")) s->pivot = Read<Vec2>(fr.value(), "pivot", fctx, Range(-100, 100));
      frames.push_back(std::move(s));
    }
  } catch (const DataError& e) {
    return fail(e.what());
  }
  for (auto& s : frames) {
    // Must come before the next line, which leaves s empty.
    m_spriteByName[s->name] = s.get();
    m_sprites[s->name] = std::move(s);
  }
  const SpriteAtlas* raw = a.get();
  m_atlases[atlas] = std::move(a);
  return raw;
}

const Sprite* Assets::GetSprite(const std::string& name, std::string* error) {
  if (auto known = m_spriteByName.find(name); known != m_spriteByName.end()) return known->second;
  // The first slash splits the name, so "a/b/c" means frame "b/c" of atlas "a".
  size_t slash = name.find('/');
  if (slash == std::string::npos) {
    if (error) *error = "a sprite is named \"atlas/frame\", not '" + name + "'";
    return nullptr;
  }
  if (!GetAtlas(name.substr(0, slash), error)) return nullptr;
  // Loading the atlas has filled the map, so a name still absent here is a frame the atlas lacks.
  if (auto it = m_spriteByName.find(name); it != m_spriteByName.end()) return it->second;
  if (error)
    *error = "no frame '" + name.substr(slash + 1) + "' in atlas '" + name.substr(0, slash) + "' (" +
             (fs::path(m_dir) / "sprites" / (name.substr(0, slash) + ".json")).string() + ")";
  return nullptr;
}

std::vector<const Sprite*> Assets::FramesOf(const std::string& atlas) {
  std::vector<const Sprite*> out;
  if (!GetAtlas(atlas)) return out;
  // The slash keeps atlas "hero" from also collecting the frames of "hero2". The map's order is by
  // text, so a frame "run10" comes before "run2".
  std::string prefix = atlas + "/";
  for (const auto& [n, s] : m_sprites)
    if (n.rfind(prefix, 0) == 0) out.push_back(s.get());
  return out;
}

std::string Assets::ResolveAudio(const std::string& name) const {
  if (!IsSafeAssetName(name)) return "";
  // The order decides: when both files exist, the .wav is used.
  for (const char* ext : {".wav", ".ogg"}) {
    fs::path p = fs::path(m_dir) / "sounds" / (name + ext);
    if (fs::exists(p)) return p.string();
  }
  return "";
}

const Sprite* Assets::FoundBefore(const std::string& typedText) const {
  auto it = m_spriteByRef.find(typedText);
  return it == m_spriteByRef.end() ? nullptr : it->second;
}

void FieldTraits<SpriteRef>::Read(const Json& j, SpriteRef& v, LoadContext& ctx) {
  if (j.is_null()) {
    v = {};
    return;
  }
  if (j.is_string() && ctx.GetEngine()) {
    // Only texts that passed every check below are noted, so a match can skip them.
    if (const Sprite* known = ctx.GetEngine()->GetAssets().FoundBefore(j.get_ref<const std::string&>())) {
      v.sprite = known;
      return;
    }
  }
  std::string name = ReadTypedRef(j, ctx, "sprite", "<atlas>/<frame>");
  // FailTypedRef must not return here, because the next line uses the engine pointer.
  if (!ctx.GetEngine()) FailTypedRef(ctx, "sprite", name, "sprites cannot be loaded here");
  Assets& assets = ctx.GetEngine()->GetAssets();
  std::string error;
  v.sprite = assets.GetSprite(name, &error);
  if (!v.sprite) FailTypedRef(ctx, "sprite", name, error);
  assets.NoteFound(j.get_ref<const std::string&>(), v.sprite);
}

void FieldTraits<AudioClipRef>::Read(const Json& j, AudioClipRef& v, LoadContext& ctx) {
  std::string name = ReadTypedRef(j, ctx, "audio", "<name>", true);
  // An empty name clears the field, dropping any earlier name and path.
  if (name.empty()) {
    v = {};
    return;
  }
  if (!ctx.GetEngine()) FailTypedRef(ctx, "audio", name, "audio cannot be loaded here");
  v.name = name;
  v.path = ctx.GetEngine()->GetAssets().ResolveAudio(v.name);
  if (v.path.empty()) FailTypedRef(ctx, "audio", name, "no sound file for it in assets/sounds");
}

}  // namespace uc
