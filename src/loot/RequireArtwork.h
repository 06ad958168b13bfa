#pragma once
#include "engine/Assets.h"
#include "engine/Fields.h"

namespace uc {

/// Fails the record being read, naming its `artwork` field, when it has no picture.
inline void RequireArtwork(const SpriteRef& artwork, LoadContext& ctx) {
  if (artwork) return;
  PushFieldName(ctx, "artwork");
  FailField(ctx, "every item needs its artwork (\"sprite:<atlas>/<frame>\")");
}

}  // namespace uc
