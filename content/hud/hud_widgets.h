// Small builders for the HUD and popup layouts: panels, labels, icons and
// buttons placed on the 1080 x 1920 reference canvas.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/ui/ui.h"
#include "engine/ui/ui_build.h"

class MRecClearance;

namespace content::hud {

// Colours of the interface.
inline constexpr glm::vec4 kWhite{1, 1, 1, 1};
inline constexpr glm::vec4 kInk{0.07f, 0.09f, 0.2f, 1};  // text outlines
inline constexpr glm::vec4 kNavy{0.1f, 0.14f, 0.32f, 0.92f};
// Popup panels: opaque, so the field does not show through their pages.
inline constexpr glm::vec4 kPopupNavy{0.1f, 0.14f, 0.32f, 1};
inline constexpr glm::vec4 kGold{1.f, 0.8f, 0.2f, 1};
inline constexpr glm::vec4 kGreen{0.3f, 0.78f, 0.3f, 1};
inline constexpr glm::vec4 kBlue{0.22f, 0.56f, 0.95f, 1};
inline constexpr glm::vec4 kOrange{1.f, 0.5f, 0.14f, 1};
inline constexpr glm::vec4 kPurple{0.6f, 0.3f, 0.9f, 1};
inline constexpr glm::vec4 kRed{0.9f, 0.2f, 0.22f, 1};
inline constexpr glm::vec4 kGrey{0.55f, 0.58f, 0.66f, 1};
// Daily-gift tiles of the days still to claim.
inline constexpr glm::vec4 kTileGold{1.f, 0.72f, 0.18f, 1};

// Nodes, panels and press targets are the engine's layout builders.
using eng::ui::FullNode;
using eng::ui::MakeButton;
using eng::ui::Node;
using eng::ui::Panel;
using eng::ui::Place;

// A label that never takes the pointer, white with a dark outline by default.
eng::ui::Text* Label(eng::GameObject* parent, const std::string& name, const std::string& text,
                     int fontSize, const Place& p, glm::vec4 color = kWhite, float outline = 4);
// Least size a shrinking number may take: still readable on the smallest
// window (half a canvas unit per pixel at 540 wide).
inline constexpr int kNumberMinSize = 26;
// Coin amounts, prices and stats shrink to stay inside their box, down to `minSize`.
eng::ui::Text* FitToBox(eng::ui::Text* t, int minSize = kNumberMinSize);
// A procedural icon ("coin", "gear", ...).
eng::ui::Image* Icon(eng::GameObject* parent, const std::string& name, const std::string& icon,
                     const Place& p, glm::vec4 color = kWhite);
// A chunky game button: coloured rounded face with a darker bottom lip.
eng::GameObject* BigButton(eng::GameObject* parent, const std::string& name, const Place& p,
                           glm::vec4 color, std::function<void()> onClick);
// A round red close button at the top-right corner of a popup panel.
eng::GameObject* CloseButton(eng::GameObject* panel, std::function<void()> onClick);
// Scales a popup panel of `height` canvas units down so it fits, with a
// margin, into the screen height of the canvas above `parent` (short, wide
// windows); tall phones keep it at full size.
void FitPanelToScreen(eng::GameObject* panel, eng::Transform* parent, float height);
// Keeps a popup's panel (a child of the popup root) clear of the shown MREC;
// `topOverhang` / `bottomOverhang`: how far its children stand out over its
// top and lower edges. After any FitPanelToScreen: the panel's size then is
// its own.
MRecClearance* KeepClearOfMRec(eng::GameObject* panel, float topOverhang, float bottomOverhang = 0);
// Pulse clip (scale 1 -> s -> 1) played on demand; `loop` repeats it.
eng::ui::SimpleAnimation* Pulse(eng::GameObject* obj, float s, float seconds, bool loop);

}  // namespace content::hud
