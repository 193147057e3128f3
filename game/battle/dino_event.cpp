// DinoEvent: animation event "Attack" -> Dinosaur::CheckAttack.
#include "game/battle/dino_event.h"

#include "game/battle/dinosaur.h"

void DinoEvent::Attack() {
  // With no dinosaur set the event does nothing, yet OnMessage still reports it as handled.
  if (dinosaur) dinosaur->CheckAttack();
}

bool DinoEvent::OnMessage(std::string_view name) {
  if (name != "Attack") return false;
  Attack();
  return true;
}
