// The desktop permission stand-in: one fixed answer for every permission.
#pragma once
#include <string>

#include "platform/permissions.h"

namespace platform {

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
