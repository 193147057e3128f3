// Reading the --script file: only a regular file of sane size is read, so a
// directory, a device or a pipe named by mistake fails at once instead of
// blocking or filling memory.
#pragma once
#include <cstdint>
#include <string>

namespace app {

// Largest script read; real scripts are a few KB.
constexpr uint64_t kMaxScriptBytes = 16u << 20;

// The runner, before anything starts: the file's text, or false with the
// reason in `error`.
bool ReadScriptFile(const std::string& path, std::string& out, std::string& error);

}  // namespace app
