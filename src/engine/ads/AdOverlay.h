#pragma once
/// Builds the on-screen entity of a local house ad in a scene: the banner strip along the bottom
/// edge, or the full-screen card with its close control.
#include "engine/Math.h"
#include "engine/ads/AdService.h"

namespace uc {

class Entity;
class World;
class LocalAdService;

Entity& BuildAdOverlay(World& world, AdKind kind, LocalAdService& service);
/// The banner strip's size in logical pixels.
Vec2 BannerOverlaySize();

}  // namespace uc
