/*
 * Draws 16 random bytes from a generator owned by the calling thread, so no lock is needed, stamps
 * the version and variant bits over them and prints the result as hex.
 */
#include "game/sdk/collapsible_request_id.h"

#include <array>
#include <cstdint>
#include <random>

std::string NewCollapsibleRequestId() {
  // Not the game's seeded random: request ids must differ between runs.
  static thread_local std::mt19937_64 rng{std::random_device{}()};
  std::array<uint8_t, 16> b{};
  for (size_t i = 0; i < b.size(); i += 8) {
    uint64_t r = rng();
    // One draw fills eight bytes, lowest first, so two draws cover the array.
    for (size_t k = 0; k < 8; ++k) b[i + k] = static_cast<uint8_t>(r >> (8 * k));
  }
  b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static const char* hex = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (size_t i = 0; i < b.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
    out.push_back(hex[b[i] >> 4]);
    out.push_back(hex[b[i] & 0x0F]);
  }
  return out;
}
