// The picture of the frame's static renderers (baked scenery), kept between
// frames and copied under the rest of the frame while nothing it shows has
// changed: on a software renderer the scenery is about a third of the 3D work
// of a fight frame, and a copy of colour and depth costs a fraction of that.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/gl/internal/frame_target.h"
#include "engine/gl/internal/scene_pass.h"

namespace eng {
struct Material;
struct Mesh;
class MeshRenderer;
}  // namespace eng

namespace eng::gl {

class StaticLayer {
 public:
  // The frame renderer calls this in place of clearing the window: draws the
  // static ones of `renderers` for `view` into the layer when something they
  // show changed, then copies colour and depth into the window's
  // framebuffer. False (clear and draw everything instead) when there are
  // none, or when this driver cannot copy depth into the window (logged once).
  bool DrawInto(ScenePass& pass, const SceneView& view, const std::vector<MeshRenderer*>& renderers,
                const glm::vec4& background, int width, int height);
  // Before the GL context goes away.
  void Release();

 private:
  // What one static renderer's picture depends on.
  struct Entry {
    const MeshRenderer* renderer;
    const Mesh* mesh;
    uint64_t meshVersion;
    const Material* material;
    glm::vec4 color;
    glm::mat4 model;
    bool operator==(const Entry&) const = default;
  };
  // Everything else the picture depends on: the view, the clear colour, the light.
  struct Scene {
    glm::mat4 view{0}, projection{0};
    glm::vec4 background{0}, light{0}, lightColor{0}, ambient{0};
    int width = 0, height = 0;
    bool operator==(const Scene&) const = default;
  };
  bool Collect(const SceneView& view, const std::vector<MeshRenderer*>& renderers,
               const glm::vec4& background, int width, int height);

  FrameTarget target_;
  std::vector<Entry> entries_, seen_;
  Scene scene_, seenScene_;
  GLenum depthFormat_ = 0;  // the window's, asked once per context
  bool drawn_ = false;      // target_ holds the picture of entries_ and scene_
  bool disabled_ = false;   // the copy failed once: the frame draws everything
};

}  // namespace eng::gl
