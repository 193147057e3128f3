// Textures made when first drawn: a Texture sprite without a texture id is
// looked up here by its name, so a picture nobody looks at (a card in a
// closed album) costs nothing at start.
#pragma once
#include <functional>
#include <string>

namespace eng::ui {

// Content registers how to make the texture named `name` (replacing an
// earlier source of that name). `make` returns 0 when it cannot.
void RegisterTextureSource(const std::string& name, std::function<unsigned()> make);
// The renderer, while building the UI: the texture of `name`, made on the
// first call; 0 when there is no source or it failed.
unsigned TextureFromSource(const std::string& name);

}  // namespace eng::ui
