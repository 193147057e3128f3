// RateUI: star choice, submit and the store link.
#include "game/ui/rate_ui.h"

#include <fmt/format.h>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/prefs/prefs.h"
#include "game/progress/game_define.h"
#include "game/sdk/ad_calls.h"
#include "game/ui/ui_services.h"

namespace {

// Runs the rating prompt from its pop-in to its destruction. OnClickStar records the choice in
// starSelect, Submit reads it to decide whether to open the store page, and both Submit and Close
// end in Hide, which scales the prompt away and destroys it.
constexpr const char* kStoreDetails = "https://play.google.com/store/apps/details?id=";

// Everything but unreserved characters as %XX.
std::string EncodeQueryValue(const std::string& value) {
  std::string out;
  // Read as unsigned, so a byte above 0x7F formats as two hex digits instead of a negative number.
  // For example, "a&b=c" becomes "a%26b%3Dc".
  for (unsigned char c : value) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                            (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved)
      out.push_back(static_cast<char>(c));
    else
      out += fmt::format("%{:02X}", c);
  }
  return out;
}

}  // namespace

void RateUI::Awake() {
  instance = this;
  Show();
}

void RateUI::OnDestroy() {
  // A newer prompt may have registered itself already; its pointer must stay.
  if (instance == this) instance = nullptr;
}

void RateUI::OnClickStar(int star) {
  // Star 3 lights indexes 0 to 2 and turns the rest off, so a lower choice also clears stars lit
  // before.
  for (size_t i = 0; i < liStar.size(); ++i)
    if (liStar[i]) liStar[i]->SetActive(static_cast<int>(i) < star);
  starSelect = star;
}

void RateUI::Submit() {
  if (starSelect >= 5) {
    const std::string link = GetAppUrl();
    if (!link.empty()) {
      eng::LogInfo("rating", "{} stars, opening the store page", starSelect);
      eng::Application::OpenURL(link);
    } else {
      eng::LogWarning("rating", "no application identifier, no store page to open");
    }
  }
  Close();
  ui_services::PlayButton();
}

void RateUI::Close() {
  Hide();
  ui_services::PlayButton();
}

void RateUI::Show() {
  transform().SetLocalScale(glm::vec3(0));
  eng::DoScale(&gameObject(), glm::vec3(1), 0.3f).SetEase(eng::Ease::OutBack);
  eng::Prefs::Get().SetInt(GameDefine::is_show_rate, 1);
  ad_calls::ShowMRec(&gameObject());
}

void RateUI::Hide() {
  if (hiding_) return;
  hiding_ = true;
  eng::KillTweens(&gameObject());
  // The tween's end callback may run after the object has gone, so it checks a Ref instead of
  // holding a plain pointer.
  eng::Ref<eng::GameObject> ref(&gameObject());
  eng::DoScale(&gameObject(), glm::vec3(0), 0.3f).OnComplete([ref] {
    if (ref) eng::GameObject::Destroy(ref.get());
  });
  ad_calls::HideMRec(&gameObject());
}

std::string RateUI::StoreLink(const std::string& appId) {
  if (appId.empty()) return {};
  return kStoreDetails + EncodeQueryValue(appId);
}

std::string RateUI::GetAppUrl() {
  return StoreLink(eng::Application::identifier());
}
