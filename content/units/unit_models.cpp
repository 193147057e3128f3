// Building unit models from their layouts.
#include "content/units/unit_models.h"

#include <algorithm>
#include <map>
#include <string>

#include "content/units/unit_rig.h"
#include "engine/app/application.h"
#include "engine/core/engine.h"
#include "engine/core/parallel_for.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/part_group.h"
#include "engine/render/shape_mesh.h"

namespace content {

namespace {

// Part meshes by model name and part index, made once per engine.
struct ModelMeshCache : eng::Service {
  // The key is the layout's name, which differs between the two sides of a warrior ("CharacterLv3"
  // and "CharacterLv3_enemy"), so each side keeps its own coloured meshes.
  std::map<std::string, std::vector<eng::MeshPtr>> meshes;
};

// A part's mesh, with a coarse copy for units small on screen when there is
// a screen.
eng::MeshPtr PartMesh(const ModelPart& part, bool windowed) {
  auto mesh = std::make_shared<eng::Mesh>(BuildShapesMesh(part.shapes));
  if (windowed)
    mesh->coarse =
        std::make_shared<eng::Mesh>(BuildShapesMesh(part.shapes, eng::ShapeDetail::Coarse));
  return mesh;
}

}  // namespace

// Returns a reference into the cache; it stays good while other layouts are added, because a
// std::map doesn't move its entries.
const std::vector<eng::MeshPtr>& UnitPartMeshes(const UnitModelDesc& desc) {
  auto& cache = eng::Engine::current().Service<ModelMeshCache>().meshes;
  auto it = cache.find(desc.name);
  // An entry counts only when its mesh count matches the layout. Two layouts with the same name
  // and part count share meshes, so different shapes need a different name.
  if (it != cache.end() && it->second.size() == desc.parts.size()) return it->second;
  std::vector<eng::MeshPtr> list;
  const bool windowed = !eng::Application::isHeadless();
  for (const ModelPart& p : desc.parts) list.push_back(PartMesh(p, windowed));
  return cache[desc.name] = std::move(list);
}

// Collects the missing layouts, builds all their parts in parallel as one flat job list, then cuts
// the results back into one list per layout.
void PrepareUnitPartMeshes(const std::vector<UnitModelDesc>& descs) {
  auto& cache = eng::Engine::current().Service<ModelMeshCache>().meshes;
  struct Job {
    const UnitModelDesc* desc;
    size_t part;
  };
  std::vector<Job> jobs;
  std::vector<const UnitModelDesc*> todo;
  for (const UnitModelDesc& d : descs) {
    auto it = cache.find(d.name);
    if (it != cache.end() && it->second.size() == d.parts.size()) continue;
    // The cache isn't filled until the end, so a name that comes twice in `descs` has to be caught
    // here.
    if (std::find_if(todo.begin(), todo.end(), [&](auto* t) { return t->name == d.name; }) !=
        todo.end())
      continue;
    todo.push_back(&d);
    for (size_t i = 0; i < d.parts.size(); ++i) jobs.push_back({&d, i});
  }
  // Building a mesh is arithmetic on its own vertices; the cache is filled
  // here on the calling thread.
  std::vector<eng::MeshPtr> made(jobs.size());
  const bool windowed = !eng::Application::isHeadless();
  // Each job writes only its own slot of the presized `made`, so the jobs need no lock.
  eng::ParallelFor(jobs.size(), [&](size_t j) {
    made[j] = PartMesh(jobs[j].desc->parts[jobs[j].part], windowed);
  });
  size_t j = 0;
  for (const UnitModelDesc* d : todo) {
    std::vector<eng::MeshPtr>& list = cache[d->name];
    list.assign(made.begin() + std::ptrdiff_t(j),
                made.begin() + std::ptrdiff_t(j + d->parts.size()));
    j += d->parts.size();
  }
}

UnitModel BuildUnitModel(const UnitModelDesc& desc, eng::Transform* parent,
                         const eng::MaterialPtr& material) {
  UnitModel out;
  out.model = eng::GameObject::Create("model", parent);
  // The size sits on the model object and not on the rig root, because UnitRig::ResetPose sets the
  // root's scale back to 1.
  out.model->transform().SetLocalScale(glm::vec3(desc.scale));
  eng::GameObject* root = eng::GameObject::Create("rig", &out.model->transform());
  auto* rig = out.model->AddComponent<UnitRig>();
  rig->SetRoot(&root->transform());

  const auto& meshes = UnitPartMeshes(desc);
  std::vector<eng::Transform*> made;
  std::vector<eng::MeshRenderer*> renderers;
  for (size_t i = 0; i < desc.parts.size(); ++i) {
    const ModelPart& p = desc.parts[i];
    // A parent must stand before its children in the layout, since `made` holds only the parts
    // built so far; a negative index hangs the part on the rig root.
    eng::Transform* up = p.parent >= 0 ? made[p.parent] : &root->transform();
    eng::GameObject* obj = eng::GameObject::Create(p.name, up);
    obj->transform().SetLocalPosition(p.pivot);
    obj->transform().SetLocalEulerAngles(p.euler);
    auto* filter = obj->AddComponent<eng::MeshFilter>();
    filter->sharedMesh = meshes[i];
    out.parts.push_back(filter);
    auto* r = obj->AddComponent<eng::MeshRenderer>();
    r->sharedMaterial = material;
    r->castShadow = false;  // the unit's blob shadow stands for the whole model
    // SetPart reads the rest pose from the transform, so the pivot and angles must be set before
    // it.
    rig->SetPart(p.slot, &obj->transform());
    made.push_back(&obj->transform());
    renderers.push_back(r);
    if (static_cast<int>(i) == desc.bodyPart) out.body = r;
  }
  if (desc.hookPart >= 0 && desc.hookPart < static_cast<int>(made.size())) {
    eng::GameObject* hook = eng::GameObject::Create("hook", made[desc.hookPart]);
    hook->transform().SetLocalPosition(desc.hookOffset);
    out.hook = &hook->transform();
  }
  // Rigid parts: the renderer merges them and draws the unit in one call.
  out.model->AddComponent<eng::PartGroup>();
  auto* sync = out.model->AddComponent<PartMaterials>();
  sync->body = out.body;
  for (auto* r : renderers)
    if (r != out.body) sync->parts.push_back(r);
  return out;
}

void PartMaterials::LateUpdate() {
  // `applied_` starts null, so the first frame with a material on the body copies it to the parts;
  // later frames do work only after a change.
  if (!body || body->sharedMaterial.get() == applied_) return;
  applied_ = body->sharedMaterial.get();
  for (auto* r : parts) r->sharedMaterial = body->sharedMaterial;
}

}  // namespace content
