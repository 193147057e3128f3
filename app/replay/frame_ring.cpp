// Lines are appended and dropped from the front by moving an offset; the
// dropped part is cut away only when the storage is full, and the storage
// grows only when the held lines fill more than half of it.
#include "app/replay/frame_ring.h"

namespace app {

void FrameRing::Reserve(size_t frames, size_t bytes) {
  entries_.reserve(2 * frames);
  text_.reserve(2 * bytes);
}

void FrameRing::Push(double dt, std::string_view line) {
  if (text_.size() + line.size() > text_.capacity()) {
    text_.erase(0, start_);
    start_ = 0;
    if (2 * (text_.size() + line.size()) > text_.capacity())
      text_.reserve(2 * (text_.size() + line.size()));
  }
  if (entries_.size() == entries_.capacity()) {
    entries_.erase(entries_.begin(), entries_.begin() + static_cast<ptrdiff_t>(first_));
    first_ = 0;
    if (2 * (entries_.size() + 1) > entries_.capacity())
      entries_.reserve(2 * (entries_.size() + 1));
  }
  text_.append(line);
  entries_.push_back({dt, line.size()});
  held_ += dt;
  while (frames() > 1 && held_ - entries_[first_].dt >= seconds_) {
    held_ -= entries_[first_].dt;
    start_ += entries_[first_].bytes;
    ++first_;
  }
}

}  // namespace app
