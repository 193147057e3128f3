// The picture of the frame's static renderers (baked scenery), kept between
// frames and copied under the rest of the frame while nothing it shows has
// changed: on a software renderer the scenery is about a third of the 3D work
// of a fight frame. The copy goes into the offscreen frame, not the window:
// between two offscreen targets of one format it is a memory copy, while a
// copy into the window takes the driver's drawing path. While the view or
// the scenery changes from frame to frame the picture is not kept at all
// (drawing it and copying it would cost more than drawing it).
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
  enum class Plan {
    None,  // no static renderers in view
    Draw,  // they changed since the last frame: draw them with the rest
    Keep,  // unchanged: restore their kept picture (Restore)
  };
  // First thing each frame: what the frame does with the static ones of `renderers`.
  Plan Decide(const SceneView& view, const std::vector<MeshRenderer*>& renderers,
              const glm::vec4& background, int width, int height);
  // After Decide said Keep: brings the picture up to date (drawn again when it
  // was made for another view or scenery) and copies its colour and depth into
  // `frame`, a target of the same size with the default depth format, and
  // leaves `frame` bound. False (the frame draws everything) when the driver
  // refuses (logged once; the layer stays off).
  bool Restore(ScenePass& pass, const SceneView& view, const std::vector<MeshRenderer*>& renderers,
               const glm::vec4& background, const FrameTarget& frame);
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
  void Collect(const SceneView& view, const std::vector<MeshRenderer*>& renderers,
               const glm::vec4& background, int width, int height);

  FrameTarget target_;
  // The picture's (entries_, scene_), this frame's (seen_, seenScene_) and
  // the last frame's (last_, lastScene_).
  std::vector<Entry> entries_, seen_, last_;
  Scene scene_, seenScene_, lastScene_;
  bool drawn_ = false;     // target_ holds the picture of entries_ and scene_
  bool disabled_ = false;  // the copy failed once: the frame draws everything
};

}  // namespace eng::gl
