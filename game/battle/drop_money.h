// DropMoney: a pooled floating coin label; rises and fades, then returns
// itself to its pool so a long fight never exhausts it. A hit next to a label
// that has only just started adds to it, so a burst of hits reads as one
// rising total. A new label whose text would lie on another's on screen (a
// melee seen at a slant puts hits far apart in depth on one spot) stacks
// just above it, a few high at most; with no room left it adds to the
// youngest label in its way. Every label is drawn close to the camera, so no
// unit body hides it.
#pragma once
#include <glm/glm.hpp>
#include <optional>

#include "engine/app/application.h"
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
  // How many labels may stand over each other on screen (at most 8);
  // `laneGap` is the room kept between two, in field units.
  int lanes = 4;
  float laneGap = 0.06f;
  // A hit within `laneRadius` of a young label joins it (below).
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

  // How many labels it stands over (0: at its hit); -1 until placed.
  int lane() const { return lane_; }
  // Where the label is in the field (before it is drawn near the camera).
  glm::vec3 fieldPosition() const { return field_; }
  // The box its text covers on screen with the label at field point `at`
  // (pixels, origin bottom-left); none without a camera or behind it.
  std::optional<eng::Rect> ScreenBox(const glm::vec3& at) const;
  // How opaque it is now (it fades over the second half of its life).
  float alpha() const;

 private:
  // Its text's half size in field units.
  glm::vec2 HalfSize() const;
  // The placed label whose text this one's would overlap at `at`, or nullptr.
  DropMoney* InTheWay(const glm::vec3& at) const;
  // Finds the label its place on screen; false when it joined another.
  bool Settle();
  void Place(const glm::vec3& field);
  glm::vec3 start_{0}, field_{0};
  float age_ = 0;
  float amount_ = 0;
  int lane_ = -1;  // -1 until the label has started
};
