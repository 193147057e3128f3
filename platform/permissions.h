// Runtime permissions: whether one is granted, and a request that shows the
// system dialog and returns at once (its answer is not awaited). Game code
// reaches them through Permissions::Get().
#pragma once
#include <memory>
#include <string>

namespace platform {

class Permissions {
 public:
  virtual ~Permissions() = default;
  virtual bool IsGranted(const std::string& permission) const = 0;
  virtual void Request(const std::string& permission) = 0;

  // The installed service; the backend's own when none was installed (the
  // desktop's grants everything). The backend defines Get and Install.
  static Permissions& Get();
  // Start-up and tests (nullptr: back to the default on next Get).
  static void Install(std::unique_ptr<Permissions> service);
};

}  // namespace platform
