// FieldFraming: the camera's lens for the free part of the screen.
#include "game/battle/field_framing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "game/battle/battle_event.h"
#include "game/sdk/ads_manager.h"
#include "game/ui/progress_item.h"
#include "game/ui/ui_controller.h"

namespace {

bool Shown(const eng::GameObject* obj) {
  return obj && obj->activeInHierarchy();
}

// The element's bounds in screen pixels when it is shown.
std::optional<eng::Rect> ShownRect(eng::GameObject* obj) {
  if (!Shown(obj)) return std::nullopt;
  auto* rt = obj->GetComponent<eng::ui::RectTransform>();
  if (!rt) return std::nullopt;
  const eng::Rect r = eng::ui::ScreenRect(rt);
  if (r.width <= 0 || r.height <= 0) return std::nullopt;
  return r;
}

}  // namespace

glm::vec2 FieldFraming::FreeBand() {
  const float h = static_cast<float>(eng::Application::screenHeight());
  float lo = 0, hi = h;
  if (UIController* ui = UIController::instance) {
    // The top HUD: coins, level, strip and the side buttons under it (a
    // fixed list: nothing allocates in a frame).
    eng::Transform* coinPill = ui->textCoin ? ui->textCoin->transform().parent() : nullptr;
    eng::Transform* strip = ui->liProgressItem.empty() || !ui->liProgressItem.front()
                                ? nullptr
                                : ui->liProgressItem.front()->transform().parent();
    const std::array<eng::GameObject*, 6> top{
        ui->lv ? &ui->lv->gameObject() : nullptr,
        ui->settingIcon ? &ui->settingIcon->gameObject() : nullptr,
        ui->cardIcon ? &ui->cardIcon->gameObject() : nullptr,
        ui->dailyGiftIcon ? &ui->dailyGiftIcon->gameObject() : nullptr,
        coinPill ? &coinPill->gameObject() : nullptr,
        strip ? &strip->gameObject() : nullptr};
    for (eng::GameObject* obj : top)
      if (auto r = ShownRect(obj)) {
        // The gift's countdown hangs under its button.
        float bottom = r->y;
        for (const eng::Transform* c : obj->transform().children())
          if (auto cr = ShownRect(const_cast<eng::GameObject*>(&c->gameObject())))
            bottom = std::min(bottom, cr->y);
        if (bottom > h * 0.5f) hi = std::min(hi, bottom);
      }
    for (eng::GameObject* obj : {ui->btnFight, ui->btnSpawnCharCoin, ui->btnSpawnCharAds,
                                 ui->btnSpawnDinoCoin, ui->btnSpawnDinoAds})
      if (auto r = ShownRect(obj))
        if (r->y + r->height < h * 0.5f) lo = std::max(lo, r->y + r->height);
  }
  if (AdsManager* ads = PersistentSingleton<AdsManager>::Existing()) {
    // Ads come from the top-left.
    if (auto b = ads->ShownBannerRect()) {
      if (b->y > h * 0.5f)
        lo = std::max(lo, h - b->y);
      else
        hi = std::min(hi, h - (b->y + b->height));
    }
    if (auto m = ads->ShownMRecRect()) lo = std::max(lo, h - m->y);
  }
  return {lo, hi};
}

bool FieldFraming::Fit(const eng::Camera& cam, glm::vec2 band, float& tanHalf,
                       float& shiftY) const {
  const float h = static_cast<float>(std::max(1, eng::Application::screenHeight()));
  const float aspect = cam.aspect();
  // The band in normalised device units, less the margins.
  const float bLo = band.x / h * 2.f - 1.f + 2.f * marginY;
  const float bHi = band.y / h * 2.f - 1.f - 2.f * marginY;
  const float xMax = 1.f - 2.f * marginX;
  if (bHi - bLo < 0.05f || xMax <= 0 || fieldPoints.empty()) return false;
  const glm::mat4 view = cam.worldToCameraMatrix();
  float yMin = 1e9f, yMax = -1e9f, xAbs = 0;
  for (const glm::vec3& p : fieldPoints) {
    const glm::vec4 c = view * glm::vec4(p, 1.f);
    if (c.z <= cam.nearClipPlane) return false;
    yMin = std::min(yMin, c.y / c.z);
    yMax = std::max(yMax, c.y / c.z);
    xAbs = std::max(xAbs, std::abs(c.x / c.z));
  }
  tanHalf = std::max((yMax - yMin) / (bHi - bLo), xAbs / (aspect * xMax));
  tanHalf = std::clamp(tanHalf, 0.1f, 2.5f);
  shiftY = (bLo + bHi) * 0.5f - (yMin + yMax) * 0.5f / tanHalf;
  return true;
}

bool FieldFraming::Inside(const eng::Camera& cam, glm::vec2 band, float tanHalf,
                          float shiftY) const {
  const float h = static_cast<float>(std::max(1, eng::Application::screenHeight()));
  const float bLo = band.x / h * 2.f - 1.f, bHi = band.y / h * 2.f - 1.f;
  const glm::mat4 view = cam.worldToCameraMatrix();
  for (const glm::vec3& p : fieldPoints) {
    const glm::vec4 c = view * glm::vec4(p, 1.f);
    if (c.z <= cam.nearClipPlane) return false;
    const float y = c.y / c.z / tanHalf + shiftY;
    if (y < bLo || y > bHi) return false;
  }
  return true;
}

void FieldFraming::LateUpdate() {
  auto* cam = gameObject().GetComponent<eng::Camera>();
  if (!cam) return;
  float tanHalf = 0, shiftY = 0;
  const glm::vec2 band = FreeBand();
  if (!Fit(*cam, band, tanHalf, shiftY)) return;
  if (placed_ && input && input->currBObj && eng::Input::GetMouseButton()) return;
  // Room taken (an ad shown, the row lifted) is made at once, so nothing
  // lies under it for a frame; room given back is taken slowly. A framing
  // that shows everything holds through small changes (a pulsing button):
  // a view that holds still lets the scenery be kept between frames.
  constexpr float kSettled = 0.01f;
  const bool fits = placed_ && tanHalf_ >= tanHalf - 1e-4f && Inside(*cam, band, tanHalf_, shiftY_);
  if (!fits) {
    placed_ = true;
    tanHalf_ = tanHalf;
    shiftY_ = shiftY;
  } else if (std::abs(tanHalf - tanHalf_) > kSettled * tanHalf ||
             std::abs(shiftY - shiftY_) > kSettled) {
    const float k =
        1.f - std::exp(-glideRate * std::max(eng::Engine::current().time().unscaledDeltaTime, 0.f));
    tanHalf_ += (tanHalf - tanHalf_) * k;
    shiftY_ += (shiftY - shiftY_) * k;
  }
  cam->fieldOfView = glm::degrees(2.f * std::atan(tanHalf_));
  cam->lensShift = {0.f, shiftY_};
}
