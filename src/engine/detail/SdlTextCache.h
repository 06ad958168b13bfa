#pragma once
// Text labels rendered by SDL_ttf into textures, white (tinted when drawn), kept while they
// are used so a label that does not change costs one copy per frame.
#include <cstdint>
#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;

namespace uc::detail {

class SdlTextCache {
 public:
  SdlTextCache(SDL_Renderer* renderer, std::string assetsDir);
  ~SdlTextCache();
  SdlTextCache(const SdlTextCache&) = delete;
  SdlTextCache& operator=(const SdlTextCache&) = delete;

  struct Image {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t lastUsed = 0;
  };
  /// The label in that font and pixel size; nullptr when empty or no font can be found.
  const Image* Get(const std::string& font, int pixelSize, bool outline, const std::string& text);
  /// Call once per drawn frame: labels unused for a while are freed.
  void EndFrame();

 private:
  using Key = std::tuple<std::string, int, bool, std::string>;
  SDL_Renderer* m_renderer;
  std::string m_assetsDir;
  std::map<Key, Image> m_images;
  uint64_t m_frame = 1;
};

}  // namespace uc::detail
