// Scenario steps and dump sections of the battle: "drag_slot", "fight",
// "until" (also "scene NAME", see until_scene_step.h); the "battle" and
// "events" sections of the state dump.
#include <fmt/format.h>

#include <cmath>

#include "app/dump/state_dump.h"
#include "app/script/drag_slot_step.h"
#include "app/script/press_step.h"
#include "app/script/scenario.h"
#include "app/script/until_scene_step.h"
#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/battle/battle_manager.h"
#include "game/battle/battle_obj.h"
#include "game/battle/character.h"
#include "game/battle/dinosaur.h"
#include "platform/desktop/analytics_desktop.h"

namespace app {
namespace {

// Scripts drag units between slots, start a fight and wait for its end here, and dumps get the
// battle and event records. Static initialisers register the steps and sections. Each step parser
// checks its JSON and returns a step object, which is then ticked once a frame until it stops
// reporting running. Slots are turned into screen points only when a drag starts, because that
// needs the live battle and its camera. Waits and drags are timed by unscaled engine time.
eng::Json Vec(const glm::vec3& v) {
  return eng::Json::array({v.x, v.y, v.z});
}

// The cast picks the class that holds the hit points, since they are read from U and not from
// BattleObj. On a mismatch hp and maxHp stay as they were, so callers can chain attempts.
template <class U>
bool HpOf(const BattleObj& u, int& hp, int& maxHp) {
  auto* k = dynamic_cast<const U*>(&u);
  if (!k) return false;
  hp = k->hp;
  maxHp = k->maxHp;
  return true;
}

eng::Json Unit(const BattleObj& u) {
  int hp = 0, maxHp = 0;
  // A unit that is neither class keeps 0 for both values.
  if (!HpOf<Dinosaur>(u, hp, maxHp)) HpOf<Character>(u, hp, maxHp);
  eng::Json j;
  j["side"] = ToString(u.detail.type);
  j["slot"] = u.posIndex;
  j["kind"] = ToString(u.detail.charType);
  j["level"] = u.detail.lv;
  j["hp"] = hp;
  j["maxHp"] = maxHp;
  j["dead"] = u.isDie;
  j["position"] = Vec(u.transform().position());
  return j;
}

eng::Json BattleSection() {
  BattleManager* bm = BattleManager::instance;
  // Without a battle the section is null, which a reader can tell from a battle with an empty
  // "units" array.
  if (!bm) return nullptr;
  eng::Json j;
  j["state"] = ToString(bm->state);
  j["result"] = ToString(bm->result);
  j["lv"] = bm->lv;
  j["coin"] = bm->coin;
  j["coinEarn"] = bm->coinEarn;
  eng::Json units = eng::Json::array();
  // Allies come before enemies. Null entries are dropped, so an index in "units" is not a slot
  // number; "slot" carries that.
  for (const auto* list : {&bm->liObjAlly, &bm->liObjEnemy})
    for (const BattleObj* u : *list)
      if (u) units.push_back(Unit(*u));
  j["units"] = std::move(units);
  return j;
}

eng::Json EventsSection() {
  eng::Json out = eng::Json::array();
  // Only the desktop analytics class offers its events here; with another one the section is an
  // empty array.
  if (auto* desktop = dynamic_cast<platform::DesktopAnalytics*>(&platform::Analytics::Get()))
    for (const auto& e : desktop->events()) out.push_back(platform::EventToJson(e));
  return out;
}

const bool kBattleSection = RegisterDumpSection("battle", BattleSection);
const bool kEventsSection = RegisterDumpSection("events", EventsSection);

// Screen point (engine pixels, bottom-left) of an ally slot anchor, through the camera.
bool SlotOnScreen(int slot, glm::vec2& out, std::string& why) {
  BattleManager* bm = BattleManager::instance;
  if (!bm || !bm->cam) {
    why = "no battle in the scene";
    return false;
  }
  // The negative test must come before the cast to size_t, which would turn -1 into a huge index.
  // An empty anchor in the list counts as no slot.
  if (slot < 0 || slot >= static_cast<int>(bm->liAllyPos.size()) ||
      !bm->liAllyPos[static_cast<size_t>(slot)]) {
    why = fmt::format("no ally slot {}", slot);
    return false;
  }
  glm::vec3 p = bm->cam->WorldToScreenPoint(bm->liAllyPos[static_cast<size_t>(slot)]->position());
  // A point at or behind the camera plane still yields x and y, but they mark no place the player
  // could touch.
  if (p.z <= 0) {
    why = fmt::format("ally slot {} is behind the camera", slot);
    return false;
  }
  out = {p.x, p.y};
  return true;
}

// A finger from one ally slot to another: down, moves over 0.3 s, up (or,
// with "hold", stays down over the target until a later "up").
class DragSlotStep : public Step {
 public:
  DragSlotStep(int from, int to, bool hold) : from_(from), to_(to), hold_(hold) {}
  StepStatus Tick(StepContext&) override {
    double now = eng::Engine::current().time().unscaledTime;
    std::string why;
    switch (stage_) {
      case Stage::Down:
        // The stage stays Down while the title covers the screen, so neither the slots nor the
        // start time are read until it has gone.
        if (TitleCoversScreen()) return StepStatus::running();
        // Both ends are found before the finger goes down, so a bad target slot fails the step
        // without leaving a press behind. They are not looked up again during the drag.
        if (!SlotOnScreen(from_, a_, why) || !SlotOnScreen(to_, b_, why))
          return StepStatus::failed("drag_slot: " + why);
        start_ = now;
        eng::Input::FeedDown(a_);
        stage_ = Stage::Moving;
        return StepStatus::running();
      case Stage::Moving: {
        // Started at 10.0 s, a tick at 10.15 s gives t = 0.5, halfway between the slots; a tick at
        // 10.4 s is clamped to 1, so the finger never passes the target.
        double t = std::min(1.0, (now - start_) / kSeconds);
        eng::Input::FeedMove(a_ + (b_ - a_) * static_cast<float>(t));
        // The margin lets a t such as 0.9999995 count as arrived, so rounding does not cost
        // another frame.
        if (t >= 1.0 - 1e-6) {
          if (hold_) return StepStatus::doneAfterFrame();
          stage_ = Stage::Up;
        }
        return StepStatus::running();
      }
      // The release comes one tick after the last move, so the game has a frame with the finger
      // over the target first.
      case Stage::Up: eng::Input::FeedUp(b_); return StepStatus::doneAfterFrame();
    }
    return StepStatus::done();
  }

 private:
  static constexpr double kSeconds = 0.3;
  enum class Stage { Down, Moving, Up };
  int from_, to_;
  bool hold_;
  glm::vec2 a_{0}, b_{0};
  double start_ = 0;
  Stage stage_ = Stage::Down;
};

// Leaves `out` alone on failure. The limit of 1000 keeps the cast to int in range; whether the
// slot exists is checked by SlotOnScreen once the step runs.
bool SlotValue(const eng::Json& v, const char* key, int& out) {
  if (!v.contains(key) || !v[key].is_number_integer()) return false;
  long long n = v[key].get<long long>();
  if (n < 0 || n > 1000) return false;
  out = static_cast<int>(n);
  return true;
}

const bool kDragSlot = RegisterStep("drag_slot", [](const eng::Json& v) -> StepParse {
  if (!v.is_object()) return std::string("expected {\"from\": slot, \"to\": slot}");
  // Refusing unknown keys turns a misspelt "hold" into a parse error instead of a drag that
  // silently lets go.
  for (auto it = v.begin(); it != v.end(); ++it)
    if (it.key() != "from" && it.key() != "to" && it.key() != "hold")
      return fmt::format("unknown key '{}'", it.key());
  int from = 0, to = 0;
  if (!SlotValue(v, "from", from)) return std::string("\"from\" must be an ally slot index");
  if (!SlotValue(v, "to", to)) return std::string("\"to\" must be an ally slot index");
  bool hold = false;
  if (v.contains("hold")) {
    if (!v["hold"].is_boolean()) return std::string("\"hold\" must be true or false");
    hold = v["hold"].get<bool>();
  }
  return MakeDragSlotStep(from, to, hold);
});

const bool kFight = RegisterStep("fight", [](const eng::Json& v) -> StepParse {
  if (!v.is_boolean() || !v.get<bool>()) return std::string("expected true");
  // Taps the visible Fight button.
  return MakePressStep("btnFight", "fight: no visible Fight button");
});

// Without a "timeout" beside it, a fight that never ends still stops the script.
constexpr double kLongestFight = 600;

// {"until": "battle_end", "timeout": s}: frames run until the battle state is END.
const bool kUntil = RegisterStep("until", [](const eng::Json& v) -> StepParse {
  // This form has to be tested first, because the check below rejects every string except
  // "battle_end".
  if (v.is_string() && v.get<std::string>().starts_with(kUntilScenePrefix))
    return ParseUntilScene(v.get<std::string>());
  if (!v.is_string() || v.get<std::string>() != "battle_end")
    return std::string("expected \"battle_end\" or \"scene NAME\"");
  // The closure keeps its own start time. The -1 means not started: parsing happens before the
  // step's turn, so the clock is read on the first tick.
  return MakeStep([start = -1.0](StepContext&) mutable {
    double now = eng::Engine::current().time().unscaledTime;
    if (start < 0) start = now;
    BattleManager* bm = BattleManager::instance;
    // Tested before the limit, so a battle that ends on the limit's own frame still passes. With
    // no battle manager the step goes on waiting.
    if (bm && bm->state == G_STATE::END) return StepStatus::done();
    if (now - start >= kLongestFight)
      return StepStatus::failed(fmt::format("until: no battle end within {} s", kLongestFight));
    return StepStatus::running();
  });
});

}  // namespace

std::unique_ptr<Step> MakeDragSlotStep(int from, int to, bool hold) {
  return std::make_unique<DragSlotStep>(from, to, hold);
}

}  // namespace app
