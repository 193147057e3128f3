// The registered icons (eng::ui::RegisterIcon) baked into one RGBA atlas of
// white shades with a darker rim, once per GL context and again whenever the
// registry changes.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace eng::gl {

class IconAtlas {
 public:
  static constexpr int kCell = 160;  // pixels per icon
  static constexpr int kColumns = 6;
  static constexpr int kSize = kCell * kColumns;  // room for 36 icons

  enum class Bake {
    NearEdges,   // each layer evaluated per pixel only where its edge may pass
    EveryPixel,  // every layer at every pixel: the reference NearEdges equals
  };
  // With a `cacheDir`, the pixels come from its icons.bin when that was
  // baked from the same icons, else they are baked and the file rewritten.
  explicit IconAtlas(Bake bake = Bake::NearEdges, const std::string& cacheDir = "");

  // Texture corners of the icon: (x, y) bottom-left, (z, w) top-right.
  // False for names not baked.
  bool Find(std::string_view name, glm::vec4& uv) const;
  const std::vector<uint8_t>& pixels() const { return pixels_; }  // RGBA, rows top first
  // Mip levels 1, 2, ... down to 1 x 1, each half the size of the one before.
  const std::vector<std::vector<uint8_t>>& mips() const { return mips_; }
  // The renderer calls this once the pixels are in a texture: names and
  // places stay for Find, the 5 MB of pixels go.
  void ReleasePixels();
  int size() const { return kSize; }
  const std::vector<std::string>& names() const { return names_; }
  // The registry generation this atlas was baked from.
  uint64_t generation() const { return generation_; }
  bool stale() const;
  bool fromCache() const { return fromCache_; }

 private:
  bool LoadCache(const std::string& path, uint64_t key);
  void SaveCache(const std::string& path, uint64_t key) const;

  bool fromCache_ = false;
  std::vector<uint8_t> pixels_;
  std::vector<std::vector<uint8_t>> mips_;
  std::vector<std::string> names_;
  uint64_t generation_ = 0;
};

}  // namespace eng::gl
