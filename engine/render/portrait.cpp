// The installed portrait renderer, if any.
#include "engine/render/portrait.h"

#include <utility>

namespace eng {

namespace {

PortraitRenderer& Installed() {
  static PortraitRenderer r;
  return r;
}

}  // namespace

void SetPortraitRenderer(PortraitRenderer renderer) {
  Installed() = std::move(renderer);
}

int RenderPortrait(GameObject* subject, const PortraitOptions& options) {
  const PortraitRenderer& r = Installed();
  return r && subject ? r(subject, options) : 0;
}

}  // namespace eng
