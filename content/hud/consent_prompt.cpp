// The data-consent prompt of the play scene, on its own canvas above the HUD
// and every popup. The scene places it only until an answer is stored.
#include "content/hud/hud_parts.h"
#include "content/hud/hud_widgets.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/view_cover.h"
#include "game/progress/game_define.h"
#include "game/ui/backdrop_fade.h"
#include "game/ui/request_data_ui.h"

namespace content::hud {

void BuildConsentPrompt() {
  if (eng::Prefs::Get().GetInt(GameDefine::is_cache_irc_consent, 0) == 1) return;
  auto* canvasObj = eng::ui::CreateUIObject("ConsentCanvas");
  canvasObj->SetActive(false);
  canvasObj->AddComponent<eng::ui::Canvas>()->sortingOrder = 30;
  canvasObj->AddComponent<eng::ui::CanvasScaler>()->SetScreenMatchMode(
      eng::ui::CanvasScaler::ScreenMatchMode::Expand);  // whole on any window

  auto* root = FullNode(canvasObj, "RequestDataUI");
  // A press on the prompt answers it and is not the play scene's (the
  // tutorial's first press, a drag on the field).
  root->AddComponent<eng::ui::ViewCover>();
  auto* ui = root->AddComponent<RequestDataUI>();
  auto* dim = FullNode(root, "dim")->AddComponent<eng::ui::Image>();
  dim->color = {0, 0, 0.04f, 0.72f};
  FadeBackdropWithPopup(dim);
  auto* panel = Panel(root, "panel", {{0.5f, 0.5f}, {0, 0}, {940, 1180}}, kPopupNavy, 60, 8, kGold);
  auto* p = &panel->gameObject();
  FitPanelToScreen(p, &root->transform(), 1180 + 80);
  auto* ribbon = Panel(p, "ribbon", {{0.5f, 1}, {0, 0}, {760, 160}}, kBlue, 56, 7, kWhite);
  ribbon->raycastTarget = false;
  Label(&ribbon->gameObject(), "title", "YOUR DATA", 84, {{0.5f, 0.5f}, {0, 0}, {720, 130}}, kWhite,
        7);
  auto* badge = Node(p, "badge", {{0.5f, 1}, {0, -310}, {200, 200}});
  auto* badgeBg = badge->AddComponent<eng::ui::Image>();
  badgeBg->sprite = eng::ui::Sprite::MakeCircle().WithBorder(7, kWhite);
  badgeBg->color = kGreen;
  badgeBg->raycastTarget = false;
  Icon(badge, "icon", "check", {{0.5f, 0.5f}, {0, 0}, {120, 120}});
  Label(p, "text",
        "We and our ad partners use your device's advertising ID to show ads that fit you "
        "and keep Fuse & Clash free.",
        46, {{0.5f, 0.5f}, {0, 20}, {820, 250}}, kWhite, 3);
  Label(p, "question", "Do you agree to this use of your data?", 46,
        {{0.5f, 0.5f}, {0, -170}, {820, 120}}, kGold, 4);
  auto* yes = BigButton(p, "btnYes", {{0.5f, 0}, {210, 130}, {360, 150}}, kGreen,
                        [ui] { ui->OnClickYes(); });
  Label(yes, "text", "YES", 72, {{0.5f, 0.5f}, {0, 0}, {340, 100}}, kWhite, 6);
  auto* no =
      BigButton(p, "btnNo", {{0.5f, 0}, {-210, 130}, {360, 150}}, kGrey, [ui] { ui->OnClickNo(); });
  Label(no, "text", "NO", 72, {{0.5f, 0.5f}, {0, 0}, {340, 100}}, kWhite, 6);
  canvasObj->SetActive(true);
}

}  // namespace content::hud
