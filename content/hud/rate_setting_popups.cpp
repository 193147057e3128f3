// Popup templates "Prefabs/rateUI" (five stars and submit) and
// "Prefabs/SettingUI" (the sound and data-use switches). Built inactive; the HUD parents and
// activates them and each runs its own show.
#include "content/hud/hud_parts.h"
#include "content/hud/hud_widgets.h"
#include "engine/app/application.h"
#include "engine/app/resources.h"
#include "game/progress/game_define.h"
#include "game/ui/backdrop_fade.h"
#include "game/ui/rate_ui.h"
#include "game/ui/setting_ui.h"

namespace content::hud {

namespace {

// Switches the root off before the caller adds the popup component, so that component does not
// wake while its buttons, lists and state pointers are still being filled in. Both builders below
// return the root still inactive.
eng::GameObject* PopupRoot(const char* name, eng::Transform* parent) {
  auto* root = eng::ui::CreateUIObject(name, parent);
  root->SetActive(false);
  eng::ui::RectOf(root)->Stretch();
  return root;
}

// Call it before the panel is made: siblings draw in order, so the dimming image has to come first
// to lie behind the panel.
void Dim(eng::GameObject* root) {
  auto* dim = FullNode(root, "dim")->AddComponent<eng::ui::Image>();
  dim->color = {0, 0, 0.04f, 0.6f};
  FadeBackdropWithPopup(dim);
}

// Anchors the ribbon to the middle of the panel's top edge with no offset, so half of its 160
// units stands above the panel. That overhang is the 80 the builders add when they fit the panel
// to the screen. The ribbon takes no presses.
eng::GameObject* TitleRibbon(eng::GameObject* panel, const char* text, glm::vec4 color,
                             float width) {
  auto* ribbon = Panel(panel, "ribbon", {{0.5f, 1}, {0, 0}, {width, 160}}, color, 56, 7, kWhite);
  ribbon->raycastTarget = false;
  Label(&ribbon->gameObject(), "title", text, 84, {{0.5f, 0.5f}, {0, 0}, {width - 40, 130}}, kWhite,
        7);
  return &ribbon->gameObject();
}

// Builds the popup from back to front: dimming, panel, then contents. The lambdas hold the raw
// RateUI pointer, which works because the buttons are descendants of the object that carries it.
eng::GameObject* MakeRateUI(eng::Transform* parent) {
  auto* root = PopupRoot(GameDefine::rateUI, parent);
  auto* ui = root->AddComponent<RateUI>();
  Dim(root);
  auto* panel = Panel(root, "panel", {{0.5f, 0.5f}, {0, 0}, {940, 1000}}, kPopupNavy, 60, 8, kGold);
  auto* p = &panel->gameObject();
  // Panel height plus the 80 units of ribbon above it, so the title is counted when the panel is
  // fitted. A change to the panel's height has to be repeated here.
  FitPanelToScreen(p, parent, 1000 + 80);
  KeepClearOfMRec(p, 80);
  TitleRibbon(p, "RATE US", kPurple, 700);
  CloseButton(p, [ui] { ui->Close(); });
  Icon(p, "heart", "heart", {{0.5f, 1}, {0, -300}, {170, 170}}, kRed);
  Label(p, "question", "Enjoying Fuse & Clash?", 62, {{0.5f, 1}, {0, -440}, {860, 80}}, kGold, 5);
  Label(p, "ask", "Tap a star to rate the game", 44, {{0.5f, 1}, {0, -520}, {860, 64}}, kWhite, 4);
  for (int i = 0; i < 5; ++i) {
    // Ratings run from 1 to 5 while the loop runs from 0. The offset (i - 2) * 168 centres the
    // row: -336, -168, 0, 168, 336, which leaves 18 units between the 150-wide stars.
    const int star = i + 1;
    auto* btn =
        Node(p, "star" + std::to_string(star), {{0.5f, 0.5f}, {(i - 2) * 168.f, -130}, {150, 150}});
    auto* hit = btn->AddComponent<eng::ui::Image>();
    hit->sprite = eng::ui::Sprite::MakeCircle();
    // Fully transparent: the circle is there for the press area, and the star pictures are
    // separate children.
    hit->color = glm::vec4(1, 1, 1, 0);
    MakeButton(btn, [ui, star] { ui->OnClickStar(star); });
    // The dark star is 150 wide and the lighter one over it 124, so a dark rim of about 13 units
    // shows around an unlit star. The gold one is 150 again and covers both.
    Icon(btn, "empty", "star", {{0.5f, 0.5f}, {0, 0}, {150, 150}},
         glm::vec4(0.05f, 0.07f, 0.18f, 1));
    Icon(btn, "outline", "star", {{0.5f, 0.5f}, {0, 0}, {124, 124}},
         glm::vec4(0.3f, 0.36f, 0.6f, 1));
    auto* filled = Icon(btn, "filled", "star", {{0.5f, 0.5f}, {0, 0}, {150, 150}}, kGold);
    filled->gameObject().SetActive(false);
    // Pushed in loop order, so the gold picture of rating n sits at liStar[n - 1]. It starts
    // hidden, so no star is lit at first.
    ui->liStar.push_back(&filled->gameObject());
  }
  auto* submit =
      BigButton(p, "btnSubmit", {{0.5f, 0}, {0, 120}, {460, 150}}, kGreen, [ui] { ui->Submit(); });
  Label(submit, "text", "SUBMIT", 70, {{0.5f, 0.5f}, {0, 0}, {440, 100}}, kWhite, 6);
  return root;
}

// One look of a switch row: its icon at the left and, at the right, a pill
// with its knob at the "on" or "off" end.
eng::GameObject* SwitchLook(eng::GameObject* row, const char* name, bool on, const char* iconName,
                            const char* icon) {
  // Each look fills the whole row, so the on and off versions lie exactly over each other and
  // swapping them moves nothing.
  auto* look = FullNode(row, name);
  Icon(look, iconName, icon, {{0, 0.5f}, {90, 0}, {100, 100}},
       on ? kWhite : glm::vec4(1, 1, 1, 0.6f));
  auto* sw = Node(look, "switch", {{1, 0.5f}, {-160, 0}, {250, 110}});
  auto* pill =
      Panel(sw, "pill", {{0.5f, 0.5f}, {0, 0}, {250, 110}}, on ? kGreen : kGrey, 55, 5, kWhite);
  // Presses must reach the row behind, which is the actual button; the knob gives them up for the
  // same reason.
  pill->raycastTarget = false;
  // The word sits on the side the knob leaves free: ON at -50 with the knob at 70, OFF at 50 with
  // the knob at -70.
  Label(sw, "text", on ? "ON" : "OFF", 48, {{0.5f, 0.5f}, {on ? -50.f : 50.f, 0}, {120, 70}},
        kWhite, 4);
  auto* knob = Node(sw, "knob", {{0.5f, 0.5f}, {on ? 70.f : -70.f, 0}, {90, 90}})
                   ->AddComponent<eng::ui::Image>();
  knob->sprite = eng::ui::Sprite::MakeCircle().WithBorder(4, glm::vec4(0, 0, 0, 0.15f));
  knob->color = kWhite;
  knob->raycastTarget = false;
  return look;
}

eng::GameObject* MakeSettingUI(eng::Transform* parent) {
  auto* root = PopupRoot(GameDefine::settingUI, parent);
  auto* ui = root->AddComponent<SettingUI>();
  Dim(root);
  auto* panel = Panel(root, "panel", {{0.5f, 0.5f}, {0, 0}, {900, 1000}}, kPopupNavy, 60, 8, kGold);
  auto* p = &panel->gameObject();
  FitPanelToScreen(p, parent, 1000 + 80);
  KeepClearOfMRec(p, 80);
  TitleRibbon(p, "SETTINGS", kBlue, 680);
  CloseButton(p, [ui] { ui->Close(); });

  const glm::vec4 rowColor(0.2f, 0.25f, 0.48f, 1), rowEdge(1, 1, 1, 0.3f);
  auto* row =
      Panel(p, "btnSwitchSound", {{0.5f, 0.5f}, {0, 160}, {780, 190}}, rowColor, 40, 4, rowEdge);
  auto* r = &row->gameObject();
  MakeButton(r, [ui] { ui->OnClickSwitchSound(); });
  Label(r, "caption", "SOUND", 62, {{0, 0.5f}, {290, 0}, {260, 90}}, kWhite, 5);
  // Both looks are left active here, one over the other; these two pointers are how the popup
  // shows one and hides the other.
  ui->soundOnState = SwitchLook(r, "soundOnState", true, "iconSoundOn", "sound");
  ui->soundOffState = SwitchLook(r, "soundOffState", false, "iconSoundOff", "sound_off");

  // The data-use answer of the consent prompt, to change at any time.
  auto* adsRow = Panel(p, "btnSwitchAdsConsent", {{0.5f, 0.5f}, {0, -60}, {780, 190}}, rowColor, 40,
                       4, rowEdge);
  auto* a = &adsRow->gameObject();
  MakeButton(a, [ui] { ui->OnClickSwitchAdsConsent(); });
  // Centred at 320 and 320 wide, the caption runs from 160 to 480. The icon ends at 140 and the
  // pill starts at 495 in the 780-wide row, so a longer caption needs a smaller font rather than a
  // wider box.
  Label(a, "caption", "PERSONAL ADS", 50, {{0, 0.5f}, {320, 0}, {320, 90}}, kWhite, 5);
  ui->adsConsentOnState = SwitchLook(a, "adsConsentOnState", true, "iconAdsOn", "ad");
  ui->adsConsentOffState = SwitchLook(a, "adsConsentOffState", false, "iconAdsOff", "ad");
  Label(p, "adsConsentNote", "Off: ads still show, but not chosen from your data", 34,
        {{0.5f, 0.5f}, {0, -200}, {800, 60}}, glm::vec4(1, 1, 1, 0.75f), 3);

  Label(p, "version", "Version " + eng::Application::version(), 36, {{0.5f, 0}, {0, 80}, {700, 50}},
        glm::vec4(1, 1, 1, 0.6f), 3);
  return root;
}

}  // namespace

// Hands over the builder functions under prefab path plus popup name. A lookup must use the same
// joined key, while the built object itself carries just the name.
void RegisterRateAndSettingTemplates() {
  const std::string path = GameDefine::prefabPath;
  eng::Resources::RegisterPrefab(path + GameDefine::rateUI, MakeRateUI);
  eng::Resources::RegisterPrefab(path + GameDefine::settingUI, MakeSettingUI);
}

}  // namespace content::hud
