/*
 * Shows a caption while the player is in the sign's trigger, worded for the input device used
 * last. The trigger handlers set playerNear and show or hide the box; OnFrame keeps the wording
 * current in between.
 */
#include "menus/TutorialSign.h"

#include "engine/TriggerCount.h"

namespace uc {

const std::string& TutorialSign::TextFor(const std::string& device) const {
  const std::string& own = device == "pad" ? pad : device == "touch" ? touch : keyboard;
  // A device without its own text, or with an unknown name, gets the keyboard text.
  return own.empty() ? keyboard : own;
}

void TutorialSign::OnStart() {
  if (Entity* box = captionBox.Get()) box->SetActive(false);
}

void TutorialSign::OnFrame(float) {
  if (!playerNear) return;
  // The player may pick up a pad or touch the screen while reading.
  const std::string& text = TextFor(Input().LastDevice());
  // The text is set only when the wording differs, not on every frame.
  if (caption->text != text) caption->SetText(text);
}

void TutorialSign::OnTriggerEnter(Collider& other) {
  if (!CountIn(playerParts, other, "Player")) return;
  playerNear = true;
  caption->SetText(TextFor(Input().LastDevice()));
  captionBox->SetActive(true);
}

void TutorialSign::OnTriggerExit(Collider& other) {
  if (!CountOutLast(playerParts, other, "Player")) return;
  playerNear = false;
  captionBox->SetActive(false);
}

}  // namespace uc
