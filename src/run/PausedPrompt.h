#pragma once
#include "engine/Entity.h"

namespace uc {

/// A door's prompt must neither lie over the pause menu nor take its taps: while the game is
/// paused it is hidden, and when the game goes on it comes back if the player is still there.
class PausedPrompt {
 public:
  void Frame(Entity* prompt, bool paused, bool playerThere) {
    if (!prompt) return;
    if (paused) {
      if (prompt->ActiveSelf()) {
        prompt->SetActive(false);
        hidden = true;
      }
    } else if (hidden) {
      hidden = false;
      if (playerThere) prompt->SetActive(true);
    }
  }

 private:
  bool hidden = false;
};

}  // namespace uc
