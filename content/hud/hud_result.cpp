// The result screen on the HUD canvas: dimmed backdrop, a panel with the
// victory or defeat ribbon, the base payout, the multiplier wheel with its
// turning arrow, the two claim buttons, the late "No, thanks" and the coin
// burst of a claim.
#include <fmt/format.h>

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

#include "content/hud/hud_parts.h"
#include "content/hud/hud_widgets.h"
#include "engine/core/engine.h"
#include "engine/ui/ui.h"
#include "game/progress/remote_config.h"
#include "game/ui/backdrop_fade.h"
#include "game/ui/mrec_clearance.h"
#include "game/ui/ui_result.h"
#include "game/ui/ui_result_coin_burst.h"

namespace content::hud {

namespace {

// Eight sectors of 45 degrees, centred so that together they cover the wheel.
const std::vector<XBonus>& Sectors() {
  static const std::vector<XBonus> s = {{-22, 2},  {-67, 3},  {-112, 2}, {-157, 5},
                                        {-202, 2}, {-247, 3}, {-292, 2}, {-337, 4}};
  return s;
}

glm::vec4 SectorColor(int x) {
  switch (x) {
    case 5: return {0.95f, 0.3f, 0.35f, 1};
    case 4: return {0.62f, 0.36f, 0.95f, 1};
    case 3: return {0.25f, 0.62f, 0.98f, 1};
    default: return {0.3f, 0.8f, 0.42f, 1};
  }
}

eng::GameObject* Ribbon(eng::GameObject* panel, const char* name, const char* title,
                        glm::vec4 color) {
  auto* ribbon = Panel(panel, name, {{0.5f, 1}, {0, 0}, {820, 180}}, color, 60, 8, kWhite);
  ribbon->raycastTarget = false;
  Label(&ribbon->gameObject(), "title", title, 104, {{0.5f, 0.5f}, {0, 0}, {800, 160}}, kWhite, 8);
  return &ribbon->gameObject();
}

// The full layout, and the compact one used while the MREC is up: a shorter
// panel, a smaller wheel, the buttons closer and no stars over the title,
// so the texts and buttons keep their size in the room above the ad.
struct ResultLayout {
  float panelHeight, wheelScale, topOverhang;
  glm::vec2 wheelAt;
  float x2At, claimAt;  // button centres above the panel's lower edge
  bool stars;
};
constexpr ResultLayout kFull{1400, 1, 180, {0, 70}, 330, 130, true};
// Compact, the panel leaves the room a wide window keeps over the MREC and
// a tall banner under it.
constexpr ResultLayout kCompact{990, 0.46f, 100, {0, 42}, 300, 110, false};
// With no ad on offer there is no wheel and no x2 button: the panel ends
// under the payout, with its one button, MREC or not.
constexpr ResultLayout kPlain{620, 1, 180, {0, 70}, 330, 130, true};

eng::GameObject* BuildWheel(eng::GameObject* panel, UIResult* r) {
  const float radius = 270;
  auto* wheel = Node(panel, "wheel", {{0.5f, 0.5f}, kFull.wheelAt, {2 * radius, 2 * radius}});
  auto* rim = Node(wheel, "rim", {{0.5f, 0.5f}, {0, 0}, {2 * radius + 36, 2 * radius + 36}})
                  ->AddComponent<eng::ui::Image>();
  rim->sprite = eng::ui::Sprite::MakeCircle().WithBorder(8, kGold);
  rim->color = {0.06f, 0.08f, 0.2f, 1};
  rim->raycastTarget = false;
  for (const XBonus& s : Sectors()) {
    auto* wedge = Node(wheel, "sector" + std::to_string(s.degree),
                       {{0.5f, 0.5f}, {0, 0}, {2 * radius, 2 * radius}})
                      ->AddComponent<eng::ui::Image>();
    wedge->sprite = eng::ui::Sprite::MakeCircle();
    wedge->type = eng::ui::Image::Type::Filled;
    wedge->fillMethod = eng::ui::Image::FillMethod::Radial360;
    wedge->fillOrigin = eng::ui::Image::kRadialTop;
    wedge->fillClockwise = true;
    wedge->SetFillAmount(44.f / 360.f);  // a thin dark line shows between sectors
    wedge->color = SectorColor(s.x);
    wedge->raycastTarget = false;
    // The wedge runs clockwise from the top; starting it at degree + 22 draws
    // [degree - 22, degree + 22], so the dark line covers the half-degree gap
    // between neighbours where no sector matches.
    wedge->transform().SetLocalEulerAngles({0, 0, s.degree + 22.f});
    const float a = glm::radians(static_cast<float>(s.degree));
    const glm::vec2 at = glm::vec2(-std::sin(a), std::cos(a)) * (radius * 0.68f);
    Label(wheel, "x" + std::to_string(s.degree), "x" + std::to_string(s.x), 62,
          {{0.5f, 0.5f}, at, {140, 80}}, kWhite, 5);
  }
  r->liXBonus = Sectors();
  auto* hook = Node(wheel, "arrowHook", {{0.5f, 0.5f}, {0, 0}, {10, 10}});
  r->arrowHook = &hook->transform();
  // The arrow icon points right; turned a quarter so angle 0 points up.
  auto* needle = Icon(hook, "arrow", "arrow", {{0.5f, 0.5f}, {0, 128}, {300, 130}}, kWhite);
  needle->transform().SetLocalEulerAngles({0, 0, 90});
  auto* shadow = Icon(hook, "arrowShadow", "arrow", {{0.5f, 0.5f}, {6, 114}, {240, 120}},
                      glm::vec4(0, 0, 0, 0.35f));
  shadow->transform().SetLocalEulerAngles({0, 0, 90});
  shadow->transform().SetSiblingIndex(0);
  auto* hub = Node(wheel, "hub", {{0.5f, 0.5f}, {0, 0}, {96, 96}})->AddComponent<eng::ui::Image>();
  hub->sprite = eng::ui::Sprite::MakeCircle().WithBorder(6, kWhite);
  hub->color = kGold;
  hub->raycastTarget = false;
  return wheel;
}

constexpr const char* kCoinBurstPool = "CollectCoin";
constexpr int kBurstCoins = 12;

eng::GameObject* MakeFlyingCoin() {
  auto* obj = eng::ui::CreateUIObject("coin");
  eng::ui::RectOf(obj)->SetSizeDelta({84, 84});
  auto* img = obj->AddComponent<eng::ui::Image>();
  img->sprite = eng::ui::Sprite::MakeIcon("coin");
  img->color = kGold;
  img->preserveAspect = true;
  img->raycastTarget = false;
  return obj;
}

// Above everything else of the screen, so the coins fly over the panel.
CoinBurst* BuildCoinBurst(eng::GameObject* root, eng::Transform* from, eng::Transform* to) {
  eng::Pool().Register(kCoinBurstPool, MakeFlyingCoin, kBurstCoins, true);
  auto* burst = FullNode(root, "efxCollectCoin")->AddComponent<CoinBurst>();
  burst->coinPool = kCoinBurstPool;
  burst->count = kBurstCoins;
  burst->from = from;
  burst->to = to;
  return burst;
}

// After a loss that offers an ad, a red tag beside the payout says what a
// loss pays against a win, so the smaller amount does not read as a fault.
// The result screen shows and hides it; this keeps its factors current.
class LossNote : public eng::Component {
 public:
  eng::ui::Text* text = nullptr;
  eng::ui::Text* winText = nullptr;

  void LateUpdate() override {
    if (!text) return;
    const RemoteConfig& rc = RemoteConfig::Get();
    if (rc.loseBonusCoin == shownLose_ && rc.winBonusCoin == shownWin_) return;
    shownLose_ = rc.loseBonusCoin;
    shownWin_ = rc.winBonusCoin;
    text->text = fmt::format("LOSS x{:g}", shownLose_);
    if (winText) winText->text = fmt::format("WIN x{:g}", shownWin_);
  }

 private:
  float shownLose_ = -1, shownWin_ = -1;
};

eng::GameObject* BuildLossNote(eng::GameObject* panel) {
  auto* tag = Panel(panel, "lossNote", {{0.5f, 1}, {372, -262}, {200, 110}},
                    glm::vec4(0.78f, 0.16f, 0.2f, 1), 30, 4, kWhite);
  tag->raycastTarget = false;
  auto* text = FitToBox(
      Label(&tag->gameObject(), "text", "", 36, {{0.5f, 0.5f}, {0, 18}, {190, 50}}, kWhite, 3));
  auto* winText =
      FitToBox(Label(&tag->gameObject(), "winText", "", 28, {{0.5f, 0.5f}, {0, -24}, {190, 40}},
                     glm::vec4(1, 0.85f, 0.75f, 1), 2));
  auto* note = tag->gameObject().AddComponent<LossNote>();
  note->text = text;
  note->winText = winText;
  tag->gameObject().SetActive(false);
  return &tag->gameObject();
}

}  // namespace

UIResult* BuildResultScreen(eng::GameObject* canvas, eng::Transform* coinCounter) {
  auto* root = FullNode(canvas, "uiResult");
  root->SetActive(false);
  auto* r = root->AddComponent<UIResult>();
  auto* dim = FullNode(root, "dim")->AddComponent<eng::ui::Image>();
  dim->color = {0, 0, 0.04f, 0.72f};  // takes the pointer: the field stays untouchable
  FadeBackdropWithPopup(dim);

  auto* panel = Panel(root, "panel", {{0.5f, 0.5f}, {0, 20}, {960, kFull.panelHeight}}, kPopupNavy,
                      64, 8, kGold);
  auto* p = &panel->gameObject();
  // Over the top: the title and its stars; under the lower edge: no-thanks.
  MRecClearance* keep = KeepClearOfMRec(p, kFull.topOverhang, 130);
  r->victoryTitle = Ribbon(p, "victoryTitle", "VICTORY!", {1.f, 0.66f, 0.12f, 1});
  std::vector<eng::GameObject*> stars;
  for (int i = -1; i <= 1; ++i)
    stars.push_back(&Icon(r->victoryTitle, "star" + std::to_string(i + 1), "star",
                          {{0.5f, 1}, {i * 130.f, 20.f + (i == 0) * 24}, {120, 120}}, kGold)
                         ->gameObject());
  r->defeatTitle = Ribbon(p, "defeatTitle", "DEFEAT", {0.55f, 0.22f, 0.3f, 1});
  r->textLvComplete =
      FitToBox(Label(p, "textLvComplete", "", 44, {{0.5f, 1}, {0, -165}, {900, 64}}, kGold, 4));

  auto* earn =
      Panel(p, "earnBg", {{0.5f, 1}, {0, -262}, {520, 120}}, glm::vec4(0, 0, 0, 0.35f), 60);
  earn->raycastTarget = false;
  auto* earnIcon =
      Icon(&earn->gameObject(), "coinIcon", "coin", {{0, 0.5f}, {70, 0}, {100, 100}}, kGold);
  r->textCoinEarn = FitToBox(Label(&earn->gameObject(), "textCoinEarn", "0", 92,
                                   {{0.5f, 0.5f}, {50, 0}, {380, 120}}, kGold, 6));

  eng::GameObject* wheel = BuildWheel(p, r);
  r->wheel = wheel;
  r->lossTag = BuildLossNote(p);

  auto* x2 = BigButton(p, "btnClaimX2", {{0.5f, 0}, {0, kFull.x2At}, {640, 190}}, kGreen,
                       [r] { r->OnClickClaimX2(); });
  Icon(x2, "adIcon", "ad", {{0, 0.5f}, {80, 0}, {100, 100}});
  r->textX2 = Label(x2, "textX2", "CLAIM X2", 66, {{0.5f, 0.5f}, {50, 30}, {480, 80}}, kWhite, 6);
  // Coin icon, then the amount from its right up to the button's rim.
  Icon(x2, "coinIcon", "coin", {{0.5f, 0.5f}, {-50, -42}, {56, 56}}, kGold);
  r->textCoinClaimX2 = FitToBox(
      Label(x2, "textCoinClaimX2", "", 50, {{0.5f, 0.5f}, {133, -42}, {300, 66}}, kGold, 4));
  r->textCoinClaimX2->alignment = eng::ui::TextAnchor::MiddleLeft;
  r->btnClaimX2 = x2;

  auto* claim = BigButton(p, "btnClaim", {{0.5f, 0}, {0, kFull.claimAt}, {540, 140}}, kBlue,
                          [r] { r->OnClickClaim(); });
  auto* row = FullNode(claim, "claimAmount");
  auto* claimText =
      Label(row, "textClaim", "CLAIM", 56, {{0.5f, 0.5f}, {-130, 0}, {240, 70}}, kWhite, 5);
  claimText->alignment = eng::ui::TextAnchor::MiddleRight;
  Icon(row, "coinIcon", "coin", {{0.5f, 0.5f}, {20, 0}, {50, 50}}, kGold);
  r->textCoinClaim =
      FitToBox(Label(row, "textCoinClaim", "", 46, {{0.5f, 0.5f}, {152, 0}, {200, 64}}, kGold, 4));
  r->textCoinClaim->alignment = eng::ui::TextAnchor::MiddleLeft;
  r->claimAmountRow = row;
  // Instead of the amount when there is nothing to claim ("TRY AGAIN").
  r->textClaimInstead = FitToBox(Label(claim, "textClaimInstead", UIResult::kTryAgain, 60,
                                       {{0.5f, 0.5f}, {0, 0}, {500, 90}}, kWhite, 5));
  r->textClaimInstead->gameObject().SetActive(false);
  r->btnClaim = claim;

  // The rows above the wheel hang from the top and the buttons stand on the
  // bottom edge, so the panel's height moves them with it.
  keep->setCompact = [r, p, keep, wheel, stars, x2, claim](bool compact) {
    const ResultLayout& l = !r->adOffered ? kPlain : compact ? kCompact : kFull;
    eng::ui::RectOf(p)->SetSizeDelta({960, l.panelHeight});
    keep->topOverhang = l.topOverhang;
    eng::ui::RectOf(wheel)->SetAnchoredPosition(l.wheelAt);
    wheel->transform().SetLocalScale(glm::vec3(l.wheelScale));
    eng::ui::RectOf(x2)->SetAnchoredPosition({0, l.x2At});
    eng::ui::RectOf(claim)->SetAnchoredPosition({0, l.claimAt});
    for (eng::GameObject* star : stars) star->SetActive(l.stars);
  };
  r->relayout = [keep] { keep->Relayout(); };
  // Under the panel's lower edge, and moved with it.
  auto* noThank = Node(p, "btnNoThank", {{0.5f, 0}, {0, -80}, {460, 100}});
  auto* hit = noThank->AddComponent<eng::ui::Image>();
  hit->color = glm::vec4(1, 1, 1, 0);
  MakeButton(noThank, [r] { r->OnClickNoThank(); });
  Label(noThank, "text", "No, thanks", 52, {{0.5f, 0.5f}, {0, 0}, {460, 90}},
        glm::vec4(1, 1, 1, 0.85f), 3);
  noThank->SetActive(false);
  r->btnNoThank = &noThank->transform();
  r->btnNoThanks = noThank;
  r->efxCollectCoin = BuildCoinBurst(root, &earnIcon->transform(), coinCounter);
  return r;
}

}  // namespace content::hud
