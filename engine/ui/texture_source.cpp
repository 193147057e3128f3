// Named texture sources, made once each (textures live with the GL context).
#include "engine/ui/texture_source.h"

#include <map>

namespace eng::ui {

namespace {

struct Source {
  std::function<unsigned()> make;
  unsigned texture = 0;
  bool tried = false;
};

std::map<std::string, Source, std::less<>>& Sources() {
  static std::map<std::string, Source, std::less<>> sources;
  return sources;
}

}  // namespace

void RegisterTextureSource(const std::string& name, std::function<unsigned()> make) {
  Source& s = Sources()[name];
  if (s.tried && s.texture) return;  // already made: keep it, sprites hold its id
  s = {std::move(make), 0, false};
}

unsigned TextureFromSource(const std::string& name) {
  auto it = Sources().find(name);
  if (it == Sources().end()) return 0;
  Source& s = it->second;
  if (!s.tried) {
    s.tried = true;
    if (s.make) s.texture = s.make();
  }
  return s.texture;
}

}  // namespace eng::ui
