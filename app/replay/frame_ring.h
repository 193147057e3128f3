// The session's last frames for reports and the crash handler: their lines
// as one block of text, oldest first, in storage reused from frame to frame.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class FrameRing {
 public:
  // Frames older than `seconds` of frame time are dropped (the newest is
  // always kept, however long it lasted).
  explicit FrameRing(double seconds) : seconds_(seconds) {}
  // Room to hold up to `frames` frames of `bytes` of lines in all without
  // allocating (twice that is reserved: see Push).
  void Reserve(size_t frames, size_t bytes);
  // The line (with its newline) of a frame that lasted `dt` seconds.
  void Push(double dt, std::string_view line);

  size_t frames() const { return entries_.size() - first_; }
  // Every held line; only reads memory, so a signal handler may write it out.
  std::string_view text() const { return std::string_view(text_).substr(start_); }

 private:
  struct Entry {
    double dt;
    size_t bytes;
  };
  double seconds_;
  double held_ = 0;   // frame time of the held frames
  std::string text_;  // dropped lines before start_, then the held ones
  size_t start_ = 0;
  std::vector<Entry> entries_;  // likewise, held from first_
  size_t first_ = 0;
};

}  // namespace app
