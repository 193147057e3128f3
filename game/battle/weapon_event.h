// WeaponEvent: receives the warrior model's "Attack" animation event.
#pragma once
#include "engine/core/object.h"

class Character;

class WeaponEvent : public eng::Component {
 public:
  Character* character = nullptr;

  // Animation event "Attack": one shot decision.
  void Attack();
  bool OnMessage(std::string_view name) override;
};
