// DropMoney: a pooled floating coin label; rises and fades, then returns
// itself to its pool so a long fight never exhausts it.
#pragma once
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace eng::ui {
class Text;
}

class DropMoney : public eng::Component {
 public:
  eng::ui::Text* money = nullptr;  // "$" and the amount
  float riseHeight = 1.2f;         // world units over the label's life
  float duration = 1.0f;           // seconds until it goes back to the pool

  // Starts the rise when the pool activates the label.
  void OnEnable() override;
  eng::Routine CRise();
};
