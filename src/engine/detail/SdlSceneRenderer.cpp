/*
 * Draws one frame of a world with an SDL renderer. Draw fixes the camera on whole pixels, has
 * Gather collect and sort what is in view, and paints sprites and particles in one mixed order.
 * The light map is then multiplied over that picture, before the UI and the touch overlay, which
 * therefore stay at full brightness. The drawing methods depend on the camera and the lists set
 * earlier in the same Draw call, so they can't be called by themselves or in another order.
 */
#include "engine/detail/SdlSceneRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/SpriteRenderer.h"
#include "engine/TypeRegistry.h"
#include "engine/World.h"
#include "engine/detail/SdlTextCache.h"
#include "engine/detail/SdlTextureCache.h"
#include "engine/render/Light2D.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/Pose2D.h"
#include "engine/render/SpriteIndex.h"
#include "engine/ui/TouchOverlay.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"

namespace uc::detail {

namespace {
// One light-map pixel covers this many picture pixels along each side.
constexpr int kLightMapDivisor = 2;
// Values outside 0..1 are clamped first, so an over-bright colour saturates at 255 instead of
// wrapping round.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp(v, 0.0f, 1.0f) * 255)); }
// Rounds halves upwards on both sides of zero: 2.5 gives 3 and -2.5 gives -2. A plain cast would
// pull towards zero and shift things at the left and top edges.
int Px(float v) { return static_cast<int>(std::floor(v + 0.5f)); }
Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// True when at least one pixel overlaps the w by h picture; a rectangle that merely touches its
// edge doesn't count.
bool Visible(const SDL_Rect& r, int w, int h) {
  return r.w > 0 && r.h > 0 && r.x < w && r.y < h && r.x + r.w > 0 && r.y + r.h > 0;
}
// The colour stays set on the texture, and sprites share atlas textures, so each draw has to tint
// again before it copies.
void Tint(SDL_Texture* t, Color c) {
  SDL_SetTextureColorMod(t, Byte(c.r), Byte(c.g), Byte(c.b));
  SDL_SetTextureAlphaMod(t, Byte(c.a));
}
SDL_Rect RectOf(const ScreenRect& b) {
  int x = Px(b.x), y = Px(b.y);
  return {x, y, Px(b.x + b.w) - x, Px(b.y + b.h) - y};
}
// The type is null when the registry doesn't know it; that reads as no components. The empty list
// is static because a reference is returned.
const std::vector<Component*>& LiveOf(const World& world, const TypeInfo* type) {
  static const std::vector<Component*> none;
  return type ? world.LiveOfType(type->id) : none;
}
// Creation order: entities in the order the world made them, then the components on each.
uint64_t Seq(const Component& c) {
  const auto& comps = c.GetEntity().Components();
  uint64_t at = 0;
  while (at < comps.size() && comps[at].get() != &c) ++at;
  // The entity id goes above the low 16 bits, which hold the component's place: id 3 and place 2
  // give 196610. Places must stay below 65536 or they would run into the id.
  return (c.GetEntity().Id() << 16) | at;
}
}  // namespace

SdlSceneRenderer::SdlSceneRenderer(SDL_Renderer* renderer, Assets& assets, std::string assetsDir,
                                   SDL_Surface* canvas)
    : m_renderer(renderer),
      m_canvas(canvas),
      m_assets(assets),
      m_textures(std::make_unique<SdlTextureCache>(renderer)),
      m_text(std::make_unique<SdlTextCache>(renderer, assetsDir)) {
  if (!assetsDir.empty()) m_layers.Load(assetsDir + "/layers.json");
  // Looked up once, so the per-frame lists need no search by type. A type not registered by now
  // stays null, and its components aren't drawn.
  auto& reg = TypeRegistry::Instance();
  m_spriteType = reg.Find(typeid(SpriteRenderer));
  m_particleType = reg.Find(typeid(ParticleEmitter));
  m_lightType = reg.Find(typeid(Light2D));
  m_rectType = reg.Find(typeid(UIRect));
}

// The caches free themselves through their unique_ptrs; the light map is a raw texture. The SDL
// renderer must still exist here, because destroying it frees its textures.
SdlSceneRenderer::~SdlSceneRenderer() {
  if (m_lightMap) SDL_DestroyTexture(m_lightMap);
}

void SdlSceneRenderer::Gather(World& world, const RenderView& view) {
  m_items.clear();
  m_lights.clear();
  m_uiRoots.clear();
  // Half the view in world units: 320 pixels at 16 per unit give 10.
  float halfW = view.width * 0.5f / view.pixelsPerUnit, halfH = view.height * 0.5f / view.pixelsPerUnit;
  // The sprite index offers the sprites near the view; the rest of the stage is never visited.
  m_nearby.clear();
  world.Sprites().Query(view.center - Vec2{halfW, halfH}, view.center + Vec2{halfW, halfH}, m_nearby);
  for (SpriteRenderer* sr : m_nearby) {
    const Entity* e = &sr->GetEntity();
    const Sprite* s = sr->sprite.sprite;
    // DrawSprite uses the sprite pointer without a check and depends on this line.
    if (!s || e->IsDestroying()) continue;
    // A cheap test on a circle that holds the sprite however it is pivoted or turned keeps
    // the ones just outside the view out of the sort and the drawing.
    Vec3 p = e->Position(), sc = e->LossyScale();
    float ax = std::fabs(sc.x), ay = std::fabs(sc.y);
    // Width plus height is never less than the diagonal, so a turn can't carry a corner beyond it.
    // A 32 by 16 sprite at 16 pixels per unit and scale 1 reaches 3 units; a tiled area adds its
    // own size.
    float reach = (ax * s->w + ay * s->h) / (s->atlas->pixelsPerUnit > 0 ? s->atlas->pixelsPerUnit : 16) +
                  ax * sr->tiledSize.x + ay * sr->tiledSize.y;
    if (std::fabs(p.x - view.center.x) > halfW + reach || std::fabs(p.y - view.center.y) > halfH + reach)
      continue;
    // The last field tells Draw which type to cast the component to: false for a sprite, true for
    // an emitter.
    m_items.push_back({m_layers.IndexOf(sr->sortingLayer), sr->order, Seq(*sr), sr, false});
  }
  // Emitters skip the view test here; DrawParticles tests each particle instead.
  if (view.particles)
    for (Component* c : LiveOf(world, m_particleType)) {
      auto* pe = static_cast<ParticleEmitter*>(c);
      if (!pe->GetEntity().IsDestroying() && !pe->Particles().empty())
        m_items.push_back({m_layers.IndexOf(pe->sortingLayer), pe->order, Seq(*c), c, true});
    }
  for (Component* c : LiveOf(world, m_lightType))
    if (!c->GetEntity().IsDestroying()) m_lights.push_back(static_cast<Light2D*>(c));
  // Only rectangles without a parent are kept; the layout starts from these roots.
  for (Component* c : LiveOf(world, m_rectType))
    if (!c->GetEntity().IsDestroying() && !static_cast<UIRect*>(c)->ParentRect())
      m_uiRoots.push_back(static_cast<UIRect*>(c));
  // The live lists keep no order: lights and screens go in creation order, as sprites tie.
  auto byCreation = [](const Component* a, const Component* b) { return Seq(*a) < Seq(*b); };
  std::sort(m_lights.begin(), m_lights.end(), byCreation);
  std::sort(m_uiRoots.begin(), m_uiRoots.end(), byCreation);
  // Ties on layer and order fall back to creation order. std::sort isn't stable, so without the
  // last key overlapping sprites could swap from frame to frame and flicker.
  std::sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.seq < b.seq;
  });
}

void SdlSceneRenderer::Draw(World& world, const RenderView& view, SDL_Texture* target,
                            const TouchOverlay* overlay, float overlayOpacity) {
  SDL_SetRenderTarget(m_renderer, target);
  SDL_RenderSetClipRect(m_renderer, nullptr);
  // Rounded the same way as the objects' positions, so their difference is a whole number of
  // pixels and still objects don't shake against each other as the camera glides. A centre of 1.03
  // at 16 pixels per unit is 16.48 and becomes 16.
  m_camX = std::floor(view.center.x * view.pixelsPerUnit + 0.5f);
  m_camY = std::floor(view.center.y * view.pixelsPerUnit + 0.5f);
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(m_renderer, Byte(view.background.r), Byte(view.background.g),
                         Byte(view.background.b), 255);
  SDL_RenderClear(m_renderer);
  Gather(world, view);
  for (const Item& it : m_items) {
    if (it.particles)
      DrawParticles(*it.component, view);
    else
      DrawSprite(*it.component, view);
  }
  DrawLights(view, target);
  if (view.ui) DrawUI(view);
  if (overlay && overlay->Shown()) DrawOverlay(*overlay, overlayOpacity);
  // Has to come after the UI and the overlay, which both fetch labels from this cache.
  m_text->EndFrame();
}

void SdlSceneRenderer::DrawSprite(Component& c, const RenderView& view) {
  auto& sr = static_cast<SpriteRenderer&>(c);
  const Sprite* s = sr.sprite.sprite;
  const SpriteAtlas& atlas = *s->atlas;
  Pose2D pose = Pose2D::Of(sr.GetEntity());
  // A mirrored pose and flipX cancel each other, hence the comparison.
  bool mirror = pose.mirrored != sr.flipX, flipY = sr.flipY;
  SDL_Texture* tex = m_textures->Atlas(
      atlas, (mirror ? SdlTextureCache::kMirrorX : 0) | (flipY ? SdlTextureCache::kMirrorY : 0));
  if (!tex) return;
  // Picture pixels per atlas pixel: a view at 32 per unit and an atlas at 16 give 2. An atlas
  // without a positive value counts as 16, as in Gather.
  float k = view.pixelsPerUnit / (atlas.pixelsPerUnit > 0 ? atlas.pixelsPerUnit : 16);
  float sx = pose.axisX.Length(), sy = pose.axisY.Length();
  float w = s->w * k * sx, h = s->h * k * sy;
  // Such a sprite would round to nothing. This also keeps w and h above zero for the divisions in
  // the tiling below.
  if (w < 0.5f || h < 0.5f) return;
  // The mirrored texture is the whole atlas flipped, so the sprite sits at the other side: in an
  // atlas 256 wide, x 16 and width 32 become x 208.
  SDL_Rect src{mirror ? atlas.width - s->x - s->w : s->x, flipY ? atlas.height - s->y - s->h : s->y, s->w,
               s->h};
  // The pivot is measured upwards from the bottom and the picture downwards from the top, so an
  // unflipped pivot.y of 0 gives py 1: the sprite stands on its point.
  float px = (mirror ? 1 - s->pivot.x : s->pivot.x), py = (flipY ? s->pivot.y : 1 - s->pivot.y);
  // The entity's point in the picture, on whole pixels.
  float ax = std::floor(pose.position.x * view.pixelsPerUnit + 0.5f) - m_camX + view.width / 2;
  // World y grows upwards and picture y downwards, so the subtraction is the other way round than
  // for x.
  float ay = m_camY - std::floor(pose.position.y * view.pixelsPerUnit + 0.5f) + view.height / 2;
  Tint(tex, sr.color);

  // Tiling needs both sides positive; otherwise the sprite is drawn once. The tiles repeat along
  // the picture's axes, without the pose's angle.
  if (sr.tiledSize.x > 0 && sr.tiledSize.y > 0) {
    float areaW = sr.tiledSize.x * view.pixelsPerUnit * sx, areaH = sr.tiledSize.y * view.pixelsPerUnit * sy;
    // The pivot applies to the whole area, not to a single tile.
    float left = ax - px * areaW, top = ay - py * areaH;
    // Only the columns and rows that reach into the picture.
    int c0 = std::max(0, static_cast<int>(std::floor(-left / w))),
        r0 = std::max(0, static_cast<int>(std::floor(-top / h)));
    // With left at -100 and tiles 32 wide the first column is 3, which starts at -4. The loops
    // stop at the end of the area or of the picture, whichever comes first.
    for (int r = r0; r * h < areaH && top + r * h < view.height; ++r) {
      for (int col = c0; col * w < areaW && left + col * w < view.width; ++col) {
        // The last column and row are cut, not squeezed: an area 80 wide with 32-wide tiles leaves
        // 16 for the third, and the source shrinks by the same share, to one texel at least.
        float cw = std::min(w, areaW - col * w), ch = std::min(h, areaH - r * h);
        SDL_Rect part{src.x, src.y, std::max(1, Px(s->w * cw / w)), std::max(1, Px(s->h * ch / h))};
        int x0 = Px(left + col * w), y0 = Px(top + r * h);
        // Both edges are rounded from the exact position, so adjoining tiles share an edge and
        // show no seams.
        SDL_Rect dst{x0, y0, Px(left + col * w + cw) - x0, Px(top + r * h + ch) - y0};
        if (Visible(dst, view.width, view.height)) SDL_RenderCopy(m_renderer, tex, &part, &dst);
      }
    }
    return;
  }

  int pivotX = Px(px * w), pivotY = Px(py * h);
  SDL_Rect dst{static_cast<int>(ax) - pivotX, static_cast<int>(ay) - pivotY, Px(w), Px(h)};
  // Unturned sprites take the plain copy, which needs no rotation and can be tested by its exact
  // box.
  if (std::fabs(pose.angle) < 0.01f) {
    if (Visible(dst, view.width, view.height)) SDL_RenderCopy(m_renderer, tex, &src, &dst);
    return;
  }
  int reach = dst.w + dst.h;  // covers the box turned any way about its pivot
  SDL_Rect bound{static_cast<int>(ax) - reach, static_cast<int>(ay) - reach, 2 * reach, 2 * reach};
  if (!Visible(bound, view.width, view.height)) return;
  // SDL takes this point relative to dst's corner, so it is the pivot, not a position in the
  // picture.
  SDL_Point centre{pivotX, pivotY};
  // SDL turns clockwise on a screen whose y points down; the world turns counter-clockwise.
  SDL_RenderCopyEx(m_renderer, tex, &src, &dst, -pose.angle, &centre, SDL_FLIP_NONE);
}

void SdlSceneRenderer::DrawParticles(Component& c, const RenderView& view) {
  auto& pe = static_cast<ParticleEmitter&>(c);
  const Sprite* s = pe.sprite.sprite;
  // An emitter without a sprite or a loadable texture draws filled squares instead.
  SDL_Texture* tex = s ? m_textures->Atlas(*s->atlas, 0) : nullptr;
  SDL_Rect src = s ? SDL_Rect{s->x, s->y, s->w, s->h} : SDL_Rect{};
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
  float half = view.width / 2, halfH = view.height / 2;
  for (const auto& p : pe.Particles()) {
    // A lifetime of zero counts as the end of life, which avoids the division.
    float t = p.lifetime > 0 ? p.age / p.lifetime : 1;
    Color col = pe.ColorAt(t);
    if (col.a <= 0.002f) continue;
    // At least one pixel, so shrinking particles stay visible until their colour fades out.
    int size = std::max(1, Px(pe.SizeAt(t) * view.pixelsPerUnit));
    float x = std::floor(p.position.x * view.pixelsPerUnit + 0.5f) - m_camX + half;
    float y = m_camY - std::floor(p.position.y * view.pixelsPerUnit + 0.5f) + halfH;
    // Centred on the particle with whole-number halves: a size of 5 starts 2 pixels to the left
    // and above.
    SDL_Rect dst{static_cast<int>(x) - size / 2, static_cast<int>(y) - size / 2, size, size};
    if (!Visible(dst, view.width, view.height)) continue;
    if (tex) {
      Tint(tex, col);
      SDL_RenderCopy(m_renderer, tex, &src, &dst);
    } else {
      SDL_SetRenderDrawColor(m_renderer, Byte(col.r), Byte(col.g), Byte(col.b), Byte(col.a));
      SDL_RenderFillRect(m_renderer, &dst);
    }
  }
}

void SdlSceneRenderer::DrawLights(const RenderView& view, SDL_Texture* target) {
  const Color& amb = view.ambient;
  // Full ambient light leaves nothing for the lights to do.
  if (!view.lights || (amb.r >= 0.999f && amb.g >= 0.999f && amb.b >= 0.999f)) return;
  // Light changes slowly across the picture: the light map is made at half the resolution
  // and stretched over it, a quarter of the work. It is made here, on the CPU, whatever the
  // renderer: a few small sums per light, where a GPU renderer would switch its target twice a
  // frame, and each switch waits for the GPU to finish (a whole frame's wait in a browser).
  const float d = kLightMapDivisor;
  // Rounds up, so an odd size is still covered: 321 pixels need 161 map pixels, which stretch to
  // 322.
  int lw = (view.width + kLightMapDivisor - 1) / kLightMapDivisor,
      lh = (view.height + kLightMapDivisor - 1) / kLightMapDivisor;
  // The map starts out filled with the ambient colour, and each light is added on top of it.
  m_softLights.Begin(lw, lh, Byte(amb.r), Byte(amb.g), Byte(amb.b));
  const SoftwareLightMap::Image glowImage{SdlTextureCache::RadialGlowPixels().data(),
                                          SdlTextureCache::kGlowSide, SdlTextureCache::kGlowSide};
  const SoftwareLightMap::Image boxImage{SdlTextureCache::SoftBoxPixels().data(), SdlTextureCache::kBoxSide,
                                         SdlTextureCache::kBoxSide};
  // Scale, half size and camera are all divided by the same factor, so the formulas below match
  // those for sprites, in map pixels.
  float ppu = view.pixelsPerUnit / d;
  float halfW = view.width / 2 / d, halfH = view.height / 2 / d;
  float camX = m_camX / d, camY = m_camY / d;
  for (Light2D* l : m_lights) {
    float k = Clamp(l->intensity, 0.0f, 4.0f);
    // Intensity may push a channel past 1: 0.5 at intensity 3 is 1.5, which Byte turns into 255.
    // Stronger lights thus saturate instead of wrapping.
    Color c{l->color.r * k, l->color.g * k, l->color.b * k, 1};
    if (k <= 0 || (c.r <= 0.002f && c.g <= 0.002f && c.b <= 0.002f)) continue;
    Vec2 pos = l->GetEntity().Position().xy();
    float cx = pos.x * ppu - camX + halfW;
    float cy = camY - pos.y * ppu + halfH;
    float edge = std::max(0.0f, l->radius) * ppu;
    if (!l->IsArea()) {
      SDL_Rect dst{Px(cx - edge), Px(cy - edge), Px(2 * edge), Px(2 * edge)};
      if (Visible(dst, lw, lh))
        m_softLights.Add(glowImage, {0, 0, glowImage.width, glowImage.height}, {dst.x, dst.y, dst.w, dst.h},
                         Byte(c.r), Byte(c.g), Byte(c.b));
      continue;
    }
    // An area light: the soft box cut in nine, so the full middle takes the box's size and the
    // fading rim the radius, whatever the proportions.
    float bw = std::max(0.0f, l->size.x) * ppu, bh = std::max(0.0f, l->size.y) * ppu;
    // A centre of 50, a width of 20 and a rim of 4 give 36, 40, 60 and 64: the rim lies outside
    // the light's size.
    float xs[4] = {cx - bw / 2 - edge, cx - bw / 2, cx + bw / 2, cx + bw / 2 + edge};
    float ys[4] = {cy - bh / 2 - edge, cy - bh / 2, cy + bh / 2, cy + bh / 2 + edge};
    SDL_Rect whole{Px(xs[0]), Px(ys[0]), Px(xs[3]) - Px(xs[0]), Px(ys[3]) - Px(ys[0])};
    if (!Visible(whole, lw, lh)) continue;
    // Where the soft box image is cut: 8 texels of rim, 16 of middle and 8 of rim. With a radius
    // of 0 the outer strips have no width and are skipped.
    const int cuts[4] = {0, 8, 24, 32};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        SDL_Rect dst{Px(xs[i]), Px(ys[j]), Px(xs[i + 1]) - Px(xs[i]), Px(ys[j + 1]) - Px(ys[j])};
        if (!Visible(dst, lw, lh)) continue;
        m_softLights.Add(boxImage, {cuts[i], cuts[j], cuts[i + 1] - cuts[i], cuts[j + 1] - cuts[j]},
                         {dst.x, dst.y, dst.w, dst.h}, Byte(c.r), Byte(c.g), Byte(c.b));
      }
  }
  // May reach one pixel past the picture at odd sizes. Both ways below stretch the map over this
  // area; the one in memory needs the default target, a canvas of exactly the view's size and one
  // of two 32-bit formats.
  const SoftwareLightMap::Rect all{0, 0, lw * kLightMapDivisor, lh * kLightMapDivisor};
  // A picture of ours in memory: the darkness goes over its pixels here too.
  if (!target && m_canvas && m_canvas->w == view.width && m_canvas->h == view.height &&
      (m_canvas->format->format == SDL_PIXELFORMAT_RGB888 ||
       m_canvas->format->format == SDL_PIXELFORMAT_ARGB8888)) {
    // What SDL still holds (the sprites) lands on the picture before the darkness goes over it.
    SDL_RenderFlush(m_renderer);
    // If the canvas can't be locked, the picture stays at full brightness for this frame.
    if (SDL_LockSurface(m_canvas) != 0) return;
    m_softLights.ModulateOnto(static_cast<uint32_t*>(m_canvas->pixels), m_canvas->pitch, m_canvas->w,
                              m_canvas->h, all, m_canvas->format->format == SDL_PIXELFORMAT_ARGB8888);
    SDL_UnlockSurface(m_canvas);
    return;
  }
  // Any other renderer: the map as one texture, multiplied over the picture.
  if (!m_lightMap || m_lightMapW != lw || m_lightMapH != lh) {
    // The texture is kept between frames and made anew only when the map's size changes. If
    // creation fails it stays null, so the next frame tries again.
    if (m_lightMap) SDL_DestroyTexture(m_lightMap);
    m_lightMap = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, lw, lh);
    m_lightMapW = lw;
    m_lightMapH = lh;
    if (!m_lightMap) return;
    // Multiplies the picture by the map: white leaves a pixel as it is, black turns it black.
    SDL_SetTextureBlendMode(m_lightMap, SDL_BLENDMODE_MOD);
  }
  SDL_UpdateTexture(m_lightMap, nullptr, m_softLights.Pixels(), lw * 4);
  SDL_Rect to{all.x, all.y, all.w, all.h};
  SDL_RenderCopy(m_renderer, m_lightMap, nullptr, &to);
}

void SdlSceneRenderer::DrawUI(const RenderView& view) {
  // Boxes are laid out afresh each frame from the roots Gather collected. Nodes are painted in the
  // order of the resulting list, so later ones cover earlier ones.
  LayoutUIFrom(m_uiRoots, static_cast<float>(view.width), static_cast<float>(view.height), m_uiNodes);
  // Plain fills need this for their alpha to count; textures carry a blend mode of their own.
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
  for (const UINode& n : m_uiNodes) {
    Entity& e = *n.entity;
    UIImage* img = e.GetComponent<UIImage>();
    if (img && img->IsEnabled()) {
      Color col = img->color;
      if (UIButton* b = e.GetComponent<UIButton>(); b && b->IsEnabled()) col = Mul(col, b->Tint());
      float f = img->FillAmount();
      SDL_Rect dst = RectOf(n.box);
      const Sprite* s = img->sprite.sprite;
      SDL_Rect src = s ? SDL_Rect{s->x, s->y, s->w, s->h} : SDL_Rect{};
      // A partial fill crops the image instead of squeezing it: box and source are shortened by
      // the same share. A box 100 wide at 0.3 becomes 30, and with "RightToLeft" it moves 70 to
      // the right so the right end stays put.
      if (f < 1) {
        const std::string& dir = img->fillDirection;
        bool vertical = dir == "BottomToTop" || dir == "TopToBottom";
        bool fromEnd = dir == "RightToLeft" || dir == "BottomToTop";
        // References to the chosen axis let the same arithmetic serve both directions.
        int& len = vertical ? dst.h : dst.w;
        int& at = vertical ? dst.y : dst.x;
        int full = len;
        len = Px(full * f);
        if (fromEnd) at += full - len;
        int& slen = vertical ? src.h : src.w;
        int& sat = vertical ? src.y : src.x;
        int sfull = slen;
        // Keeps at least one texel of a sprite, since a thin box could otherwise get an empty
        // source.
        slen = std::max(s ? 1 : 0, Px(sfull * f));
        if (fromEnd) sat += sfull - slen;
      }
      if (dst.w > 0 && dst.h > 0 && col.a > 0) {
        if (s) {
          if (SDL_Texture* tex = m_textures->Atlas(*s->atlas, 0)) {
            Tint(tex, col);
            SDL_RenderCopy(m_renderer, tex, &src, &dst);
          }
        } else {
          SDL_SetRenderDrawColor(m_renderer, Byte(col.r), Byte(col.g), Byte(col.b), Byte(col.a));
          SDL_RenderFillRect(m_renderer, &dst);
        }
      }
      // The keyboard's and the pad's focus: a light rim, readable on any button colour.
      UIButton* b = e.GetComponent<UIButton>();
      UISlider* sl = e.GetComponent<UISlider>();
      bool focused = (b && b->IsEnabled() && b->IsFocused()) || (sl && sl->IsEnabled() && sl->IsFocused());
      // The rim belongs to a node with an enabled image that is completely filled; a partly filled
      // bar gets none.
      if (focused && f >= 1 && dst.w > 0) {
        SDL_SetRenderDrawColor(m_renderer, 255, 244, 214, 255);
        // Two one-pixel outlines, one inside the other, make a rim 2 pixels wide just outside the
        // box.
        SDL_Rect rim{dst.x - 2, dst.y - 2, dst.w + 4, dst.h + 4};
        SDL_RenderDrawRect(m_renderer, &rim);
        rim = {dst.x - 1, dst.y - 1, dst.w + 2, dst.h + 2};
        SDL_RenderDrawRect(m_renderer, &rim);
      }
    }
    UIText* text = e.GetComponent<UIText>();
    if (text && text->IsEnabled() && !text->text.empty()) {
      const auto* label = m_text->Get(text->font, Px(text->fontSize), text->outline, text->text);
      // Text is the last thing drawn for a node, so skipping ahead loses only the label.
      if (!label) continue;
      float x = n.box.x;
      // Alignments other than these two start at the left edge. In a box 100 wide, a label of 40
      // moves by 30 for "Center" and 60 for "Right".
      if (text->alignment == "Center")
        x += (n.box.w - label->width) / 2;
      else if (text->alignment == "Right")
        x += n.box.w - label->width;
      float y = n.box.y + (n.box.h - label->height) / 2;
      SDL_Rect dst{Px(x), Px(y), label->width, label->height};
      Tint(label->texture, text->color);
      SDL_RenderCopy(m_renderer, label->texture, nullptr, &dst);
    }
  }
}

void SdlSceneRenderer::DrawOverlay(const TouchOverlay& overlay, float opacity) {
  // The lower limit keeps the controls faintly visible even at an opacity of 0.
  float a = Clamp(opacity, 0.05f, 1.0f);
  // A sprite named by the layout over the box of the circle; false when it cannot be drawn.
  auto sprite = [&](const std::string& name, Vec2 c, float r, float alpha) {
    // The prefix is 7 characters long, and the rest is the sprite's name. Names without it, empty
    // ones included, return false, and the caller draws a circle instead.
    if (name.rfind("sprite:", 0) != 0) return false;
    const Sprite* s = m_assets.GetSprite(name.substr(7));
    SDL_Texture* tex = s ? m_textures->Atlas(*s->atlas, 0) : nullptr;
    if (!tex) return false;
    SDL_Rect src{s->x, s->y, s->w, s->h};
    SDL_Rect dst{Px(c.x - r), Px(c.y - r), Px(2 * r), Px(2 * r)};
    Tint(tex, {1, 1, 1, alpha});
    SDL_RenderCopy(m_renderer, tex, &src, &dst);
    return true;
  };
  auto circle = [&](Vec2 c, float r, Color fill) {
    SDL_Rect dst{Px(c.x - r), Px(c.y - r), Px(2 * r), Px(2 * r)};
    Tint(m_textures->Disc(), fill);
    SDL_RenderCopy(m_renderer, m_textures->Disc(), nullptr, &dst);
    // The rim keeps one pale colour and takes only the alpha of the fill, so both fade together.
    Tint(m_textures->Ring(), {0.95f, 0.92f, 0.85f, fill.a});
    SDL_RenderCopy(m_renderer, m_textures->Ring(), nullptr, &dst);
  };
  for (const auto& c : overlay.Layout().controls) {
    if (!overlay.IsShownControl(c)) continue;
    bool pressed = overlay.IsPressed(c);
    Vec2 centre = overlay.CenterOf(c);
    // May go above 1, since Byte clamps it: 0.8 pressed is 1.12 and draws fully opaque.
    float alpha = a * (pressed ? 1.4f : 1.0f);
    // A control drawn from a sprite gets neither the circle nor the text label.
    if (sprite(pressed ? c.pressedSprite : c.sprite, centre, c.radius, alpha)) continue;
    circle(centre, c.radius, {0.1f, 0.09f, 0.12f, alpha});
    if (c.label.empty()) continue;
    if (const auto* label =
            m_text->Get("DejaVuSans-Bold", std::max(6, Px(c.radius * 0.8f)), false, c.label)) {
      SDL_Rect dst{Px(centre.x - label->width / 2.0f), Px(centre.y - label->height / 2.0f), label->width,
                   label->height};
      // The label is made more opaque than its disc so it stays readable on a faint control.
      Tint(label->texture, {1, 1, 1, std::min(1.0f, alpha * 1.5f)});
      SDL_RenderCopy(m_renderer, label->texture, nullptr, &dst);
    }
  }
  const TouchLayout& l = overlay.Layout();
  if (!l.floatingStick) return;
  auto st = overlay.StickState();
  float knob = l.stickRadius * 0.5f;
  // The stick is dimmer at rest than the buttons and as bright as a pressed one while in use.
  float alpha = a * (st.active ? 1.4f : 0.8f);
  if (!sprite(l.stickBaseSprite, st.origin, l.stickRadius, alpha))
    circle(st.origin, l.stickRadius, {0.1f, 0.09f, 0.12f, alpha});
  // Drawn after the base so the knob lies on top. Base and knob fall back to circles separately,
  // so a layout may give a sprite for just one.
  if (!sprite(l.stickKnobSprite, st.knob, knob, alpha)) circle(st.knob, knob, {0.9f, 0.88f, 0.82f, alpha});
}

}  // namespace uc::detail
