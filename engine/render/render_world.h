// Per-engine lists of the enabled render components, kept by their
// OnEnable/OnDisable so the renderer and Camera::main never search the scene.
// Internal to engine/render and engine/gl.
#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/engine.h"

namespace eng {

class Camera;
class MeshRenderer;
class Light;
class BlobShadow;
class ParticleSystem;

struct RenderWorld : Service {
  std::vector<Camera*> cameras;
  std::vector<MeshRenderer*> renderers;
  std::vector<Light*> lights;
  std::vector<BlobShadow*> shadows;
  std::vector<ParticleSystem*> particles;

  RenderWorld();
  ~RenderWorld() override;

  // The current engine's lists (made on first use).
  static RenderWorld& Get() { return Engine::current().Service<RenderWorld>(); }

  template <class T>
  static void Add(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
  }
  // From the back: the last made go first at scene loads and exit.
  template <class T>
  static void Remove(std::vector<T*>& list, T* item) {
    auto it = std::find(list.rbegin(), list.rend(), item);
    if (it != list.rend()) list.erase(std::next(it).base());
  }

 private:
  Engine* engine_ = nullptr;
  int particleSystem_ = 0;
  std::vector<ParticleSystem*> simulating_;  // reused, so a frame allocates nothing
};

}  // namespace eng
