// One cache file: magic, kind, key, payload and its checksum. Reads never
// trust the file (sizes checked, checksum over the payload); writes go to a
// temp file renamed over the old one, unsynced: a torn file fails its checksum.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng::gl {

// FNV-1a over `n` bytes, continuing from `seed`.
uint64_t HashBytes(const void* data, size_t n, uint64_t seed = 1469598103934665603ull);

// The payload of `path` when its kind and key match; false when it is
// missing (silently), or damaged or stale (logged, the caller bakes again).
bool ReadAtlasFile(const std::string& path, uint32_t kind, uint64_t key,
                   std::vector<uint8_t>& payload);
// False (logged) when the file cannot be written; the old one stays.
bool WriteAtlasFile(const std::string& path, uint32_t kind, uint64_t key,
                    const std::vector<uint8_t>& payload);

// Little helpers for payloads: fixed-size values appended or read in order.
class PayloadWriter {
 public:
  explicit PayloadWriter(std::vector<uint8_t>& out) : out_(out) {}
  template <class T>
  void Put(const T& v) {
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    out_.insert(out_.end(), p, p + sizeof(T));
  }
  void Bytes(const uint8_t* p, size_t n) { out_.insert(out_.end(), p, p + n); }

 private:
  std::vector<uint8_t>& out_;
};

class PayloadReader {
 public:
  explicit PayloadReader(const std::vector<uint8_t>& in) : in_(in) {}
  template <class T>
  bool Get(T& v) {
    return Bytes(reinterpret_cast<uint8_t*>(&v), sizeof(T));
  }
  bool Bytes(uint8_t* p, size_t n);
  bool done() const { return at_ == in_.size(); }

 private:
  const std::vector<uint8_t>& in_;
  size_t at_ = 0;
};

}  // namespace eng::gl
