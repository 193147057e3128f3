// Builders for HUD and popup layouts.
#include "content/hud/hud_widgets.h"

#include "engine/ui/canvas.h"
#include "game/ui/mrec_clearance.h"

namespace content::hud {

// Builds small HUD pieces on top of the engine's layout helpers. A builder adds its objects under
// the given parent and returns the part callers go on changing, such as the text, the image or the
// button's root. Composite pieces are stacked from the simple ones, and child order decides what
// draws on top. Decorations give up the pointer so that one graphic per button takes the press.
// The two panel helpers work on a finished panel instead: one scales it once, the other attaches a
// component that goes on working.
eng::ui::Text* Label(eng::GameObject* parent, const std::string& name, const std::string& text,
                     int fontSize, const Place& p, glm::vec4 color, float outline) {
  return eng::ui::Label(parent, name, text, fontSize, p, color, outline, kInk);
}

// Hands the text back, so it can wrap a Label call in one expression.
eng::ui::Text* FitToBox(eng::ui::Text* t, int minSize) {
  return eng::ui::ShrinkToFit(t, minSize);
}

eng::ui::Image* Icon(eng::GameObject* parent, const std::string& name, const std::string& icon,
                     const Place& p, glm::vec4 color) {
  auto* img = Node(parent, name, p)->AddComponent<eng::ui::Image>();
  img->sprite = eng::ui::Sprite::MakeIcon(icon);
  img->color = color;
  img->preserveAspect = true;
  img->raycastTarget = false;
  return img;
}

// Children stack as lip, face, gloss; labels and icons that callers add to the returned object
// come later and so draw over all three.
eng::GameObject* BigButton(eng::GameObject* parent, const std::string& name, const Place& p,
                           glm::vec4 color, std::function<void()> onClick) {
  auto* obj = Node(parent, name, p);
  // Same size as the face but 10 units lower, so only a 10-unit strip shows below it.
  auto* lip = Panel(obj, "lip", {{0.5f, 0.5f}, {0, -10}, p.size},
                    color * glm::vec4(0.6f, 0.6f, 0.6f, 1), 36);
  lip->raycastTarget = false;
  // The press target is invisible; children draw the lip, then the face over it.
  auto* hit = obj->AddComponent<eng::ui::Image>();
  hit->sprite = eng::ui::Sprite::MakeRoundedRect(36);
  // Zero alpha hides the image, yet it stays the button's raycast target.
  hit->color = glm::vec4(1, 1, 1, 0);
  auto* top =
      Panel(obj, "face", {{0.5f, 0.5f}, {0, 0}, p.size}, color, 36, 6, glm::vec4(1, 1, 1, 0.9f));
  top->raycastTarget = false;
  // On a 640 x 190 button the gloss is 600 x 53.2, centred 38 units below the top edge.
  auto* gloss =
      Panel(obj, "gloss", {{0.5f, 1.f}, {0, -p.size.y * 0.2f}, {p.size.x - 40, p.size.y * 0.28f}},
            glm::vec4(1, 1, 1, 0.18f), 24);
  gloss->raycastTarget = false;
  auto* b = MakeButton(obj, std::move(onClick));
  // The face shows the press feedback, since a tint on the transparent hit image would not be
  // seen.
  b->targetGraphic = top;
  return obj;
}

eng::GameObject* CloseButton(eng::GameObject* panel, std::function<void()> onClick) {
  auto* btn = Node(panel, "btnClose", {{1, 1}, {-30, -30}, {116, 116}});
  auto* img = btn->AddComponent<eng::ui::Image>();
  img->sprite = eng::ui::Sprite::MakeCircle().WithBorder(6, kWhite);
  img->color = kRed;
  MakeButton(btn, std::move(onClick));
  Icon(btn, "icon", "close", {{0.5f, 0.5f}, {0, 0}, {60, 60}});
  return btn;
}

// Only ever shrinks: with a height of 1400 and a canvas 1080 units high, the room is 960 and the
// scale about 0.69. Without a root canvas above `parent` the panel is left alone.
void FitPanelToScreen(eng::GameObject* panel, eng::Transform* parent, float height) {
  constexpr float kMargin = 120;
  for (eng::Transform* t = parent; t; t = t->parent()) {
    auto* canvas = t->gameObject().GetComponent<eng::ui::Canvas>();
    // Nested canvases are passed over; only the root one is measured.
    if (!canvas || !canvas->isRootCanvas()) continue;
    const float room = canvas->screenUnits().y - kMargin;
    // The check for positive room keeps a tiny or unsized canvas from giving a zero or negative
    // scale.
    if (room > 0 && room < height) panel->transform().SetLocalScale(glm::vec3(room / height));
    return;
  }
}

// The component is returned so the caller can hook into it, as the result screen does with
// `setCompact` and `topOverhang`.
MRecClearance* KeepClearOfMRec(eng::GameObject* panel, float topOverhang, float bottomOverhang) {
  auto* keep = panel->AddComponent<MRecClearance>();
  keep->topOverhang = topOverhang;
  keep->bottomOverhang = bottomOverhang;
  return keep;
}

eng::ui::SimpleAnimation* Pulse(eng::GameObject* obj, float s, float seconds, bool loop) {
  auto* anim = obj->AddComponent<eng::ui::SimpleAnimation>();
  eng::ui::AnimationClip clip;
  clip.name = "pulse";
  clip.loop = loop;
  eng::ui::AnimationTrack tr;
  tr.property = eng::ui::AnimatedProperty::LocalScale;
  // The peak comes at 40% of the time, 0.2 s into a 0.5 s pulse; ending at scale 1 lets a loop
  // repeat without a jump.
  tr.keys = {{0, glm::vec3(1)}, {seconds * 0.4f, glm::vec3(s)}, {seconds, glm::vec3(1)}};
  clip.tracks.push_back(tr);
  anim->AddClip(clip);
  // A looping pulse starts by itself; a single one waits for its caller.
  anim->playAutomatically = loop;
  return anim;
}

}  // namespace content::hud
