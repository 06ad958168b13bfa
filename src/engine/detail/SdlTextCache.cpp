#include "engine/detail/SdlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace uc::detail {

namespace {
constexpr const char* kSystemFontDir = "/usr/share/fonts/truetype/dejavu/";

// Fonts are shared by every renderer of the process and kept to the end.
TTF_Font* OpenFont(const std::string& assetsDir, const std::string& name, int size, bool outline) {
  static std::map<std::tuple<std::string, int, bool>, TTF_Font*> fonts;
  static std::map<std::string, bool> warned;
  auto key = std::make_tuple(name, size, outline);
  auto it = fonts.find(key);
  if (it != fonts.end()) return it->second;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log(std::string("text: SDL_ttf cannot start: ") + TTF_GetError());
    return fonts[key] = nullptr;
  }
  std::string file;
  // An unknown name falls back to the plain face rather than showing no text at all.
  for (const std::string& candidate :
       {assetsDir + "/fonts/" + name + ".ttf", std::string(kSystemFontDir) + name + ".ttf",
        assetsDir + "/fonts/DejaVuSans.ttf", std::string(kSystemFontDir) + "DejaVuSans.ttf"}) {
    std::error_code ec;
    if (fs::exists(candidate, ec)) {
      file = candidate;
      break;
    }
  }
  TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), size);
  if (font) {
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline) TTF_SetFontOutline(font, 1);
  } else if (!warned[name]) {
    warned[name] = true;
    Log("text: no font '" + name + "' in assets/fonts or " + kSystemFontDir);
  }
  return fonts[key] = font;
}
}  // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, std::string assetsDir)
    : m_renderer(renderer), m_assetsDir(std::move(assetsDir)) {}

SdlTextCache::~SdlTextCache() {
  for (auto& [k, img] : m_images)
    if (img.texture) SDL_DestroyTexture(img.texture);
}

const SdlTextCache::Image* SdlTextCache::Get(const std::string& font, int size, bool outline,
                                             const std::string& text) {
  if (text.empty() || size <= 0) return nullptr;
  Key key{font, size, outline, text};
  auto it = m_images.find(key);
  if (it != m_images.end()) {
    it->second.lastUsed = m_frame;
    return it->second.texture ? &it->second : nullptr;
  }
  Image img;
  img.lastUsed = m_frame;
  TTF_Font* f = OpenFont(m_assetsDir, font, size, false);
  SDL_Surface* face = f ? TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
  if (face && outline) {
    // The rim is the same text set in a 1-pixel outline, in black, under the white face.
    TTF_Font* rimFont = OpenFont(m_assetsDir, font, size, true);
    SDL_Surface* rim =
        rimFont ? TTF_RenderUTF8_Blended(rimFont, text.c_str(), SDL_Color{0, 0, 0, 255}) : nullptr;
    if (rim) {
      SDL_Rect at{1, 1, face->w, face->h};
      SDL_SetSurfaceBlendMode(face, SDL_BLENDMODE_BLEND);
      SDL_BlitSurface(face, nullptr, rim, &at);
      SDL_FreeSurface(face);
      face = rim;
    }
  }
  if (face) {
    img.texture = SDL_CreateTextureFromSurface(m_renderer, face);
    img.width = face->w;
    img.height = face->h;
    if (img.texture) SDL_SetTextureBlendMode(img.texture, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(face);
  }
  auto& stored = m_images[key] = img;
  return stored.texture ? &stored : nullptr;
}

void SdlTextCache::EndFrame() {
  ++m_frame;
  // A label that changes every frame (a timer) leaves one texture per value behind; drop
  // what has not been drawn for a few seconds.
  if (m_frame % 60 != 0) return;
  for (auto it = m_images.begin(); it != m_images.end();) {
    if (m_frame - it->second.lastUsed > 180) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = m_images.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace uc::detail
