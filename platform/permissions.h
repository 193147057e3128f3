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

  // The installed service; a granting DesktopPermissions when none was installed.
  static Permissions& Get();
  // Start-up and tests (nullptr: back to the default on next Get).
  static void Install(std::unique_ptr<Permissions> service);
};

// Desktop stand-in: every permission is granted or denied as set (the
// command line's --permissions); a request is counted and logged, and the
// answer stays the setting.
class DesktopPermissions : public Permissions {
 public:
  explicit DesktopPermissions(bool granted = true) : granted_(granted) {}
  bool IsGranted(const std::string& permission) const override;
  void Request(const std::string& permission) override;
  int requests() const { return requests_; }

 private:
  bool granted_;
  int requests_ = 0;
};

}  // namespace platform
