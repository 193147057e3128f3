// Demo UI panel: a screen canvas with a title, a click counter kept in the
// preference store, and the button "btnDemo" that counts.
#include "engine/examples/internal/demo_ui.h"

#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui.h"

namespace content {

namespace {

// Builds the panel once; after that only the click handler runs. The count lives in the preference
// store, and both the first label text and the handler read it from there, so no second copy has
// to be kept in step.
constexpr const char* kClicksKey = "demo_clicks";

std::string CounterText(int clicks) {
  return "Clicks: " + std::to_string(clicks);
}

// The position is relative to the parent's rect, so the same helper serves the panel and the
// button.
eng::ui::Text* AddLabel(eng::GameObject* parent, const char* name, const std::string& text,
                        int fontSize, glm::vec2 pos, glm::vec2 size) {
  auto* obj = eng::ui::CreateUIObject(name, &parent->transform());
  auto* rt = eng::ui::RectOf(obj);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  auto* t = obj->AddComponent<eng::ui::Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = {1, 1, 1, 1};
  t->outlineColor = {0.05f, 0.08f, 0.2f, 1};
  t->outlineWidth = 3;
  // Keeps the label out of pointer hits, so a tap on the button's text reaches the button.
  t->raycastTarget = false;
  return t;
}

}  // namespace

void BuildDemoUI() {
  auto* canvasObj = eng::ui::CreateUIObject("DemoCanvas");
  canvasObj->AddComponent<eng::ui::Canvas>();
  canvasObj->AddComponent<eng::ui::CanvasScaler>()->SetMatchWidthOrHeight(0.5f);

  // Panel in the upper part of the screen, so the 3D shapes stay visible below.
  auto* panelObj = eng::ui::CreateUIObject("panelDemo", &canvasObj->transform());
  auto* panel = eng::ui::RectOf(panelObj);
  // Anchors and pivot all sit at the top centre, so the offset of -140 puts the panel's top edge
  // 140 units below the canvas top at any screen height.
  panel->SetAnchors({0.5f, 1}, {0.5f, 1});
  panel->SetPivot({0.5f, 1});
  panel->SetSizeDelta({860, 560});
  panel->SetAnchoredPosition({0, -140});
  auto* bg = panelObj->AddComponent<eng::ui::Image>();
  bg->sprite = eng::ui::Sprite::MakeRoundedRect(48).WithBorder(6, {1, 1, 1, 0.85f});
  bg->color = {0.13f, 0.2f, 0.45f, 0.92f};

  AddLabel(panelObj, "textTitle", "Fuse & Clash", 96, {0, 170}, {800, 130});

  int clicks = eng::Prefs::Get().GetInt(kClicksKey, 0);
  eng::ui::Text* counter =
      AddLabel(panelObj, "textCounter", CounterText(clicks), 60, {0, 40}, {800, 90});
  counter->color = {1, 0.86f, 0.3f, 1};

  auto* btnObj = eng::ui::CreateUIObject("btnDemo", &panelObj->transform());
  auto* btnRt = eng::ui::RectOf(btnObj);
  btnRt->SetSizeDelta({420, 140});
  btnRt->SetAnchoredPosition({0, -150});
  auto* btnImg = btnObj->AddComponent<eng::ui::Image>();
  btnImg->sprite = eng::ui::Sprite::MakeRoundedRect(40).WithBorder(5, {0.08f, 0.35f, 0.1f, 1});
  btnImg->color = {0.3f, 0.8f, 0.35f, 1};
  auto* button = btnObj->AddComponent<eng::ui::Button>();
  AddLabel(btnObj, "textBtnDemo", "TAP ME", 64, {0, 0}, {400, 120});

  // The handler holds a Ref, not the raw pointer, so it can tell when the label is gone; the click
  // is still counted then.
  eng::Ref<eng::ui::Text> counterRef(counter);
  button->onClick.Subscribe([counterRef] {
    eng::Prefs& prefs = eng::Prefs::Get();
    // Read afresh on each click: a stored 4 becomes 5, is saved, and the label shows "Clicks: 5".
    int n = prefs.GetInt(kClicksKey, 0) + 1;
    prefs.SetInt(kClicksKey, n);
    if (counterRef) counterRef->text = CounterText(n);
    eng::LogInfo("demo", "btnDemo clicked, {} = {}", kClicksKey, n);
  });
  eng::LogInfo("demo", "UI panel built ({} = {})", kClicksKey, clicks);
}

}  // namespace content
