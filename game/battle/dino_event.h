// DinoEvent: receives the dinosaur model's "Attack" animation event.
#pragma once
#include "engine/core/object.h"

class Dinosaur;

class DinoEvent : public eng::Component {
 public:
  Dinosaur* dinosaur = nullptr;

  // Animation event "Attack": one bite.
  void Attack();
  bool OnMessage(std::string_view name) override;
};
