// Named scenes: a builder per name; loads replace the current scene at the
// end of the frame they were asked in, keeping keep-alive objects.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/event.h"

namespace eng {

struct SceneLoadOp {
  std::string name;
  bool isDone = false;
  float progress = 0;
};

class SceneManager {
 public:
  using Builder = std::function<void()>;
  void Register(const std::string& name, Builder builder);
  bool Has(const std::string& name) const { return builders_.count(name) != 0; }
  // Completes at the end of the current frame; nullptr for an unknown name.
  std::shared_ptr<SceneLoadOp> LoadAsync(const std::string& name);
  const std::string& activeScene() const { return active_; }
  Event<const std::string&> sceneLoaded;

 private:
  friend class Engine;
  std::unordered_map<std::string, Builder> builders_;
  std::shared_ptr<SceneLoadOp> pending_;
  std::string active_;
};

}  // namespace eng
