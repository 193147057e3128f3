// Static mesh combine as scenery uses it at scene start.
#include "engine/render/combine_meshes.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace {

// Builds one mesh-carrying object. The position is local to `parent`, which may be null for a
// root, and the mesh is moved into a new shared pointer so that no two parts share one.
eng::GameObject* Part(const char* name, eng::Transform* parent, const glm::vec3& pos,
                      eng::Mesh mesh) {
  auto* obj = eng::GameObject::Create(name, parent);
  obj->transform().SetLocalPosition(pos);
  obj->AddComponent<eng::MeshFilter>()->sharedMesh = std::make_shared<eng::Mesh>(std::move(mesh));
  return obj;
}

class Combine : public ::testing::Test {
 protected:
  void SetUp() override { eng::Log::SetQuiet(true); }
  eng::Engine engine;
};

TEST_F(Combine, BakesEveryActivePartInWorldCoordinates) {
  // Root at the origin; a placed, turned and scaled group under it.
  auto* root = eng::GameObject::Create("Scenery");
  auto* group = eng::GameObject::Create("group", &root->transform());
  group->transform().SetLocalPosition({10, 0, 0});
  group->transform().SetLocalRotation(eng::Euler(0, 90, 0));
  group->transform().SetLocalScale({2, 2, 2});
  auto* a = Part("a", &group->transform(), {0, 0, 1}, eng::MeshBuilder::Box({1, 1, 1}));
  auto* b = Part("b", &root->transform(), {0, 3, 0}, eng::MeshBuilder::Sphere(0.5f));
  auto* hidden = Part("hidden", &root->transform(), {50, 0, 0}, eng::MeshBuilder::Box());
  // An inactive part must be left out; baked in, it would push the right edge of the bounds to
  // about 50 instead of 13.
  hidden->SetActive(false);
  auto* empty = eng::GameObject::Create("empty", &root->transform());
  empty->AddComponent<eng::MeshFilter>();  // no mesh: adds nothing
  // Summed from the parts before combining, so it does not depend on the result being tested.
  const size_t expected = a->GetComponent<eng::MeshFilter>()->sharedMesh->vertexCount() +
                          b->GetComponent<eng::MeshFilter>()->sharedMesh->vertexCount();

  // Counts the meshes baked, here `a` and `b`; the hidden part and the filter without a mesh do
  // not count.
  EXPECT_EQ(eng::CombineMeshes(root), 2);

  auto* filter = root->GetComponent<eng::MeshFilter>();
  ASSERT_NE(filter, nullptr);
  ASSERT_TRUE(filter->sharedMesh);
  const eng::Mesh& m = *filter->sharedMesh;
  EXPECT_EQ(m.vertexCount(), expected);
  // Part a: local (0,0,1) turned 90 degrees about y is +x, scaled 2, moved 10.
  // Its box spans 2 units around (12, 0, 0); part b is a sphere at (0, 3, 0).
  EXPECT_NEAR(m.bounds.max().x, 13.f, 1e-3f);
  // The left edge belongs to the sphere, which is a polygon and may stop a little short of its
  // radius, so the tolerance is wider than for the box edges.
  EXPECT_NEAR(m.bounds.min().x, -0.5f, 0.05f);
  EXPECT_NEAR(m.bounds.max().y, 3.5f, 1e-3f);
  // The box is 1 unit high and scaled by 2 around y = 0, so it reaches down to -1, below the
  // sphere.
  EXPECT_NEAR(m.bounds.min().y, -1.f, 1e-3f);
  // The parts no longer draw on their own; the root does.
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  // Switched off as well, although it added nothing to the mesh or the count.
  EXPECT_FALSE(empty->activeSelf());
  EXPECT_TRUE(root->activeInHierarchy());
  // The root had no renderer, so combining has to add one for the new mesh to be drawn.
  EXPECT_NE(root->GetComponent<eng::MeshRenderer>(), nullptr);
}

TEST_F(Combine, RootsOwnMeshIsIncludedAndReplaced) {
  auto* root = Part("Scenery", nullptr, {0, 0, 0}, eng::MeshBuilder::Box());
  // Holding the old mesh keeps it alive, so its address cannot be reused by the new one and the
  // comparison below means something.
  auto before = root->GetComponent<eng::MeshFilter>()->sharedMesh;
  auto material = eng::Material::Create("ground");
  root->AddComponent<eng::MeshRenderer>()->sharedMaterial = material;
  Part("child", &root->transform(), {0, 0, 5}, eng::MeshBuilder::Box());

  EXPECT_EQ(eng::CombineMeshes(root), 2);
  auto after = root->GetComponent<eng::MeshFilter>()->sharedMesh;
  EXPECT_NE(after, before) << "a new mesh, so others sharing the old one keep it";
  EXPECT_EQ(before->vertexCount(), 24u);
  // The root's own box and the child's box have 24 vertices each.
  EXPECT_EQ(after->vertexCount(), 48u);
  EXPECT_TRUE(root->activeSelf()) << "the root was deactivated as a part and activated again";
  // A renderer that is already there keeps its material.
  EXPECT_EQ(root->GetComponent<eng::MeshRenderer>()->sharedMaterial, material);
}

TEST_F(Combine, NothingToCombineLeavesAnEmptyMesh) {
  EXPECT_EQ(eng::CombineMeshes(nullptr), 0);
  auto* root = eng::GameObject::Create("bare");
  EXPECT_EQ(eng::CombineMeshes(root), 0);
  auto* f = root->GetComponent<eng::MeshFilter>();
  ASSERT_NE(f, nullptr);
  // The filter gets a mesh with no vertices, not a null pointer, so it can be read without a
  // check.
  EXPECT_EQ(f->sharedMesh->vertexCount(), 0u);
  EXPECT_TRUE(root->activeSelf());
}

}  // namespace
