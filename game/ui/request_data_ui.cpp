// RequestDataUI: shows, records the answer at the end of its closing tween.
#include "game/ui/request_data_ui.h"

#include <cassert>

#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/prefs/prefs.h"
#include "game/progress/game_define.h"
#include "game/progress/global_config.h"
#include "game/ui/scene_faded.h"

void RequestDataUI::Awake() {
  // One screen at a time: over the loading overlay the prompt would
  // crossfade with the title, so it comes in once the play scene is uncovered.
  if (SceneFaded::instance && SceneFaded::instance->Covering()) {
    transform().SetLocalScale(glm::vec3(0));
    eng::StartRoutine(this, CShowWhenUncovered());
    return;
  }
  Show();
}

eng::Routine RequestDataUI::CShowWhenUncovered() {
  while (SceneFaded::instance && SceneFaded::instance->Covering()) co_await eng::next_frame();
  if (!hiding_) Show();
}

void RequestDataUI::OnClickYes() {
  Hide(1);
}

void RequestDataUI::OnClickNo() {
  Hide(0);
}

void RequestDataUI::Close(int consent) {
  Hide(consent);
}

void RequestDataUI::Show() {
  transform().SetLocalScale(glm::vec3(0));
  eng::DoScale(&gameObject(), glm::vec3(1), 0.3f).SetEase(eng::Ease::OutBack);
  eng::Prefs::Get().SetInt(GameDefine::is_show_request_data, 1);
}

void RequestDataUI::Hide(int consent) {
  if (hiding_) return;  // the first answer holds
  hiding_ = true;
  eng::KillTweens(&gameObject());
  eng::Ref<eng::GameObject> ref(&gameObject());
  eng::DoScale(&gameObject(), glm::vec3(0), 0.3f).OnComplete([ref, consent] {
    if (!ref) return;
    eng::Prefs& store = eng::Prefs::Get();
    store.SetInt(GameDefine::irc_consent, consent);
    store.SetInt(GameDefine::is_cache_irc_consent, 1);
    assert(GlobalConfig::instance && "every scene with the prompt has the player store");
    GlobalConfig::instance->isCacheIrcConsent = true;
    eng::LogInfo("consent", "answered {}", consent == 1 ? "yes" : "no");
    eng::GameObject::Destroy(ref.get());
  });
}
