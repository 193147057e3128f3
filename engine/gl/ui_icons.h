// Procedural icons baked once into an RGBA atlas. Icons are drawn in shades
// of white with a darker rim, so the image colour tints them (a gold "coin",
// a grey "lock") and keeps their detail.
//
// Names: coin, lock, star, gear (also "settings"), gift, card, sword, dino,
// arrow (points right; rotate the element for other ways), play, ad, check,
// close, plus, heart, hand, sound, sound_off, trophy.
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
  static constexpr int kSize = kCell * kColumns;

  // Bakes every icon (a few milliseconds, once per GL context).
  IconAtlas();

  // Texture corners of the icon: (x, y) bottom-left, (z, w) top-right.
  // False for unknown names.
  bool Find(std::string_view name, glm::vec4& uv) const;
  const std::vector<uint8_t>& pixels() const { return pixels_; }  // RGBA, rows top first
  int size() const { return kSize; }
  static const std::vector<std::string>& names();

 private:
  std::vector<uint8_t> pixels_;
};

}  // namespace eng::gl
