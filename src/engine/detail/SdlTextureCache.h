#pragma once
// Textures for one SDL renderer: one per sprite atlas (and its mirror images, made when first
// needed, so mirrored sprites draw with a plain copy), the soft shapes the touch controls are
// drawn with, and the pixels of the light shapes. Owned by the scene renderer; freed with it.
#include <cstddef>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace uc {
struct SpriteAtlas;
}

namespace uc::detail {

class SdlTextureCache {
 public:
  explicit SdlTextureCache(SDL_Renderer* renderer);
  ~SdlTextureCache();
  SdlTextureCache(const SdlTextureCache&) = delete;
  SdlTextureCache& operator=(const SdlTextureCache&) = delete;

  enum Flip { kNone = 0, kMirrorX = 1, kMirrorY = 2 };
  /// The atlas image, mirrored as asked (bits of Flip). nullptr if the texture cannot be made.
  SDL_Texture* Atlas(const SpriteAtlas& atlas, int flip);
  /// The shapes lights are drawn with into the light map (0xAARRGGBB, squares kGlowSide and
  /// kBoxSide wide): white fading from full at the centre to nothing at the rim (point lights),
  /// and a white box whose outer quarter fades out on every side (area lights).
  static constexpr int kGlowSide = 64, kBoxSide = 32;
  static const std::vector<unsigned>& RadialGlowPixels();
  static const std::vector<unsigned>& SoftBoxPixels();
  /// A white disc with a soft rim, and a white ring (touch controls).
  SDL_Texture* Disc();
  SDL_Texture* Ring();

 private:
  SDL_Texture* MakeTexture(int w, int h, const std::vector<unsigned>& argb, bool blend);
  struct Entry {
    const SpriteAtlas* atlas;
    const void* pixels;
    SDL_Texture* tex[4];
  };
  SDL_Renderer* m_renderer;
  std::vector<Entry> m_entries;
  size_t m_last = 0;
  SDL_Texture *m_disc = nullptr, *m_ring = nullptr;
};

}  // namespace uc::detail
