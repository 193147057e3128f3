// The pieces BuildHud assembles: result screen, popup templates, card pictures.
#pragma once
#include "engine/core/object.h"

class UIResult;

namespace content::hud {

// The result screen on the HUD canvas, hidden until a level ends; a claim's
// coins fly to `coinCounter`.
UIResult* BuildResultScreen(eng::GameObject* canvas, eng::Transform* coinCounter);
// Every popup template: "Prefabs/CardUI", "NewCardUI", "DailyGift", "rateUI", "SettingUI".
void RegisterPopupTemplates();
// "Prefabs/DailyGift".
void RegisterDailyGiftTemplate();
// "Prefabs/rateUI" and "Prefabs/SettingUI".
void RegisterRateAndSettingTemplates();
// The tutorial's backdrop, hands and hint panels on the HUD canvas, with the
// Tutorial that shows them.
void BuildTutorialLayer();
// The data-consent prompt, while no answer is stored.
void BuildConsentPrompt();
// Every catalogue card without a picture gets its portrait (or a drawn
// stand-in when nothing can render) and a dark silhouette when locked.
void AssignCardPictures();

}  // namespace content::hud
