// The template file a local config server serves: read again whenever its
// size or modification time changes, so a designer's save shows on the next
// fetch. A save that is not a usable template keeps the last good one.
#pragma once
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

namespace config_server {

class TemplateFile {
 public:
  explicit TemplateFile(std::filesystem::path path) : path_(std::move(path)) {}

  // Any thread: the text to serve (nullopt until the file was once good),
  // reloaded first when the file changed. Reload results go to stderr.
  std::optional<std::string> Current();
  const std::filesystem::path& path() const { return path_; }

 private:
  void ReloadIfChanged();

  std::filesystem::path path_;
  std::mutex mutex_;
  std::optional<std::string> good_;
  std::filesystem::file_time_type seenTime_{};
  uintmax_t seenSize_ = static_cast<uintmax_t>(-1);
  bool seenMissing_ = false;
};

}  // namespace config_server
