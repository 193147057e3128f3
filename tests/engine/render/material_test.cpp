// Shared materials swapped per renderer (drag outline, hit flash), and the
// renderer lists the frame draws from.
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_world.h"

namespace {

TEST(Material, SwapOnOneRendererLeavesOthersAlone) {
  eng::Log::SetQuiet(true);
  eng::Engine engine;
  auto normal = eng::Material::Create("normal", {0.2f, 0.6f, 0.3f, 1});
  auto outline = eng::Material::Create("outline");
  outline->outline = true;
  auto* a = eng::GameObject::Create("a")->AddComponent<eng::MeshRenderer>();
  auto* b = eng::GameObject::Create("b")->AddComponent<eng::MeshRenderer>();
  a->sharedMaterial = b->sharedMaterial = normal;

  // Only the pointer held by `a` changes; the material itself is not edited, so `b` keeps drawing
  // as before.
  a->sharedMaterial = outline;
  EXPECT_TRUE(a->sharedMaterial->outline);
  EXPECT_EQ(b->sharedMaterial, normal);
  // Editing a shared material changes every renderer using it.
  normal->emission = 1;
  EXPECT_EQ(b->sharedMaterial->emission, 1.f);
  a->sharedMaterial = normal;
  EXPECT_FALSE(a->sharedMaterial->outline);
  // The local variable and the two renderers: swapping away and back leaves no extra owner and
  // makes no copy.
  EXPECT_EQ(normal.use_count(), 3);
}

TEST(RenderLists, OnlyActiveEnabledComponentsAreDrawn) {
  eng::Log::SetQuiet(true);
  eng::Engine engine;
  auto& world = eng::RenderWorld::Get();
  auto* parent = eng::GameObject::Create("unit");
  // The components sit on a child, so deactivating the parent below tests that the lists follow
  // the whole hierarchy.
  auto* body = eng::GameObject::Create("body", &parent->transform());
  auto* r = body->AddComponent<eng::MeshRenderer>();
  auto* shadow = body->AddComponent<eng::BlobShadow>();
  EXPECT_EQ(world.renderers, std::vector<eng::MeshRenderer*>{r});
  EXPECT_TRUE(shadow->visible());
  // This hides the shadow without removing it from the list; visible() is a separate condition
  // from being listed.
  r->castShadow = false;
  EXPECT_FALSE(shadow->visible());

  parent->SetActive(false);  // back in the pool
  EXPECT_TRUE(world.renderers.empty());
  EXPECT_TRUE(world.shadows.empty());
  parent->SetActive(true);
  r->SetEnabled(false);
  EXPECT_TRUE(world.renderers.empty());
  // Disabling the renderer takes out the renderer alone; the shadow component is still enabled and
  // stays listed.
  EXPECT_EQ(world.shadows.size(), 1u);
  eng::GameObject::Destroy(parent);
  // A frame is stepped after Destroy, so the test does not demand that the lists change at once.
  engine.Step(0.02f);
  EXPECT_TRUE(world.shadows.empty());
}

}  // namespace
