// Reading and writing one baked-atlas cache file.
#include "engine/gl/internal/atlas_file.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/gl/atlas_cache.h"

namespace eng::gl {

namespace {

// Keeps one payload per file behind a fixed header and returns it only when kind, size, key and
// checksum all match; on false the caller has to bake again. Both parts are raw memory, so the
// format follows the machine's byte order and the Header layout.
constexpr char kMagic[4] = {'F', 'C', 'A', 'T'};

struct Header {
  char magic[4];
  uint32_t kind;
  uint64_t key;
  uint64_t size;
  uint64_t checksum;
};

// A local static is built on first use, so the order of static initialisation doesn't matter.
std::string& CacheDir() {
  static std::string dir;
  return dir;
}

}  // namespace

void SetAtlasCacheDir(const std::string& dir) {
  CacheDir() = dir;
}

const std::string& AtlasCacheDir() {
  return CacheDir();
}

// Hashes whole words, then the tail by bytes: 19 bytes take two words and three single steps.
uint64_t HashBytes(const void* data, size_t n, uint64_t seed) {
  const auto* p = static_cast<const uint8_t*>(data);
  uint64_t h = seed;
  // Eight bytes a step: the font is most of a megabyte.
  size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    uint64_t w;
    // Copied because the data may not be aligned for a 64-bit read.
    std::memcpy(&w, p + i, 8);
    h = (h ^ w) * 1099511628211ull;
  }
  for (; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
  return h;
}

bool PayloadReader::Bytes(uint8_t* p, size_t n) {
  // Subtracting avoids the overflow that at_ + n could have; a failed read consumes nothing.
  if (in_.size() - at_ < n) return false;
  if (n) std::memcpy(p, in_.data() + at_, n);
  at_ += n;
  return true;
}

bool ReadAtlasFile(const std::string& path, uint32_t kind, uint64_t key,
                   std::vector<uint8_t>& payload) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return false;
  const std::streamoff fileSize = in.tellg();
  in.seekg(0);
  Header h{};
  // The stored size must equal the real file length less the header, which also bounds the resize
  // below.
  if (fileSize < std::streamoff(sizeof h) || !in.read(reinterpret_cast<char*>(&h), sizeof h) ||
      std::memcmp(h.magic, kMagic, 4) != 0 || h.kind != kind ||
      h.size != uint64_t(fileSize) - sizeof h) {
    LogWarning("render", "atlas cache {} is damaged; baking again", path);
    return false;
  }
  if (h.key != key) {
    LogInfo("render", "atlas cache {} was baked from other inputs; baking again", path);
    return false;
  }
  payload.resize(size_t(h.size));
  if (!in.read(reinterpret_cast<char*>(payload.data()), std::streamsize(h.size)) ||
      HashBytes(payload.data(), payload.size()) != h.checksum) {
    LogWarning("render", "atlas cache {} is damaged; baking again", path);
    payload.clear();
    return false;
  }
  return true;
}

bool WriteAtlasFile(const std::string& path, uint32_t kind, uint64_t key,
                    const std::vector<uint8_t>& payload) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  Header h{};
  std::memcpy(h.magic, kMagic, 4);
  h.kind = kind;
  h.key = key;
  h.size = payload.size();
  h.checksum = HashBytes(payload.data(), payload.size());
  const std::string tmp = path + ".tmp";
  bool ok = false;
  if (std::FILE* f = std::fopen(tmp.c_str(), "wb")) {
    // Writing zero bytes returns 0, so an empty payload skips the call.
    ok = std::fwrite(&h, sizeof h, 1, f) == 1 &&
         (payload.empty() || std::fwrite(payload.data(), payload.size(), 1, f) == 1);
    // fclose comes first so it runs even after a failed write; it can also report a late flush
    // error.
    ok = std::fclose(f) == 0 && ok;
    // The final name is taken only after a complete write.
    ok = ok && std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(tmp.c_str());
  }
  if (!ok)
    LogWarning("render", "cannot write the atlas cache {}; it is baked again next run", path);
  return ok;
}

}  // namespace eng::gl
