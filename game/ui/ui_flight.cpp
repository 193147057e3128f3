// Pooled HUD flyers: screen positions and the way back to the pool.
#include "game/ui/ui_flight.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/tween.h"
#include "engine/ui/rect_transform.h"

namespace ui_flight {

// Locates UI elements on screen and hands pooled flyers back. The caller's `flying` list records
// which flyers are still out: Land takes an entry off before returning it, and ReturnAll empties
// the list before its loop, so a flyer that is no longer listed is not returned again.
glm::vec3 WorldOf(eng::Transform* t) {
  if (auto* rt = t->gameObject().GetComponent<eng::ui::RectTransform>()) rt->SyncChain();
  return t->position();
}

bool Land(std::vector<eng::Ref<eng::GameObject>>& flying, eng::GameObject* flyer) {
  auto it = std::find_if(flying.begin(), flying.end(),
                         [flyer](const eng::Ref<eng::GameObject>& f) { return f.get() == flyer; });
  if (it == flying.end()) return false;
  flying.erase(it);
  // Stopped before the return, or an old tween would keep moving the object in its next use.
  eng::KillTweens(flyer);
  eng::Pool().Return(flyer);
  return true;
}

void ReturnAll(std::vector<eng::Ref<eng::GameObject>>& flying) {
  std::vector<eng::Ref<eng::GameObject>> out;
  // A Land call made during the loop finds the list empty and returns false.
  out.swap(flying);
  for (const auto& f : out) {
    if (!f || f->isDestroyed()) continue;  // gone with the scene
    eng::KillTweens(f.get());
    eng::Pool().Return(f.get());
  }
}

}  // namespace ui_flight
