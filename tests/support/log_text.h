// A captured log line as stderr shows it after its level: "channel: text", so
// a test looking for "clock:" finds the clock's lines.
#pragma once
#include <fmt/format.h>

#include <string>

#include "engine/core/log.h"

namespace test_support {

inline std::string Shown(const eng::LogLine& l) {
  return fmt::format("{}: {}", l.channel.name(), l.text);
}

}  // namespace test_support
