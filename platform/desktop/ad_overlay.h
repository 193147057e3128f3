// What the desktop stand-in ad networks put on screen, drawn over the game
// the way a network's test ads look: banners, the collapsible banner, the
// medium rectangle, full-screen ads with their countdown and close control
// (they take every touch while up), and the audio-ad icon. A press on a shown
// ad is the ad's alone; a tap on it is its network's click.
#pragma once
#include <vector>

#include "engine/core/object.h"
#include "platform/desktop/stand_in_ads.h"

namespace eng::ui {
class Image;
class Text;
}  // namespace eng::ui

namespace platform {

class AdOverlay : public eng::Component {
 public:
  // Scene builders: makes the overlay of the current engine once; it is kept
  // across scene loads.
  static void Ensure();

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct Box {
    eng::GameObject* root = nullptr;
    float x = -1, y = -1, w = -1, h = -1;
  };
  void Build();
  void BuildBanners();
  void BuildMRec();
  void BuildAudioIcon();
  void BuildFullScreen();
  void Place(Box& box, bool shown, float x, float y, float w, float h);
  void UpdateFullScreen();

  Box banner_, collapsible_, expanded_, mrec_, audio_;
  eng::GameObject* full_ = nullptr;
  eng::ui::Text* fullTitle_ = nullptr;
  eng::ui::Text* fullBody_ = nullptr;
  eng::ui::Text* countdown_ = nullptr;
  eng::GameObject* countdownRing_ = nullptr;
  eng::GameObject* close_ = nullptr;
  eng::GameObject* continue_ = nullptr;
  eng::ui::Text* rewardLine_ = nullptr;
  int shownKind_ = -1;
  int shownSeconds_ = -1;
  std::vector<AdBox> boxes_;  // reused every frame
};

}  // namespace platform
