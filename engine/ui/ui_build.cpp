// Layout builders over the UI element model.
#include "engine/ui/ui_build.h"

#include <utility>

#include "engine/ui/rect_transform.h"

namespace eng::ui {

// Creates UI objects and sets them up in one call, handing back the result for further changes.
// Panel and Label start from Node, which uses one point for both anchors so that `size` is the
// element's own size, whatever the parent's.
GameObject* Node(GameObject* parent, const std::string& name, const Place& p) {
  auto* obj = CreateUIObject(name, parent ? &parent->transform() : nullptr);
  auto* rt = RectOf(obj);
  rt->SetAnchors(p.anchor, p.anchor);
  rt->SetSizeDelta(p.size);
  rt->SetAnchoredPosition(p.pos);
  return obj;
}

GameObject* FullNode(GameObject* parent, const std::string& name) {
  auto* obj = CreateUIObject(name, parent ? &parent->transform() : nullptr);
  RectOf(obj)->Stretch();
  return obj;
}

Image* Panel(GameObject* parent, const std::string& name, const Place& p, glm::vec4 color,
             float radius, float border, glm::vec4 borderColor) {
  auto* img = Node(parent, name, p)->AddComponent<Image>();
  img->sprite = Sprite::MakeRoundedRect(radius);
  if (border > 0) img->sprite.WithBorder(border, borderColor);
  img->color = color;
  return img;
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, int fontSize,
            const Place& p, glm::vec4 color, float outline, glm::vec4 outlineColor) {
  auto* t = Node(parent, name, p)->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  t->outlineColor = outlineColor;
  t->outlineWidth = outline;
  // ItemHit skips graphics without this flag, so a press on a label reaches the panel or button
  // graphic beneath it.
  t->raycastTarget = false;
  return t;
}

Text* ShrinkToFit(Text* t, int minSize) {
  t->resizeTextForBestFit = true;
  t->resizeTextMinSize = minSize;
  return t;
}

// Presses are found through the graphic that was hit, so the button needs a pointer-taking graphic
// to be reached.
Button* MakeButton(GameObject* obj, std::function<void()> onClick) {
  auto* b = obj->AddComponent<Button>();
  b->onClick.Subscribe(std::move(onClick));
  return b;
}

}  // namespace eng::ui
