/*
 * Leaving takes two steps: OpenDoor only sets a flag and raises the load screen, and the next stay
 * callback from a player collider saves the run and changes scene.
 */
#include "run/Exit.h"

#include "engine/TriggerCount.h"
#include "menus/AudioManager.h"
#include "run/GameManager.h"
#include "run/SaveSystem.h"

namespace uc {

int Exit::NextScene(float dificulty) {
  // Difficulty grows by 0.5 a stage, which a float holds exactly, so equality works: a run's
  // fourth stage has 2 and leads to scene 3.
  if (dificulty == 2) return 3;
  if (dificulty == 4) return 4;
  return 2;
}

void Exit::OnStart() {
  manager = GetWorld().FindByType<GameManager>();
  audioM = GetWorld().FindByType<AudioManager>();
  openUI->SetActive(false);
}

void Exit::OnFrame(float) { pausedPrompt.Frame(openUI.Get(), Time().timeScale <= 0, playerParts > 0); }

void Exit::OpenDoor() {
  doorOpen = true;
  manager->LoadScreen();
  audioM->Stop("Theme");
}

void Exit::OnTriggerEnter(Collider& other) { CountIn(playerParts, other, "Player"); }

void Exit::OnTriggerStay(Collider& other) {
  Entity& e = other.GetEntity();
  // A door dropped into a generated room must never be walled in.
  if (e.CompareTag("Tile")) Destroy(e);
  if (!e.CompareTag("Player")) return;
  openUI->SetActive(true);
  if (!doorOpen) return;
  manager->SavePlayer();
  GetWorld().LoadScene(NextScene(manager->player->RunRecord().dificulty));
}

void Exit::OnTriggerExit(Collider& other) {
  if (CountOutLast(playerParts, other, "Player")) openUI->SetActive(false);
}

}  // namespace uc
