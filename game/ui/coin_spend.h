// CoinSpend: a purchase shows its cost beside the coin counter. A small coin
// with "-<price>" taken from a pool pops out at the counter's right edge,
// drifts away from it along the top bar and fades; then it goes back to its
// pool. It stays in the top bar: it never covers the counter, nor a unit or
// its health bar on the field.
#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/object.h"

class CoinSpend : public eng::Component {
 public:
  // Template data: the pool of cost labels and the counter's panel they
  // leave from. The labels fly as children of this object, which covers the
  // screen above the panel.
  std::string labelPool;
  eng::Transform* from = nullptr;
  float seconds = 0.75f;

  // The HUD's coin purchases.
  void Play(float price);
  int inFlight() const { return static_cast<int>(labels_.size()); }

  // Hidden with the HUD: labels still flying go back to their pool.
  void OnDisable() override;

 private:
  void Land(eng::GameObject* label);
  std::vector<eng::Ref<eng::GameObject>> labels_;
};
