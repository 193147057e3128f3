// CoinSpend: a purchase flies its cost out of the coin counter. A small coin
// with "-<price>" taken from a pool leaves the counter, glides toward the
// slot of the bought unit and fades; then it goes back to its pool.
#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/object.h"

class CoinSpend : public eng::Component {
 public:
  // Template data: the pool of cost labels and where they start. The labels
  // fly as children of this object, which covers the screen above the panel.
  std::string labelPool;
  eng::Transform* from = nullptr;
  float seconds = 0.75f;

  // The HUD's coin purchases: `price` toward `target`, in screen pixels.
  void Play(float price, glm::vec2 target);
  int inFlight() const { return static_cast<int>(labels_.size()); }

  // Hidden with the HUD: labels still flying go back to their pool.
  void OnDisable() override;

 private:
  void Land(eng::GameObject* label);
  std::vector<eng::Ref<eng::GameObject>> labels_;
};
