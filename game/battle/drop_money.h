// DropMoney: a pooled floating coin label; rises and fades, then returns
// itself to its pool so a long fight never exhausts it. A hit next to a label
// that has only just started adds to it, so a burst of hits reads as one
// rising total; labels of hits close together but further apart in time take
// the next free lane above each other instead of stacking, and every label
// is drawn close to the camera, so no unit body hides it.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace eng::ui {
class Text;
}

class DropMoney : public eng::Component {
 public:
  eng::ui::Text* money = nullptr;  // "$" and the amount
  float riseHeight = 1.2f;         // world units over the label's life
  float duration = 1.0f;           // seconds until it goes back to the pool
  // Lanes: labels starting within `laneRadius` of a younger one stack by
  // `laneStep` (up, and a little to alternating sides).
  int lanes = 4;
  float laneStep = 0.45f;
  float laneRadius = 1.6f;
  // Drawn this far from the camera along its line of sight, scaled so it
  // looks the same size: in front of every unit on the field.
  float drawDistance = 5.f;
  // A hit within `laneRadius` of a label younger than this joins it.
  float joinSeconds = 0.15f;

  // The amount shown: "$" and the number.
  void SetAmount(float amount);
  float amount() const { return amount_; }
  // A label under `parent` that a hit at `fieldPos` joins, or nullptr.
  static DropMoney* Joinable(const eng::Transform& parent, const glm::vec3& fieldPos);

  // Starts the rise when the pool activates the label.
  void OnEnable() override;
  void OnDisable() override;
  eng::Routine CRise();

  int lane() const { return lane_; }
  // Where the label is in the field (before it is drawn near the camera).
  glm::vec3 fieldPosition() const { return field_; }

 private:
  int FreeLane() const;
  void Place(const glm::vec3& field);
  glm::vec3 start_{0}, field_{0};
  float age_ = 0;
  float amount_ = 0;
  int lane_ = -1;  // -1 until the label has started
};
