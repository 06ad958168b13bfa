#pragma once
// Draws a world through an SDL renderer: sprite displays and particles sorted by sorting
// layer, order and creation; the darkness layer with its lights; the screen-space UI; the
// touch overlay. The window and the headless screenshots both draw through this class, so
// the two show the same picture.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/detail/SoftwareLightMap.h"
#include "engine/render/RenderView.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/UILayout.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace uc {
class World;
class Assets;
class Component;
class Light2D;
class SpriteRenderer;
class TouchOverlay;
struct TypeInfo;
}  // namespace uc

namespace uc::detail {

class SdlTextureCache;
class SdlTextCache;

class SdlSceneRenderer {
 public:
  /// `canvas` (may be null): the surface a software renderer made by SDL_CreateSoftwareRenderer
  /// draws into; the light pass then works on its pixels directly.
  SdlSceneRenderer(SDL_Renderer* renderer, Assets& assets, std::string assetsDir,
                   SDL_Surface* canvas = nullptr);
  ~SdlSceneRenderer();
  SdlSceneRenderer(const SdlSceneRenderer&) = delete;
  SdlSceneRenderer& operator=(const SdlSceneRenderer&) = delete;

  /// Draws into `target` (nullptr: the renderer's own output), which must be view.width x
  /// view.height. `overlay` (may be null) is drawn on top when shown.
  void Draw(World& world, const RenderView& view, SDL_Texture* target, const TouchOverlay* overlay = nullptr,
            float overlayOpacity = 0.5f);

 private:
  struct Item {
    int layer, order;
    uint64_t seq;  // creation order: the entity's, then the component's place on it
    Component* component;
    bool particles;
  };
  void Gather(World& world, const RenderView& view);
  void DrawSprite(Component& c, const RenderView& view);
  void DrawParticles(Component& c, const RenderView& view);
  void DrawLights(const RenderView& view, SDL_Texture* target);
  void DrawUI(const RenderView& view);
  void DrawOverlay(const TouchOverlay& overlay, float opacity);

  SDL_Renderer* m_renderer;
  SDL_Surface* m_canvas;
  SoftwareLightMap m_softLights;
  Assets& m_assets;
  std::unique_ptr<SdlTextureCache> m_textures;
  std::unique_ptr<SdlTextCache> m_text;
  SortingLayers m_layers;
  const TypeInfo *m_spriteType = nullptr, *m_particleType = nullptr, *m_lightType = nullptr,
                 *m_rectType = nullptr;
  // Reused every frame so that drawing allocates nothing once warmed up.
  std::vector<Item> m_items;
  std::vector<SpriteRenderer*> m_nearby;
  std::vector<Light2D*> m_lights;
  std::vector<class UIRect*> m_uiRoots;
  std::vector<UINode> m_uiNodes;
  SDL_Texture* m_lightMap = nullptr;
  int m_lightMapW = 0, m_lightMapH = 0;
  // Picture position of the view's centre, whole pixels, so tiles never drift apart.
  float m_camX = 0, m_camY = 0;
};

}  // namespace uc::detail
