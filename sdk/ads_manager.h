// AdsManager: the ads facade. Minimal for now: filled in when the ads facade lands.
#pragma once
#include "engine/core/object.h"

class AdsManager : public eng::Component {
 public:
  static inline AdsManager* instance = nullptr;

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
  // Battle controller at scene start / each level / Fight: filled in when the ads facade lands.
  void ShowBanner() {}
  void HideMRec() {}
  void ShowMRec() {}
  void LoadCollapBanner() {}
  unsigned hooks() const override { return 0; }
};
