// HpBarTint: colours a health bar after its picture. Our pictures are
// procedural shapes without pixels, so the ally/enemy colour that a painted
// bar picture would carry is applied to the bar's image here.
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/object.h"

namespace eng::ui {
class Image;
}

namespace content {

inline constexpr const char* kHpAllySprite = "hp_ally";
inline constexpr const char* kHpEnemySprite = "hp_enemy";
inline const glm::vec4 kHpAllyColor{0.35f, 0.88f, 0.25f, 1};
inline const glm::vec4 kHpEnemyColor{0.95f, 0.25f, 0.2f, 1};

class HpBarTint : public eng::Component {
 public:
  eng::ui::Image* bar = nullptr;

  // Late in every frame: follows a picture swapped by the unit's Init.
  void LateUpdate() override;

 private:
  std::string applied_;
};

}  // namespace content
