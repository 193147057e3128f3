// Unit models as scene objects: the model object (Animator, UnitRig) with a
// posed rig root and one mesh renderer per part, built from a UnitModelDesc.
// Part meshes are made once per engine and shared by every pooled copy.
#pragma once
#include <vector>

#include "content/units/model_desc.h"
#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace eng {
class MeshRenderer;
class MeshFilter;
}  // namespace eng

namespace content {

struct UnitModel {
  eng::GameObject* model = nullptr;     // carries the Animator and the rig
  eng::MeshRenderer* body = nullptr;    // the unit's `mesh`
  eng::Transform* hook = nullptr;       // warriors: the muzzle at the weapon tip
  std::vector<eng::MeshFilter*> parts;  // one per part of the layout, in order
};

// The meshes of a layout's parts, made once per engine and model name.
const std::vector<eng::MeshPtr>& UnitPartMeshes(const UnitModelDesc& desc);
// Pool registration calls this first: makes the part meshes of every layout
// not made yet side by side, so the templates find them made.
void PrepareUnitPartMeshes(const std::vector<UnitModelDesc>& descs);

// Unit templates call this: the model of `desc` under `parent`, every part
// drawn with `material` (vertex colours carry the look).
UnitModel BuildUnitModel(const UnitModelDesc& desc, eng::Transform* parent,
                         const eng::MaterialPtr& material);

// PartMaterials: keeps every part of a unit model in the look of the body
// renderer, so the outline while dragging and the white hit flash, which
// the battle sets on the body, cover the whole unit.
class PartMaterials : public eng::Component {
 public:
  eng::MeshRenderer* body = nullptr;
  std::vector<eng::MeshRenderer*> parts;

  // Late in every frame, before drawing.
  void LateUpdate() override;

 private:
  const eng::Material* applied_ = nullptr;
};

}  // namespace content
