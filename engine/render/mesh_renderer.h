// MeshRenderer: draws the object's MeshFilter mesh with `sharedMaterial`.
// Disable the component (SetEnabled) to hide the object without deactivating it.
#pragma once
#include "engine/core/object.h"
#include "engine/render/material.h"

namespace eng {

class MeshRenderer : public Component {
 public:
  MaterialPtr sharedMaterial;  // null draws in plain white
  bool castShadow = true;      // false hides a BlobShadow on the same object

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace eng
