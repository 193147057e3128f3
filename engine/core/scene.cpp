/*
 * Keeps scene builders by name and records at most one pending load, which a later request
 * replaces; no builder runs here.
 */
#include "engine/core/scene.h"

#include "engine/core/log.h"

namespace eng {

void SceneManager::Register(const std::string& name, Builder builder) {
  // A second registration under a name overwrites the first builder.
  builders_[name] = std::move(builder);
}

std::shared_ptr<SceneLoadOp> SceneManager::LoadAsync(const std::string& name) {
  if (!Has(name)) {
    LogError("scene", "scene '{}' does not exist", name);
    return nullptr;
  }
  if (pending_)
    LogWarning("scene", "scene load '{}' replaces pending load '{}'", name, pending_->name);
  pending_ = std::make_shared<SceneLoadOp>();
  pending_->name = name;
  return pending_;
}

}  // namespace eng
