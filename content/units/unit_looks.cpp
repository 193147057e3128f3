// The three unit looks.
#include "content/units/unit_looks.h"

namespace content {

UnitLooks::UnitLooks() {
  normal = eng::Material::Create("unit_normal");
  outline = eng::Material::Create("unit_outline");
  outline->outline = true;
  outline->outlineColor = {1.f, 0.92f, 0.2f, 1.f};
  outline->outlineWidth = 0.08f;
  outline->emission = 0.12f;  // a lifted unit also reads a touch brighter
  getDmg = eng::Material::Create("unit_hit");
  getDmg->emissionColor = {1.f, 1.f, 1.f};
  getDmg->emission = 0.8f;
  aura = eng::Material::Create("boss_aura", {1.f, 1.f, 1.f, 0.6f});
  aura->unlit = true;
}

}  // namespace content
