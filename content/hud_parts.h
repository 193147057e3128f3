// The pieces BuildHud assembles: result screen, popup templates, card pictures.
#pragma once
#include "engine/core/object.h"

class UIResult;

namespace content::hud {

// The result screen on the HUD canvas, hidden until a level ends.
UIResult* BuildResultScreen(eng::GameObject* canvas);
// "Prefabs/CardUI" and "Prefabs/NewCardUI".
void RegisterPopupTemplates();
// Every catalogue card without a picture gets its portrait (or a drawn
// stand-in when nothing can render) and a dark silhouette when locked.
void AssignCardPictures();

}  // namespace content::hud
