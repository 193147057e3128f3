// A GL 3.3 core context with no window and no display server (EGL on Mesa's
// surfaceless platform), for tests that build the renderer's GL objects.
#pragma once
#include <string>

namespace test_support {

class OffscreenContext {
 public:
  OffscreenContext();
  ~OffscreenContext();
  OffscreenContext(const OffscreenContext&) = delete;
  OffscreenContext& operator=(const OffscreenContext&) = delete;
  // Current on this thread; otherwise error() says which step failed.
  bool ok() const { return context_ != nullptr; }
  const std::string& error() const { return error_; }

 private:
  void* display_ = nullptr;
  void* context_ = nullptr;
  std::string error_;
};

}  // namespace test_support
