// Low-poly shape generation. Round shapes are lathes of a profile; every
// triangle is oriented by its vertex normals so the winding rule of Mesh
// holds whatever order the generator visits corners in.
#include "engine/render/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace eng {

namespace {

// The three arrays grow together, so the returned index is valid in each of them.
uint32_t AddVertex(Mesh& m, const glm::vec3& p, const glm::vec3& n, const glm::vec4& c) {
  m.positions.push_back(p);
  m.normals.push_back(n);
  m.colors.push_back(c);
  return uint32_t(m.positions.size() - 1);
}

// Adds the triangle wound outward (by its vertex normals); skips slivers.
void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c) {
  const glm::vec3 face =
      glm::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
  // The cross product is twice the area long, so this drops triangles below about 5e-8 square
  // units. Lathe relies on it where a ring shrinks to a point on the axis and one triangle of each
  // quad has no area.
  if (glm::dot(face, face) < 1e-14f) return;
  const glm::vec3 n = m.normals[a] + m.normals[b] + m.normals[c];
  // The sum of the corner normals stands for the outward side; a face pointing against it is
  // turned round by swapping two corners. The normals must therefore be set before the triangle is
  // added.
  if (glm::dot(face, n) < 0) std::swap(b, c);
  m.indices.insert(m.indices.end(), {a, b, c});
}

struct ProfilePoint {
  float r, y;        // distance from the axis, height
  glm::vec2 normal;  // (outward, up)
};

// Revolves a profile (listed top to bottom) around +y.
void Lathe(Mesh& m, const std::vector<ProfilePoint>& profile, int segments,
           const glm::vec4& color) {
  // Lets a lathe be added to a mesh that already has vertices: the vertex of profile point i and
  // segment s is at base + i * segments + s.
  const uint32_t base = uint32_t(m.positions.size());
  for (const ProfilePoint& p : profile)
    for (int s = 0; s < segments; ++s) {
      float a = glm::two_pi<float>() * float(s) / float(segments);
      glm::vec2 dir(std::cos(a), std::sin(a));
      // The profile normal is swung round the axis with the point. It need not have unit length,
      // but must not be zero.
      glm::vec3 n = glm::normalize(glm::vec3(dir.x * p.normal.x, p.normal.y, dir.y * p.normal.x));
      AddVertex(m, {dir.x * p.r, p.y, dir.y * p.r}, n, color);
    }
  for (size_t i = 0; i + 1 < profile.size(); ++i)
    for (int s = 0; s < segments; ++s) {
      uint32_t a = base + uint32_t(i * segments + s);
      // The modulo joins the last segment to the first: with 12 segments, segment 11 connects to
      // 0, so no seam vertices are duplicated.
      uint32_t b = base + uint32_t(i * segments + (s + 1) % segments);
      // c and d lie one ring further down the profile, directly below a and b.
      uint32_t c = a + uint32_t(segments), d = b + uint32_t(segments);
      AddTriangle(m, a, b, c);
      AddTriangle(m, b, d, c);
    }
}

// Flat round cap at height y facing up (+1) or down (-1).
void Cap(Mesh& m, float radius, float y, float facing, int segments, const glm::vec4& center,
         const glm::vec4& rim) {
  const glm::vec3 n(0, facing, 0);
  // The cap has its own centre and rim vertices instead of sharing the side's ring, so its flat
  // normals leave a hard edge. The rim uses the same angles as Lathe, which makes the two meet
  // without gaps.
  uint32_t c = AddVertex(m, {0, y, 0}, n, center);
  for (int s = 0; s < segments; ++s) {
    float a = glm::two_pi<float>() * float(s) / float(segments);
    AddVertex(m, {std::cos(a) * radius, y, std::sin(a) * radius}, n, rim);
  }
  for (int s = 0; s < segments; ++s)
    AddTriangle(m, c, c + 1 + uint32_t(s), c + 1 + uint32_t((s + 1) % segments));
}

// Quarter-circle rings of a hemisphere of `radius` centred at height cy,
// from its pole (top = +1 or bottom = -1) to its equator.
void HemisphereProfile(std::vector<ProfilePoint>& out, float radius, float cy, float side,
                       int rings, bool includeEquator) {
  for (int i = 0; i <= rings; ++i) {
    // Leaves out the last ring when the other hemisphere already supplies the same one.
    if (i == rings && !includeEquator) break;
    float t = glm::half_pi<float>() * float(i) / float(rings);  // 0 at the pole
    float s = std::sin(t), c = std::cos(t);
    // side flips both the height and the normal's up part, so one formula serves top and bottom.
    out.push_back({radius * s, cy + side * radius * c, {s, side * c}});
  }
}

Mesh Finish(Mesh m) {
  m.MarkChanged();
  return m;
}

}  // namespace

Mesh MeshBuilder::Box(const glm::vec3& size, const glm::vec4& color) {
  Mesh m;
  // Half sizes, made positive so that a negative size gives the same box.
  const glm::vec3 h = glm::abs(size) * 0.5f;
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {1.f, -1.f}) {
      glm::vec3 n(0);
      n[axis] = sign;
      // The two axes across the face, taken cyclically: for axis 1 (y), u is 2 (z) and v is 0 (x).
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      uint32_t first = 0;
      for (int k = 0; k < 4; ++k) {
        glm::vec3 p(0);
        p[axis] = sign * h[axis];
        // k walks round the face: (-,-), (+,-), (+,+), (-,+) in u and v. The two triangles below
        // share the diagonal from corner 0 to 2 and need this order. Each face has four corners of
        // its own, 24 in all, for flat shading.
        p[u] = (k == 1 || k == 2) ? h[u] : -h[u];
        p[v] = (k >= 2) ? h[v] : -h[v];
        uint32_t i = AddVertex(m, p, n, color);
        if (k == 0) first = i;
      }
      AddTriangle(m, first, first + 1, first + 2);
      AddTriangle(m, first, first + 2, first + 3);
    }
  return Finish(std::move(m));
}

Mesh MeshBuilder::Sphere(float radius, const glm::vec4& color, int segments, int rings) {
  Mesh m;
  // Three segments and two rings are the fewest that still enclose a volume.
  segments = std::max(3, segments);
  rings = std::max(2, rings);
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= rings; ++i) {
    // Each pole is a full ring of vertices at one point. The default 12 x 8 sphere has 9 x 12 =
    // 108 vertices and 8 x 24 - 24 = 168 triangles, as one triangle per segment vanishes at each
    // pole.
    float t = glm::pi<float>() * float(i) / float(rings);  // 0 at the top pole
    float s = std::sin(t), c = std::cos(t);
    profile.push_back({radius * s, radius * c, {s, c}});
  }
  Lathe(m, profile, segments, color);
  return Finish(std::move(m));
}

Mesh MeshBuilder::Cylinder(float radius, float height, const glm::vec4& color, int segments) {
  Mesh m;
  segments = std::max(3, segments);
  const float h = height * 0.5f;
  Lathe(m, {{radius, h, {1, 0}}, {radius, -h, {1, 0}}}, segments, color);
  Cap(m, radius, h, 1, segments, color, color);
  Cap(m, radius, -h, -1, segments, color, color);
  return Finish(std::move(m));
}

Mesh MeshBuilder::Capsule(float radius, float height, const glm::vec4& color, int segments,
                          int capRings) {
  Mesh m;
  segments = std::max(3, segments);
  capRings = std::max(1, capRings);
  // Half the length of the straight wall: radius 0.5 and height 2 give 0.5, so the poles lie at +1
  // and -1. Heights below twice the radius stop at 0.
  const float straight = std::max(0.f, height * 0.5f - radius);
  std::vector<ProfilePoint> profile;
  HemisphereProfile(profile, radius, straight, 1, capRings, true);
  std::vector<ProfilePoint> bottom;
  // With a straight part both equators are kept and the band between them forms the wall. Without
  // one they coincide, so the bottom's is left out.
  HemisphereProfile(bottom, radius, -straight, -1, capRings, straight > 0);
  // The bottom list runs pole to equator; the lathe wants top to bottom.
  profile.insert(profile.end(), bottom.rbegin(), bottom.rend());
  Lathe(m, profile, segments, color);
  return Finish(std::move(m));
}

Mesh MeshBuilder::Cone(float radius, float height, const glm::vec4& color, int segments) {
  Mesh m;
  segments = std::max(3, segments);
  const float h = height * 0.5f;
  // Side normals lean up by the slope.
  glm::vec2 n = glm::normalize(glm::vec2(height, radius));
  // The side runs along (radius, -height), and (height, radius) is perpendicular to it. The apex
  // is a ring of radius 0, so each segment keeps its own normal there.
  Lathe(m, {{0, h, n}, {radius, -h, n}}, segments, color);
  Cap(m, radius, -h, -1, segments, color, color);
  return Finish(std::move(m));
}

Mesh MeshBuilder::Plane(const glm::vec2& size, const glm::vec4& color) {
  Mesh m;
  const glm::vec2 h = glm::abs(size) * 0.5f;
  const glm::vec3 up(0, 1, 0);
  // The corners go round the rectangle, so the two triangles share the diagonal from a to c and
  // cover it without overlap.
  uint32_t a = AddVertex(m, {-h.x, 0, -h.y}, up, color);
  uint32_t b = AddVertex(m, {-h.x, 0, h.y}, up, color);
  uint32_t c = AddVertex(m, {h.x, 0, h.y}, up, color);
  uint32_t d = AddVertex(m, {h.x, 0, -h.y}, up, color);
  AddTriangle(m, a, b, c);
  AddTriangle(m, a, c, d);
  return Finish(std::move(m));
}

Mesh MeshBuilder::Disc(float radius, const glm::vec4& centerColor, const glm::vec4& rimColor,
                       int segments) {
  Mesh m;
  Cap(m, radius, 0, 1, std::max(3, segments), centerColor, rimColor);
  return Finish(std::move(m));
}

void MeshBuilder::Append(Mesh& into, const Mesh& part, const glm::mat4& matrix,
                         const glm::vec4& tint) {
  // Taken before any vertex is added, to shift the part's indices: with 24 vertices already in
  // `into`, index 5 becomes 29. `into` needs a normal and a colour for each position beforehand,
  // or the new ones would not line up; an empty mesh qualifies. `part` must be a different mesh,
  // as the loop runs to its size while `into` grows.
  const uint32_t base = uint32_t(into.positions.size());
  const glm::mat3 linear(matrix);
  // The inverse transpose keeps normals perpendicular under uneven scale: stretching x by 2 halves
  // a normal's x instead of doubling it.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(linear));
  const bool mirrored = glm::determinant(linear) < 0;
  for (size_t i = 0; i < part.positions.size(); ++i) {
    into.positions.push_back(glm::vec3(matrix * glm::vec4(part.positions[i], 1.f)));
    glm::vec3 n = i < part.normals.size() ? normalMatrix * part.normals[i] : glm::vec3(0, 1, 0);
    float len = glm::length(n);
    // The normal matrix changes lengths, so each normal is made unit length again; one too short
    // to have a direction points up.
    into.normals.push_back(len > 1e-8f ? n / len : glm::vec3(0, 1, 0));
    glm::vec4 c = i < part.colors.size() ? part.colors[i] : glm::vec4(1.f);
    into.colors.push_back(c * tint);
  }
  // Reads whole triangles only; one or two leftover indices in `part` are ignored.
  for (size_t t = 0; t + 2 < part.indices.size(); t += 3) {
    uint32_t a = base + part.indices[t], b = base + part.indices[t + 1],
             c = base + part.indices[t + 2];
    if (mirrored) std::swap(b, c);  // a mirror flips the winding; keep faces outward
    into.indices.insert(into.indices.end(), {a, b, c});
  }
  // Checks and measures the whole of `into` again, not just the new part, so each further Append
  // costs more as the mesh grows.
  into.MarkChanged();
}

}  // namespace eng
