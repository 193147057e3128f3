// 3D part of the demo scene: a lit field of low-poly shapes with blob
// shadows, an outlined and a flashing body, repeating particle bursts, a
// combined fence, and a world-space health bar with a label that faces the
// camera.
#include "engine/examples/demo_3d.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/combine_meshes.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui.h"

namespace content {

namespace {

using eng::GameObject;
using eng::MeshBuilder;

// Builds the whole 3D field in one call to BuildDemo3D: camera and light first, then the shapes,
// the particle emitters and a world canvas that copies the camera's rotation. Shapes share
// materials by pointer, so a change to one material shows on each shape that holds it. Work that
// needs objects made later waits for DemoDresser::Start, which finds them by name.
constexpr glm::vec3 kCameraPosition{0, 9.5f, -10.5f};
constexpr glm::vec3 kCameraTarget{0, 0.f, 6.5f};

// The position is local, so it counts from the parent when one is given. Each call wraps its mesh
// in a new shared pointer, while the material stays shared with the caller. A shadowRadius of 0
// adds no shadow component.
GameObject* AddShape(const char* name, eng::Mesh mesh, const glm::vec3& pos,
                     const eng::MaterialPtr& material, float shadowRadius,
                     eng::Transform* parent = nullptr) {
  GameObject* obj = GameObject::Create(name, parent);
  obj->transform().SetLocalPosition(pos);
  obj->AddComponent<eng::MeshFilter>()->sharedMesh = std::make_shared<eng::Mesh>(std::move(mesh));
  obj->AddComponent<eng::MeshRenderer>()->sharedMaterial = material;
  if (shadowRadius > 0) obj->AddComponent<eng::BlobShadow>()->radius = shadowRadius;
  return obj;
}

// Pulses the material's flash like a unit taking hits.
class DemoFlash : public eng::Component {
 public:
  // Must be the pointer the renderer holds, and set before the first Update, which dereferences it
  // unchecked.
  eng::MaterialPtr material;
  void Update() override {
    t_ += eng::Time().deltaTime;
    // The phase wraps every 1.2 seconds and the flash is lit for the first 0.15 of them: at t_ =
    // 2.5 the phase is 0.1 and emission is 0.8; at t_ = 2.6 it is 0.2 and emission is 0.
    float phase = std::fmod(t_, 1.2f);
    material->emission = phase < 0.15f ? 0.8f : 0.f;
  }

 private:
  float t_ = 0;
};

// Gives the demo's spinning cube (made by the demo scene) a body and a
// shadow, and merges the fence posts, once everything exists.
class DemoDresser : public eng::Component {
 public:
  // The demo scene creates the cube after BuildDemo3D returns, so it can't be looked up while the
  // field is built. A name that isn't found is skipped.
  void Start() override {
    if (GameObject* cube = eng::Engine::current().Find("DemoCube")) {
      // A cube that already has a mesh filter keeps its look and gets no second set of components.
      if (!cube->GetComponent<eng::MeshFilter>()) {
        cube->AddComponent<eng::MeshFilter>()->sharedMesh =
            std::make_shared<eng::Mesh>(MeshBuilder::Box(glm::vec3(1.1f), {1.f, 0.78f, 0.25f, 1}));
        cube->AddComponent<eng::MeshRenderer>()->sharedMaterial = eng::Material::Create("cube");
        // The cube's corners lie about 0.78 from its vertical axis (0.55 times the square root of
        // 2), so at scale 1 a round shadow of 0.9 covers its base at every angle of the spin.
        cube->AddComponent<eng::BlobShadow>()->radius = 0.9f;
      }
    }
    // The merge itself happens inside the log argument, so removing the log line would also leave
    // the fence unmerged.
    if (GameObject* fence = eng::Engine::current().Find("DemoFence"))
      eng::LogInfo("demo", "fence combined from {} parts", eng::CombineMeshes(fence));
  }
};

// A standing shape's y is half its height, which puts the base of a centred mesh on the ground at
// 0: the 1.4 cylinder sits at 0.7, the 1.8 capsule at 0.9.
void BuildField() {
  auto plain = eng::Material::Create("plain");
  AddShape("DemoGround", MeshBuilder::Plane({14, 22}, {0.45f, 0.72f, 0.38f, 1}), {0, 0, 2}, plain,
           0);
  AddShape("DemoSphere", MeshBuilder::Sphere(0.7f, {0.9f, 0.3f, 0.3f, 1}, 16, 10),
           {-1.6f, 0.7f, -0.8f}, plain, 0.75f);
  AddShape("DemoCylinder", MeshBuilder::Cylinder(0.55f, 1.4f, {0.3f, 0.55f, 0.95f, 1}),
           {1.6f, 0.7f, -0.8f}, plain, 0.65f);
  AddShape("DemoCone", MeshBuilder::Cone(0.7f, 1.6f, {0.95f, 0.6f, 0.2f, 1}), {-1.5f, 0.8f, 2.6f},
           plain, 0.75f);

  // The outlined look a unit has while it is dragged.
  auto outlined = eng::Material::Create("outline");
  // Needs its own material: an outline set on the plain one would also show on the ground, the
  // fence and the other shapes using it.
  outlined->outline = true;
  outlined->outlineColor = {1, 1, 1, 1};
  outlined->outlineWidth = 0.06f;
  AddShape("DemoCapsule", MeshBuilder::Capsule(0.5f, 1.8f, {0.7f, 0.35f, 0.9f, 1}),
           {1.5f, 0.9f, 2.6f}, outlined, 0.6f);

  // The hit flash, on an orb hovering over its shadow.
  auto flash = eng::Material::Create("flash");
  // Only the colour is fixed here; DemoFlash drives the strength through emission.
  flash->emissionColor = {1, 1, 1};
  GameObject* flashing = AddShape("DemoFlash", MeshBuilder::Sphere(0.5f, {0.25f, 0.8f, 0.75f, 1}),
                                  {0, 1.6f, 4.5f}, flash, 0.7f);
  flashing->AddComponent<DemoFlash>()->material = flash;

  // Static scenery: posts and a rail, merged into one mesh when the scene starts.
  GameObject* fence = GameObject::Create("DemoFence");
  // The fence root has a material but no mesh of its own; DemoDresser hands it to CombineMeshes
  // once the posts and the rail hang under it.
  fence->AddComponent<eng::MeshRenderer>()->sharedMaterial = plain;
  const glm::vec4 wood{0.55f, 0.36f, 0.2f, 1};
  // Posts stand 0.8 apart and centred on x = 0: i = 0 gives -2.4, i = 3 gives 0 and i = 6 gives
  // 2.4.
  for (int i = 0; i < 7; ++i)
    AddShape("post", MeshBuilder::Box({0.2f, 0.9f, 0.2f}, wood), {-2.4f + 0.8f * i, 0.45f, 6.5f},
             plain, 0, &fence->transform());
  // The rail runs from -2.6 to 2.6, 0.1 past the outer faces of the end posts. A change to the
  // post count or spacing needs a new length here.
  AddShape("rail", MeshBuilder::Box({5.2f, 0.15f, 0.1f}, wood), {0, 0.7f, 6.5f}, plain, 0,
           &fence->transform());
}

void BuildEffects() {
  GameObject* confetti = GameObject::Create("DemoConfetti");
  // Nearer the camera than the shapes, whose closest row is at z = -0.8.
  confetti->transform().SetLocalPosition({0, 0.3f, -3.5f});
  auto* ps = confetti->AddComponent<eng::ParticleSystem>();
  ps->burstCount = 60;
  ps->spreadAngle = 35;
  ps->speedMin = 3.5f;
  ps->speedMax = 5.5f;
  ps->lifetimeMin = 1.2f;
  ps->lifetimeMax = 1.8f;
  ps->sizeMin = 0.16f;
  ps->sizeMax = 0.28f;
  ps->endSizeScale = 0.8f;
  ps->gravity = 6.f;
  ps->drag = 0.6f;
  ps->spinSpeedMax = 360;
  ps->palette = {{1, 0.3f, 0.3f, 1},
                 {1, 0.85f, 0.2f, 1},
                 {0.3f, 0.8f, 1, 1},
                 {0.5f, 1, 0.4f, 1},
                 {1, 0.5f, 0.9f, 1}};
  ps->loop = true;
  ps->loopInterval = 1.5f;

  GameObject* sparks = GameObject::Create("DemoSparks");
  // Straight above the red sphere, 0.2 over its top at 1.4.
  sparks->transform().SetLocalPosition({-1.6f, 1.6f, -0.8f});
  auto* sp = sparks->AddComponent<eng::ParticleSystem>();
  sp->burstCount = 30;
  sp->speedMin = 1.f;
  sp->speedMax = 2.5f;
  sp->lifetimeMin = 0.4f;
  sp->lifetimeMax = 0.8f;
  sp->gravity = 1.f;
  sp->startColor = {1, 0.75f, 0.3f, 1};
  sp->additive = true;
  sp->loop = true;
  sp->loopInterval = 0.9f;
}

// A health bar and a level label over the cylinder, turned to the camera.
void BuildWorldCanvas(const glm::quat& facing) {
  GameObject* canvasObj = eng::ui::CreateUIObject("DemoWorldCanvas");
  auto* canvas = canvasObj->AddComponent<eng::ui::Canvas>();
  canvas->renderMode = eng::ui::Canvas::RenderMode::WorldSpace;
  auto* rt = eng::ui::RectOf(canvasObj);
  rt->SetSizeDelta({200, 90});
  // Same x and z as the cylinder, 0.6 above its top at 1.4.
  canvasObj->transform().SetPosition({1.6f, 2.f, -0.8f});
  // Set once from the camera's rotation at build time; nothing here turns the canvas again if the
  // camera moves.
  canvasObj->transform().SetRotation(facing);
  // The layout below is in canvas units; this scale makes 200 by 90 of them 2 by 0.9 in the world.
  canvasObj->transform().SetLocalScale(glm::vec3(0.01f));

  GameObject* back = eng::ui::CreateUIObject("barBack", &canvasObj->transform());
  eng::ui::RectOf(back)->SetSizeDelta({180, 30});
  eng::ui::RectOf(back)->SetAnchoredPosition({0, -20});
  auto* backImg = back->AddComponent<eng::ui::Image>();
  backImg->sprite = eng::ui::Sprite::MakeRoundedRect(10);
  backImg->color = {0.1f, 0.1f, 0.12f, 0.9f};

  GameObject* fill = eng::ui::CreateUIObject("barFill", &back->transform());
  // Leaves a rim of 5 units of the back showing on each side.
  eng::ui::RectOf(fill)->SetSizeDelta({170, 20});
  auto* fillImg = fill->AddComponent<eng::ui::Image>();
  fillImg->sprite = eng::ui::Sprite::MakeRoundedRect(8);
  fillImg->color = {0.9f, 0.2f, 0.2f, 1};
  fillImg->type = eng::ui::Image::Type::Filled;
  fillImg->fillMethod = eng::ui::Image::FillMethod::Horizontal;
  // Shows 70 percent of the bar, 119 of its 170 units.
  fillImg->SetFillAmount(0.7f);

  GameObject* label = eng::ui::CreateUIObject("labelLevel", &canvasObj->transform());
  eng::ui::RectOf(label)->SetSizeDelta({200, 50});
  eng::ui::RectOf(label)->SetAnchoredPosition({0, 22});
  auto* text = label->AddComponent<eng::ui::Text>();
  text->text = "Lv 3";
  text->fontSize = 40;
  text->color = {1, 1, 1, 1};
  text->outlineColor = {0, 0, 0, 1};
  text->outlineWidth = 3;
  text->raycastTarget = false;
}

}  // namespace

void BuildDemo3D() {
  GameObject* camObj = GameObject::Create("Main Camera");
  camObj->transform().SetPosition(kCameraPosition);
  camObj->transform().LookAt(kCameraTarget);
  auto* cam = camObj->AddComponent<eng::Camera>();
  // The frame renderer draws through Camera::main(); without one it skips the 3D pass and the
  // world canvases.
  cam->tagMain = true;
  cam->fieldOfView = 50;
  cam->backgroundColor = {0.55f, 0.76f, 0.93f, 1};

  GameObject* lightObj = GameObject::Create("Directional Light");
  lightObj->transform().SetRotation(eng::Euler(50, -30, 0));
  lightObj->AddComponent<eng::Light>();

  BuildField();
  BuildEffects();
  // Must follow LookAt, or the canvas would get the rotation from before the camera was aimed.
  BuildWorldCanvas(camObj->transform().rotation());
  GameObject::Create("DemoDresser")->AddComponent<DemoDresser>();
  eng::LogInfo("demo", "3D field built");
}

}  // namespace content
