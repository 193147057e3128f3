// Reloading the served template.
#include "tools/config_server/template_file.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/config_template.h"

namespace config_server {

// Returns the last text that parsed, after comparing the file's time and size with those seen
// before. The lock covers the check, the reload and the copy, so concurrent requests neither
// reload twice nor read good_ half written.
std::optional<std::string> TemplateFile::Current() {
  std::lock_guard lock(mutex_);
  ReloadIfChanged();
  return good_;
}

void TemplateFile::ReloadIfChanged() {
  std::error_code ec;
  const auto time = std::filesystem::last_write_time(path_, ec);
  const auto size = ec ? 0 : std::filesystem::file_size(path_, ec);
  if (ec) {
    if (!seenMissing_)
      std::fprintf(stderr, "config-server: cannot read %s (%s); serving the last good template\n",
                   path_.c_str(), ec.message().c_str());
    seenMissing_ = true;
    return;
  }
  // A file that comes back after being missing is read again even if its time and size are
  // unchanged.
  if (!seenMissing_ && time == seenTime_ && size == seenSize_) return;
  seenMissing_ = false;
  // Stored before the parse, so a bad save is reported once and not parsed again on each request.
  seenTime_ = time;
  seenSize_ = size;
  if (size > platform::kMaxTemplateBytes) {
    std::fprintf(stderr, "config-server: %s is %ju bytes, over the %zu byte limit; not served\n",
                 path_.c_str(), size, platform::kMaxTemplateBytes);
    return;
  }
  std::ifstream in(path_, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string why;
  auto parsed = platform::ParseConfigTemplate(text.str(), why);
  if (!parsed) {
    std::fprintf(stderr, "config-server: %s is not a usable template (%s); %s\n", path_.c_str(),
                 why.c_str(), good_ ? "serving the last good one" : "nothing to serve yet");
    return;
  }
  // Replaced only after a successful parse; the early returns above leave the old text served.
  good_ = text.str();
  std::fprintf(stderr, "config-server: loaded %s (%zu keys)\n", path_.c_str(),
               parsed->values.size());
}

}  // namespace config_server
