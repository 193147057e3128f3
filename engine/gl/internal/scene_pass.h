// The 3D pass: opaque lit meshes with outline and flash looks, blended
// meshes, blob shadows and particles, for one camera view. Owns the GL
// objects it needs (meshes are uploaded on first use and when they change).
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

namespace eng {
class MeshRenderer;
class BlobShadow;
class ParticleSystem;
}  // namespace eng

namespace eng::gl {

struct SceneView {
  glm::mat4 view{1.f};
  glm::mat4 projection{1.f};
  glm::vec3 cameraPosition{0.f};
  glm::quat cameraRotation{1.f, 0.f, 0.f, 0.f};
  // Pixels of the target's height; bodies whose bounding sphere is under
  // kCoarseBelowPixels across on screen draw their parts' coarse meshes. 0
  // draws every body in full.
  float viewportHeight = 0.f;
};

// A fight's units measure about 150 to 300 at 540 x 1170 (the sphere is about
// twice a unit's height) and twice that on a 1080 x 2340 phone.
constexpr float kCoarseBelowPixels = 320.f;

// Which renderers a pass draws by their isStatic flag.
enum class StaticRenderers { Include, Only, Skip };

// What one pass draws; the frame takes the enabled lists, a portrait a subtree.
struct SceneContent {
  const std::vector<MeshRenderer*>* renderers = nullptr;
  const std::vector<BlobShadow*>* shadows = nullptr;
  const std::vector<ParticleSystem*>* particles = nullptr;
  StaticRenderers statics = StaticRenderers::Include;
};

struct ScenePassStats {
  int particles = 0;
};

class ScenePass {
 public:
  ScenePass();
  ~ScenePass();
  // The frame renderer calls this with a current GL context; false (logged)
  // when the shaders cannot be built, and the 3D pass is skipped.
  bool Init();
  // Draws into the bound framebuffer; depth test on, leaves blending off.
  void Draw(const SceneView& view, const SceneContent& content);
  // Before the GL context goes away.
  void Release();
  // Drops uploads of meshes nobody holds any more (the frame calls it now and then).
  void CollectGarbage();
  const ScenePassStats& stats() const { return stats_; }

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  ScenePassStats stats_;
};

}  // namespace eng::gl
