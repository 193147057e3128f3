// HpBarTint: the bar colour follows the bar picture's name.
#include "game/battle/hp_bar_tint.h"

#include "engine/ui/image.h"

namespace content {

void HpBarTint::LateUpdate() {
  if (!bar || bar->sprite.name == applied_) return;
  applied_ = bar->sprite.name;
  bar->color = applied_ == kHpEnemySprite ? kHpEnemyColor : kHpAllyColor;
}

}  // namespace content
