// The close tween both card panels share: shrink into the card button.
#pragma once

namespace eng {
class GameObject;
}

// Called by the card panels when they close: `panel` flies to the HUD's card
// icon while shrinking, then the button's pulse restarts and the panel is
// destroyed; the medium ad is hidden.
void CardFlyBack(eng::GameObject* panel);
