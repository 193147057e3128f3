// ProgressItem: the view of one step of the HUD's level progress strip.
#pragma once
#include "engine/core/object.h"

namespace eng::ui {
class Image;
}

class ProgressItem : public eng::Component {
 public:
  eng::ui::Image* image = nullptr;  // fill, drawn only for steps reached
  eng::GameObject* battleIcon = nullptr;
  eng::GameObject* bossIcon = nullptr;
};
