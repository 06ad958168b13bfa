#pragma once
/// Read-only assets shared by reference: sprite atlases (PNG + frames file) and audio clips.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Fields.h"

namespace uc {

/// An atlas image: RGBA pixels (top row first), and its frames.
struct SpriteAtlas {
  std::string name;
  std::string imagePath;
  int width = 0, height = 0;
  float pixelsPerUnit = 16;
  std::vector<uint32_t> pixels;  // 0xAABBGGRR as bytes R,G,B,A in memory
  /// Opaque-alpha test for collider shaping and software drawing.
  uint8_t AlphaAt(int x, int y) const {
    return static_cast<uint8_t>(pixels[static_cast<size_t>(y) * width + x] >> 24);
  }
  mutable void* rendererData = nullptr;  // owned by the presentation layer (a texture)
};

/// A frame of an atlas. `pivot` is in fractions of the frame, y measured from the bottom.
struct Sprite {
  const SpriteAtlas* atlas = nullptr;
  std::string name;  // "atlas/frame"
  int x = 0, y = 0, w = 0, h = 0;
  Vec2 pivot{0.5f, 0.5f};
  /// Size in world units.
  Vec2 WorldSize() const { return {w / atlas->pixelsPerUnit, h / atlas->pixelsPerUnit}; }
};

/// A sprite in a field: "sprite:atlas/frame".
struct SpriteRef {
  const Sprite* sprite = nullptr;
  const Sprite* operator->() const { return sprite; }
  explicit operator bool() const { return sprite != nullptr; }
  bool operator==(const SpriteRef&) const = default;
};

/// An audio clip in a field: "audio:jump" (assets/sounds/jump.wav or .ogg).
struct AudioClipRef {
  std::string name;
  std::string path;  // resolved file, empty when unset
  explicit operator bool() const { return !path.empty(); }
  bool operator==(const AudioClipRef&) const = default;
};

class Assets {
 public:
  explicit Assets(std::string assetsDir) : m_dir(std::move(assetsDir)) {}
  /// "atlas/frame" -> sprite, loading the atlas on first use. nullptr if missing; `error` says why.
  const Sprite* GetSprite(const std::string& name, std::string* error = nullptr);
  /// The sprite a field's text ("sprite:atlas/frame") named when it was last read and found;
  /// nullptr for a text not read yet or refused.
  const Sprite* FoundBefore(const std::string& typedText) const;
  void NoteFound(const std::string& typedText, const Sprite* sprite) { m_spriteByRef[typedText] = sprite; }
  const SpriteAtlas* GetAtlas(const std::string& atlas, std::string* error = nullptr);
  /// Every frame of an atlas, by frame name.
  std::vector<const Sprite*> FramesOf(const std::string& atlas);
  /// The file for an audio clip name, or empty if there is none.
  std::string ResolveAudio(const std::string& name) const;
  const std::string& Dir() const { return m_dir; }
  /// Every loaded atlas (the presentation layer makes textures from them).
  const std::map<std::string, std::unique_ptr<SpriteAtlas>>& Atlases() const { return m_atlases; }

 private:
  std::string m_dir;
  std::map<std::string, std::unique_ptr<SpriteAtlas>> m_atlases;
  std::map<std::string, std::unique_ptr<Sprite>> m_sprites;  // in name order, for FramesOf
  // The same by name, hashed: every tile of a stage looks up a dozen sprites as it loads.
  std::unordered_map<std::string, const Sprite*> m_spriteByName;
  // A tile's template names some thirty sprites, and a stage has a thousand tiles: a text once
  // checked and found is not checked again.
  std::unordered_map<std::string, const Sprite*> m_spriteByRef;
  std::map<std::string, std::string> m_failed;
};

template <>
struct FieldTraits<SpriteRef> {
  static void Read(const Json& j, SpriteRef& v, LoadContext& ctx);
  static Json Write(const SpriteRef& v) {
    return v.sprite ? Json("sprite:" + v.sprite->name) : Json(nullptr);
  }
  static void Remap(SpriteRef&, const CloneMap&) {}
};

template <>
struct FieldTraits<AudioClipRef> {
  static void Read(const Json& j, AudioClipRef& v, LoadContext& ctx);
  static Json Write(const AudioClipRef& v) {
    return v.name.empty() ? Json(nullptr) : Json("audio:" + v.name);
  }
  static void Remap(AudioClipRef&, const CloneMap&) {}
};

}  // namespace uc
