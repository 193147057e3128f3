// Shapes and Append: sizes, counts, outward faces, matrices and tints.
#include "engine/render/mesh_builder.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace {

using eng::Mesh;
using eng::MeshBuilder;

// Every triangle's face normal (cross(b - a, c - a)) points away from `inside`
// and agrees with its vertex normals: the winding the renderer culls by.
void ExpectOutward(const Mesh& m, const glm::vec3& inside) {
  int wrong = 0, disagree = 0;
  // The bound `t + 2` skips an incomplete triangle at the end instead of reading past the array.
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const glm::vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]],
                    c = m.positions[m.indices[t + 2]];
    const glm::vec3 face = glm::cross(b - a, c - a);
    const glm::vec3 centroid = (a + b + c) / 3.f;
    // A triangle without area has a zero normal, so `<=` counts it as wrong too. The test suits
    // shapes whose faces can all be seen from `inside`.
    if (glm::dot(face, centroid - inside) <= 0) ++wrong;
    // Left unnormalised because only the sign of the dot product matters.
    const glm::vec3 n =
        m.normals[m.indices[t]] + m.normals[m.indices[t + 1]] + m.normals[m.indices[t + 2]];
    if (glm::dot(face, n) <= 0) ++disagree;
  }
  EXPECT_EQ(wrong, 0) << "triangles facing inward";
  EXPECT_EQ(disagree, 0) << "triangles against their normals";
}

void ExpectVec(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

struct ShapeCase {
  const char* name;
  std::function<Mesh()> make;
  glm::vec3 size;  // expected bounds size, centred on the origin
  // A lower bound, so a shape may use more triangles than this.
  size_t minTriangles;
};

TEST(MeshBuilder, ShapesHaveTheirSizeAndFaceOutward) {
  const glm::vec4 red(1, 0, 0, 1);
  // The short capsule asks for a height of 0.2 with a radius of 0.5, less than its own diameter,
  // and is expected to come out 1 unit high.
  const ShapeCase cases[] = {
      {"box",
       [&] {
         return MeshBuilder::Box({1, 2, 3}, red);
       },
       {1, 2, 3},
       12},
      {"sphere", [&] { return MeshBuilder::Sphere(0.5f, red, 12, 8); }, {1, 1, 1}, 12 * 7},
      {"cylinder", [&] { return MeshBuilder::Cylinder(0.5f, 2, red, 12); }, {1, 2, 1}, 12 * 4},
      {"capsule", [&] { return MeshBuilder::Capsule(0.5f, 3, red, 12, 4); }, {1, 3, 1}, 12 * 8},
      {"short capsule is a sphere",
       [&] { return MeshBuilder::Capsule(0.5f, 0.2f, red); },
       {1, 1, 1},
       12},
      {"cone", [&] { return MeshBuilder::Cone(0.5f, 1, red, 12); }, {1, 1, 1}, 12 * 2},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Mesh m = c.make();
    // ASSERT and not EXPECT: ExpectOutward looks up normals with position indices, so arrays of
    // different lengths must stop the test first.
    ASSERT_EQ(m.normals.size(), m.positions.size());
    ASSERT_EQ(m.colors.size(), m.positions.size());
    EXPECT_EQ(m.indices.size() % 3, 0u);
    EXPECT_GE(m.triangleCount(), c.minTriangles);
    // Stops the test here on a bad index, before ExpectOutward would use it to read outside the
    // arrays.
    for (uint32_t i : m.indices) ASSERT_LT(i, m.vertexCount());
    // Round shapes are polygons: their x/z extent may fall a little short.
    EXPECT_NEAR(m.bounds.size().y, c.size.y, 1e-4f);
    EXPECT_NEAR(m.bounds.size().x, c.size.x, 0.05f);
    EXPECT_NEAR(m.bounds.size().z, c.size.z, 0.05f);
    ExpectVec(m.bounds.center, {0, 0, 0}, 0.03f);
    for (const glm::vec3& n : m.normals) ASSERT_NEAR(glm::length(n), 1.f, 1e-4f);
    for (const glm::vec4& col : m.colors) ASSERT_EQ(col, red);
    ExpectOutward(m, {0, 0, 0});
  }
}

TEST(MeshBuilder, ExactCountsOfFlatShapes) {
  Mesh box = MeshBuilder::Box();
  EXPECT_EQ(box.vertexCount(), 24u);  // own corners per face: flat shading
  EXPECT_EQ(box.triangleCount(), 12u);
  Mesh plane = MeshBuilder::Plane({4, 6});
  EXPECT_EQ(plane.vertexCount(), 4u);
  EXPECT_EQ(plane.triangleCount(), 2u);
  ExpectVec(plane.bounds.size(), {4, 0, 6});
  // A flat plane has no inside, so a point below it is used; facing away from that point means
  // facing up.
  ExpectOutward(plane, {0, -1, 0});
}

TEST(MeshBuilder, AppendMovesTintsAndKeepsFacesOutward) {
  // White, so that after tinting each colour should equal the tint itself.
  const Mesh part = MeshBuilder::Box({1, 1, 1}, {1, 1, 1, 1});
  // In a matrix product the right-hand factor acts first. The turned case stretches the box to 2
  // along x and then turns it 90 degrees about y, so the long side ends up along z and the size is
  // 1, 1, 2.
  struct Case {
    const char* name;
    glm::mat4 matrix;
    glm::vec3 centre;
    glm::vec3 size;
  } cases[] = {
      {"moved", glm::translate(glm::mat4(1), {3, 0, -2}), {3, 0, -2}, {1, 1, 1}},
      {"scaled", glm::scale(glm::mat4(1), {2, 1, 4}), {0, 0, 0}, {2, 1, 4}},
      {"turned",
       glm::mat4_cast(eng::Euler(0, 90, 0)) * glm::scale(glm::mat4(1), {2, 1, 1}),
       {0, 0, 0},
       {1, 1, 2}},
      {"mirrored",
       glm::translate(glm::mat4(1), {1, 2, 3}) * glm::scale(glm::mat4(1), {-1, 1, 1}),
       {1, 2, 3},
       {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mesh into;
    MeshBuilder::Append(into, part, c.matrix, {0.5f, 1, 1, 1});
    EXPECT_EQ(into.vertexCount(), part.vertexCount());
    EXPECT_EQ(into.triangleCount(), part.triangleCount());
    ExpectVec(into.bounds.center, c.centre);
    ExpectVec(into.bounds.size(), c.size);
    EXPECT_EQ(into.colors[0], glm::vec4(0.5f, 1, 1, 1));
    // The mirrored case scales x by -1, which reverses the winding of each triangle, so it passes
    // only if Append swaps the corners back. The centre is the reference point because the part
    // may have been moved off the origin.
    ExpectOutward(into, c.centre);
  }
}

TEST(MeshBuilder, AppendOffsetsIndicesOfLaterParts) {
  Mesh into;
  const Mesh a = MeshBuilder::Box(), b = MeshBuilder::Sphere();
  // The box fills vertices 0 to 23, so the sphere's index 0 has to become 24. Without that shift
  // the second part's triangles would be drawn between the box's corners.
  MeshBuilder::Append(into, a, glm::mat4(1));
  const uint64_t v1 = into.version;
  MeshBuilder::Append(into, b, glm::translate(glm::mat4(1), {5, 0, 0}));
  EXPECT_GT(into.version, v1) << "the GPU copy must know the mesh changed";
  EXPECT_EQ(into.vertexCount(), a.vertexCount() + b.vertexCount());
  EXPECT_EQ(into.triangleCount(), a.triangleCount() + b.triangleCount());
  // The second part's triangles use the second part's vertices.
  for (size_t t = a.indices.size(); t < into.indices.size(); ++t)
    ASSERT_GE(into.indices[t], a.vertexCount());
  // The sphere's radius of 0.5 on top of the move by 5; the first part stays at the origin.
  EXPECT_NEAR(into.bounds.max().x, 5.5f, 1e-4f);
}

TEST(Mesh, MarkChangedRepairsHandMadeArrays) {
  eng::Log::SetQuiet(true);
  Mesh m;
  // Normals and colours are left out on purpose: MarkChanged must fill both up to one per
  // position.
  m.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
  m.indices = {0, 1, 2, 0, 1, 7, 2};  // one good triangle, one past the end, one stray index
  m.MarkChanged();
  // The triangle that uses index 7 goes as a whole, since only vertices 0 to 2 exist, and so does
  // the leftover index.
  EXPECT_EQ(m.indices, (std::vector<uint32_t>{0, 1, 2}));
  EXPECT_EQ(m.normals.size(), 3u);
  EXPECT_EQ(m.colors.size(), 3u);
  // The bounds were never set by hand, so they must have been worked out from the positions.
  ExpectVec(m.bounds.max(), {1, 1, 0});
}

}  // namespace
