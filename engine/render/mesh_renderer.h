// MeshRenderer: draws the object's MeshFilter mesh with `sharedMaterial`.
// Disable the component (SetEnabled) to hide the object without deactivating it.
#pragma once
#include <cstdint>

#include "engine/core/object.h"
#include "engine/render/material.h"

namespace eng {

class MeshRenderer : public Component {
 public:
  MaterialPtr sharedMaterial;  // null draws in plain white
  bool castShadow = true;      // false hides a BlobShadow on the same object
  // Set by CombineMeshes on baked scenery: neither the renderer, its mesh nor
  // its material change while it is enabled, so a frame may keep its picture.
  bool isStatic = false;
  // Set by a PartGroup above: its id (0 for none) and this part's number in it.
  uint32_t partGroup = 0;
  int partIndex = 0;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
