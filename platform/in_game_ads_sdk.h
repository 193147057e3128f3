// The in-game advertising SDK: ads drawn on billboards in the 3D scene, seen
// through the camera it is given. Impressions are reported on its worker
// thread.
#pragma once
#include <string>

#include "engine/core/event.h"

namespace eng {
class Camera;
}

namespace platform {

enum class InGameAdFormat { Billboard, Video };
const char* InGameAdFormatText(InGameAdFormat format);

struct InGameImpression {
  double netRevenue = 0;
  InGameAdFormat adFormat = InGameAdFormat::Billboard;
};

class InGameAdsSdk {
 public:
  virtual ~InGameAdsSdk() = default;
  // The player's data-use answer; without it only contextual ads are served.
  // Before Init, and again whenever it changes.
  virtual void SetConsent(bool consent) = 0;
  virtual void Init() = 0;
  // The camera that sees the placements; nullptr: none.
  virtual void SetCamera(eng::Camera* camera) = 0;
  eng::Event<InGameImpression> onImpression;

  static InGameAdsSdk& Get();
};

}  // namespace platform
