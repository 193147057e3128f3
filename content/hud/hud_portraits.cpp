// Card pictures: each unit model rendered once into a texture for the
// card's activeSprite, and once in a flat dark look for its lockSprite, when
// the picture is first drawn. Headless the cards keep drawn stand-ins.
#include <map>
#include <string>

#include "content/hud/hud_parts.h"
#include "content/units/model_desc.h"
#include "content/units/unit_models.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/render/portrait.h"
#include "engine/ui/texture_source.h"
#include "game/progress/global_config.h"

namespace content::hud {

namespace {

// Textures live as long as the GL context, so they are made once per run.
std::map<std::string, int>& Cache() {
  static std::map<std::string, int> cache;
  return cache;
}

int Portrait(const UnitModelDesc& desc, bool silhouette) {
  const std::string key = desc.name + (silhouette ? "/lock" : "");
  if (auto it = Cache().find(key); it != Cache().end()) return it->second;
  static const auto normal = eng::Material::Create("portrait");
  static const auto dark = [] {
    auto m = eng::Material::Create("silhouette", {0.05f, 0.06f, 0.13f, 1});
    m->unlit = true;
    return m;
  }();
  auto* root = eng::GameObject::Create("portrait_" + key);
  root->SetActive(false);  // drawn only into the texture
  BuildUnitModel(desc, &root->transform(), silhouette ? dark : normal);
  // Three-quarter view from the front (+z), framed on the model's height.
  const float h = desc.height * desc.scale;
  const glm::vec3 target{0, h * 0.5f, 0};
  const glm::vec3 eye = target + glm::normalize(glm::vec3(0.55f, 0.35f, 1.f)) * (h * 2.4f + 0.6f);
  eng::PortraitOptions o;
  o.cameraPosition = eye;
  o.cameraRotation = eng::LookRotation(target - eye);
  o.fieldOfView = 30;
  const int tex = eng::RenderPortrait(root, o);
  eng::GameObject::Destroy(root);
  if (tex) Cache()[key] = tex;
  return tex;
}

// Windowed: each picture is rendered when it is first drawn.
void AssignDeferred(std::vector<Card>& cards, bool dino) {
  for (Card& c : cards) {
    const int lv = c.id + 1;
    const std::string name = (dino ? DinoModelDesc(lv) : WarriorModelDesc(lv)).name;
    for (bool lock : {false, true}) {
      eng::ui::Sprite& sprite = lock ? c.lockSprite : c.activeSprite;
      if (sprite.shape == eng::ui::Sprite::Shape::Texture) continue;
      const std::string key = name + (lock ? "_lock" : "");
      eng::ui::RegisterTextureSource(key, [dino, lv, lock] {
        const int tex = Portrait(dino ? DinoModelDesc(lv) : WarriorModelDesc(lv), lock);
        if (!tex) eng::LogWarning("hud", "no picture of {} {}", dino ? "dinosaur" : "warrior", lv);
        return static_cast<unsigned>(tex);
      });
      sprite = eng::ui::Sprite::MakeTexture(0, {256, 256}, key);
    }
  }
}

void Assign(std::vector<Card>& cards, bool dino) {
  for (Card& c : cards) {
    const int lv = c.id + 1;
    const UnitModelDesc desc = dino ? DinoModelDesc(lv) : WarriorModelDesc(lv);
    if (c.activeSprite.shape != eng::ui::Sprite::Shape::Texture) {
      if (int tex = Portrait(desc, false))
        c.activeSprite =
            eng::ui::Sprite::MakeTexture(static_cast<unsigned>(tex), {256, 256}, desc.name);
      else
        c.activeSprite = eng::ui::Sprite::MakeIcon("card");
    }
    if (c.lockSprite.shape != eng::ui::Sprite::Shape::Texture) {
      if (int tex = Portrait(desc, true))
        c.lockSprite = eng::ui::Sprite::MakeTexture(static_cast<unsigned>(tex), {256, 256},
                                                    desc.name + "_lock");
      else
        c.lockSprite = eng::ui::Sprite::MakeIcon("lock");
    }
  }
}

}  // namespace

void AssignCardPictures() {
  GlobalConfig* gc = GlobalConfig::instance;
  if (!gc) {
    eng::LogWarning("hud", "no player store, cards keep their pictures");
    return;
  }
  if (eng::Application::isHeadless()) {
    // No GL: the cards keep drawn stand-ins.
    Assign(gc->liDinoCard, true);
    Assign(gc->liCharCard, false);
  } else {
    AssignDeferred(gc->liDinoCard, true);
    AssignDeferred(gc->liCharCard, false);
  }
}

}  // namespace content::hud
