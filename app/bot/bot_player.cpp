// The bot player: watches the screen, picks one action and plays it through
// the same pointer steps a script uses (press, drag between slots).
#include "app/bot/bot_player.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "app/bot/bot_report.h"
#include "app/script/drag_slot_step.h"
#include "app/script/press_step.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_query.h"
#include "game/battle/battle_manager.h"
#include "game/battle/battle_obj.h"
#include "game/battle/character.h"
#include "game/battle/dinosaur.h"
#include "game/progress/game_types.h"
#include "game/progress/global_config.h"
#include "game/progress/tutorial.h"
#include "game/sdk/ads_manager.h"
#include "game/ui/daily_gift.h"
#include "game/ui/scene_faded.h"
#include "game/ui/ui_controller.h"
#include "game/ui/ui_result.h"
#include "platform/desktop/stand_in_ads.h"

namespace app {
namespace {

constexpr const char* kPlayScene = "GamePlay";
constexpr int kColumns = 5;
// How long the wanted action must stay the same before the bot plays it:
// popups and buttons finish their tweens first, as a player's eye waits.
constexpr double kSettleSeconds = 0.3;
// A merge may unlock a card, whose popup opens 0.4 s later.
constexpr double kAfterMergeSeconds = 0.6;

bool Shown(const eng::GameObject* o) {
  return o && o->activeInHierarchy() && !o->isDestroyed();
}

bool IsWithin(const eng::GameObject* obj, const eng::GameObject* root) {
  for (const eng::Transform* t = obj ? &obj->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == root) return true;
  return false;
}

// True when a finger on the element's centre would touch the element itself,
// not something drawn over it.
bool Pressable(eng::GameObject* obj) {
  if (!Shown(obj)) return false;
  auto* rt = obj->GetComponent<eng::ui::RectTransform>();
  if (!rt) return false;
  const eng::Rect r = eng::ui::ScreenRect(rt);
  if (r.width <= 0 || r.height <= 0) return false;
  const glm::vec2 c(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
  return IsWithin(eng::ui::ElementAt(c), obj);
}

eng::GameObject* PressableNamed(const char* name) {
  eng::GameObject* obj = eng::ui::FindVisible(name);
  return Pressable(obj) ? obj : nullptr;
}

bool RewardedAdReady() {
  return PersistentSingleton<AdsManager>::Instance()->IsRewardedAdReady();
}

// A full-screen ad covers the game; the player waits for it to end.
platform::FullScreenKind FullScreenAd() {
  platform::StandInAds* ads = platform::StandInAds::Existing();
  return ads ? ads->showing() : platform::FullScreenKind::None;
}

// One side's units, how many stand and their hit points, now.
struct SideHealth {
  int units = 0, standing = 0;
  double hp = 0, maxHp = 0;
};

int CurrentHp(const BattleObj* u) {
  if (const auto* d = dynamic_cast<const Dinosaur*>(u)) return d->Hp();
  if (const auto* c = dynamic_cast<const Character*>(u)) return c->Hp();
  return 0;
}

SideHealth Health(const std::vector<BattleObj*>& side) {
  SideHealth h;
  for (const BattleObj* u : side) {
    if (!u) continue;
    ++h.units;
    h.maxHp += u->detail.hp;
    if (u->isDie) continue;
    ++h.standing;
    h.hp += CurrentHp(u);
  }
  return h;
}

double Share(double part, double whole) {
  return whole > 0 ? part / whole : 0;
}

int Row(int slot) {
  return slot / kColumns;
}
int Column(int slot) {
  return slot % kColumns;
}

// An action the bot wants to play; `key` tells whether two frames want the same.
struct Action {
  std::string key;
  std::function<std::unique_ptr<Step>()> make;
  double settleAfter = kSettleSeconds;
  std::function<void()> onStart;  // bookkeeping when it is played
};

class BotPlayer : public Step {
 public:
  explicit BotPlayer(BotOptions o) : o_(std::move(o)) {}

  StepStatus Tick(StepContext& ctx) override {
    const double now = Now();
    Watch(now);
    if (!levelDump_.empty()) {
      if (ctx.dump) ctx.dump(levelDump_);
      levelDump_.clear();
    }
    if (!failure_.empty()) return StepStatus::failed(failure_);
    if (done_) return StepStatus::done();
    if (inner_) {
      StepStatus st = inner_->Tick(ctx);
      if (st.kind == StepStatus::Running) return StepStatus::running();
      inner_.reset();
      if (st.kind == StepStatus::Failed) {
        // The screen changed under the finger (a popup closed itself): look again.
        eng::LogInfo("bot", "{}", st.error);
      }
      waitUntil_ = now + afterInner_;
      return StepStatus::running();
    }
    if (now < waitUntil_) return StepStatus::running();
    std::optional<Action> a = Decide();
    if (!a) {
      wanted_.clear();
      return StepStatus::running();
    }
    if (a->key != wanted_) {
      wanted_ = a->key;
      wantedSince_ = now;
      return StepStatus::running();
    }
    if (now - wantedSince_ < kSettleSeconds) return StepStatus::running();
    wanted_.clear();
    if (a->onStart) a->onStart();
    inner_ = a->make();
    afterInner_ = a->settleAfter;
    eng::LogDebug("bot", "{}", a->key);
    return inner_ ? Tick(ctx) : StepStatus::running();
  }

 private:
  static double Now() { return eng::Engine::current().time().unscaledTime; }

  // Bookkeeping of every frame: level changes, fight starts and ends -----------
  void Watch(double now) {
    if (eng::Engine::current().scenes().activeScene() != kPlayScene) return;
    BattleManager* bm = BattleManager::instance;
    GlobalConfig* gc = GlobalConfig::instance;
    if (!bm || !gc) return;
    const platform::FullScreenKind ad = FullScreenAd();
    if (ad == platform::FullScreenKind::Rewarded && lastAd_ != ad && current_)
      ++current_->adsWatched;
    lastAd_ = ad;
    const int lv = gc->GetLv();
    if (!current_ || lv != currentLv_) {
      if (current_ && lv > currentLv_) FinishLevel(gc->GetCoin());
      if (done_) return;
      current_ = LevelRecord{};
      current_->level = lv + 1;
      current_->coinsBefore = gc->GetCoin();
      currentLv_ = lv;
      levelStart_ = now;
    }
    if (bm->state == G_STATE::BATTLE && !inFight_) {
      inFight_ = true;
      ++fights_;
      fightStart_ = now;
      ++current_->attempts;
      strongestAtFight_ = StrongestAlly();
    } else if (bm->state == G_STATE::END && inFight_) {
      inFight_ = false;
      // Read at the moment the last unit of one side fell.
      const SideHealth allies = Health(bm->liObjAlly), enemies = Health(bm->liObjEnemy);
      FightRecord f;
      f.attempt = current_->attempts;
      f.won = bm->result == GAME_RESULT::WIN;
      f.seconds = now - fightStart_;
      f.allies = allies.units;
      f.alliesStanding = allies.standing;
      f.allyHpLeft = Share(allies.hp, allies.maxHp);
      f.enemies = enemies.units;
      f.enemiesStanding = enemies.standing;
      f.enemyHpLeft = Share(enemies.hp, enemies.maxHp);
      current_->fights.push_back(f);
      if (f.won) current_->strongestUnit = strongestAtFight_;
    }
    if (now - levelStart_ > o_.levelLimitSeconds)
      failure_ = fmt::format("bot: level {} not won within {} s of play ({} attempts)",
                             current_->level, o_.levelLimitSeconds, current_->attempts);
  }

  void FinishLevel(float coinsAfter) {
    current_->coinsAfter = coinsAfter;
    current_->tutorialStep = Tutorial::StoredStep();
    records_.push_back(*current_);
    levelDump_ = fmt::format("level {}", current_->level);
    if (o_.printProgress) {
      std::fputs((balance_report::ProgressLine(*current_) + "\n").c_str(), stdout);
      std::fflush(stdout);
    }
    eng::LogInfo("bot", "{}", balance_report::ProgressLine(*current_));
    if (!o_.reportDir.empty()) {
      std::string error;
      if (!balance_report::WriteCsv(o_.reportDir, records_, error))
        failure_ = "bot: report: " + error;
    }
    current_.reset();
    if (static_cast<int>(records_.size()) >= o_.levels) {
      done_ = true;
      eng::LogInfo("bot", "{} level(s) won", records_.size());
    }
  }

  static int StrongestAlly() {
    int best = 0;
    if (BattleManager* bm = BattleManager::instance)
      for (const BattleObj* u : bm->liAllyPosObj)
        if (u) best = std::max(best, u->detail.lv);
    return best;
  }

  // What to do next --------------------------------------------------------------
  std::optional<Action> Decide() {
    if (eng::Engine::current().scenes().activeScene() != kPlayScene) return std::nullopt;
    BattleManager* bm = BattleManager::instance;
    UIController* ui = UIController::instance;
    if (!bm || !ui || !current_) return std::nullopt;
    // A player waits for the title to go before touching the game.
    if (SceneFaded::instance && SceneFaded::instance->Covering()) return std::nullopt;
    if (FullScreenAd() != platform::FullScreenKind::None) return CloseWatchedAd();
    CheckPendingMerge(*bm);
    if (auto a = Popups()) return a;
    if (auto a = TutorialStep(*ui)) return a;
    if (ui->uiResult && Shown(&ui->uiResult->gameObject())) return ResultScreen(*ui->uiResult);
    if (bm->state != G_STATE::PREPARE || !Shown(ui->uiPrepare)) return std::nullopt;
    if (auto a = Merge(*bm)) return a;
    if (auto a = Buy(*bm, *ui)) return a;
    if (auto a = Arrange(*bm)) return a;
    if (Pressable(ui->btnFight)) return Press(ui->btnFight, "fight");
    return std::nullopt;
  }

  static Action Press(eng::GameObject* obj, std::string what) {
    eng::Ref<eng::GameObject> ref(obj);
    Action a;
    a.key = fmt::format("{} {}", what, static_cast<const void*>(obj));
    a.make = [ref, what] { return MakePressStep(ref, fmt::format("{}: gone", what)); };
    return a;
  }

  // A full-screen ad is watched to its end and then closed by its close
  // control, as a player does; a window's ad waits for that press.
  static std::optional<Action> CloseWatchedAd() {
    platform::StandInAds* ads = platform::StandInAds::Existing();
    if (!ads || !ads->closable() || ads->countdown() > 0) return std::nullopt;
    if (eng::GameObject* close = PressableNamed("btnAdClose")) return Press(close, "close ad");
    return std::nullopt;
  }

  std::optional<Action> Popups() {
    if (eng::GameObject* yes = PressableNamed("btnYes")) return Press(yes, "consent yes");
    for (DailyGift* g : eng::Engine::current().FindObjectsOfType<DailyGift>()) {
      if (!Shown(&g->gameObject())) continue;
      // One ad per gift: without its reward the plain claim follows.
      if (o_.watchAds && giftAdTried_ != g && Pressable(g->btnClaimX2) && RewardedAdReady()) {
        Action a = Press(g->btnClaimX2, "gift claim x2");
        a.onStart = [this, g] { giftAdTried_ = g; };
        return a;
      }
      if (Pressable(g->btnClaim)) return Press(g->btnClaim, "gift claim");
      if (Shown(g->btnClaim) || Shown(g->btnClaimX2)) {
        // A prompt opened over the gift (the rating one can) is closed first.
        eng::GameObject* close = PressableNamed("btnClose");
        if (close && !IsWithin(close, &g->gameObject())) return Press(close, "close popup");
        return std::nullopt;  // still flying in
      }
      break;  // claimed: it closes by itself, or by its close button below
    }
    if (eng::GameObject* close = PressableNamed("btnClose")) return Press(close, "close popup");
    return std::nullopt;
  }

  std::optional<Action> TutorialStep(UIController& ui) {
    Tutorial* t = Tutorial::instance;
    if (!t) return std::nullopt;
    for (eng::GameObject* panel : {t->tutStep1, t->tutStep2})
      if (Shown(panel)) return Press(panel, "tutorial panel");
    if (Shown(t->handStep1) || Shown(t->handStep2)) {
      // The hand points at the one buy button the tutorial leaves.
      for (eng::GameObject* b : {ui.btnSpawnCharCoin, ui.btnSpawnDinoCoin})
        if (Shown(b)) {
          Action a = Press(b, "tutorial buy");
          a.onStart = [this] { ++current_->bought; };
          return a;
        }
    }
    return std::nullopt;
  }

  std::optional<Action> ResultScreen(UIResult& r) {
    if (r.isClaim) return std::nullopt;
    // One ad per result screen: without its reward the plain claim follows.
    if (o_.watchAds && resultAdTried_ != fights_ && Pressable(r.btnClaimX2) && RewardedAdReady()) {
      Action a = Press(r.btnClaimX2, "claim x2");
      a.onStart = [this] { resultAdTried_ = fights_; };
      return a;
    }
    if (Pressable(r.btnClaim)) return Press(r.btnClaim, "claim");
    return std::nullopt;
  }

  // Preparing ----------------------------------------------------------------------
  Action Drag(int from, int to, std::string what) {
    Action a;
    a.key = fmt::format("{} {}->{}", what, from, to);
    a.make = [from, to] { return MakeDragSlotStep(from, to); };
    return a;
  }

  std::optional<Action> Merge(BattleManager& bm) {
    const auto& grid = bm.liAllyPosObj;
    // Lowest level first, dinosaurs before warriors, then slot order.
    int bestFrom = -1, bestTo = -1, bestLv = kMaxUnitLv + 1;
    for (int kind = 0; kind < 2; ++kind) {
      const CharacterType type = kind == 0 ? CharacterType::DINOSAUR : CharacterType::CHARACTER;
      for (int lv = 1; lv < kMaxUnitLv && lv < bestLv; ++lv) {
        std::vector<int> slots;
        for (size_t i = 0; i < grid.size(); ++i)
          if (grid[i] && !grid[i]->isDie && grid[i]->detail.charType == type &&
              grid[i]->detail.lv == lv)
            slots.push_back(static_cast<int>(i));
        if (slots.size() < 2) continue;
        // Dinosaurs merge onto the front one, warriors onto the back one.
        std::sort(slots.begin(), slots.end());
        const bool dino = type == CharacterType::DINOSAUR;
        bestTo = dino ? slots.front() : slots.back();
        bestFrom = dino ? slots[1] : slots[slots.size() - 2];
        bestLv = lv;
        break;
      }
    }
    if (bestFrom < 0) return std::nullopt;
    Action a = Drag(bestFrom, bestTo, "merge");
    a.settleAfter = kAfterMergeSeconds;
    const int to = bestTo, newLv = bestLv + 1;
    a.onStart = [this, to, newLv] { pendingMerge_ = {to, newLv}; };
    return a;
  }

  void CheckPendingMerge(BattleManager& bm) {
    if (!pendingMerge_) return;
    const auto [slot, lv] = *pendingMerge_;
    pendingMerge_.reset();
    const BattleObj* u = slot < static_cast<int>(bm.liAllyPosObj.size())
                             ? bm.liAllyPosObj[static_cast<size_t>(slot)]
                             : nullptr;
    if (u && u->detail.lv == lv)
      ++current_->merged;
    else
      eng::LogWarning("bot", "the drag onto slot {} did not merge", slot);
  }

  std::optional<Action> Buy(BattleManager& bm, UIController& ui) {
    const auto& grid = bm.liAllyPosObj;
    if (std::none_of(grid.begin(), grid.end(), [](const BattleObj* u) { return !u; }))
      return std::nullopt;
    const bool dino = Pressable(ui.btnSpawnDinoCoin), warrior = Pressable(ui.btnSpawnCharCoin);
    if (!dino && !warrior) return std::nullopt;
    bool pickDino = dino;
    if (dino && warrior) {
      if (ui.dinoPrice != ui.charPrice) {
        pickDino = ui.dinoPrice < ui.charPrice;
      } else {
        int d = 0, c = 0;
        for (const BattleObj* u : grid)
          if (u) (u->detail.charType == CharacterType::DINOSAUR ? d : c)++;
        pickDino = d <= c;
      }
    }
    Action a = Press(pickDino ? ui.btnSpawnDinoCoin : ui.btnSpawnCharCoin,
                     pickDino ? "buy dinosaur" : "buy warrior");
    a.onStart = [this] { ++current_->bought; };
    return a;
  }

  // Dinosaurs forward, warriors back: each unit only ever moves one way, so
  // arranging ends.
  std::optional<Action> Arrange(BattleManager& bm) {
    const auto& grid = bm.liAllyPosObj;
    const int n = static_cast<int>(grid.size());
    for (int pass = 0; pass < 2; ++pass) {
      const bool dino = pass == 0;
      for (int from = 0; from < n; ++from) {
        const BattleObj* u = grid[static_cast<size_t>(from)];
        if (!u || (u->detail.charType == CharacterType::DINOSAUR) != dino) continue;
        int best = -1;
        for (int to = 0; to < n; ++to) {
          if (grid[static_cast<size_t>(to)]) continue;
          const bool better = dino ? Row(to) < Row(from) : Row(to) > Row(from);
          if (!better) continue;
          auto score = [&](int s) {
            return (dino ? Row(s) : -Row(s)) * 10 + std::abs(Column(s) - Column(from));
          };
          if (best < 0 || score(to) < score(best)) best = to;
        }
        if (best >= 0) return Drag(from, best, dino ? "dinosaur forward" : "warrior back");
      }
    }
    return std::nullopt;
  }

  BotOptions o_;
  std::unique_ptr<Step> inner_;
  double afterInner_ = 0, waitUntil_ = 0;
  std::string wanted_;
  double wantedSince_ = 0;
  std::optional<LevelRecord> current_;
  int currentLv_ = -1;
  double levelStart_ = 0, fightStart_ = 0;
  bool inFight_ = false;
  int fights_ = 0;
  int resultAdTried_ = -1;                  // fight whose result screen got its ad press
  const DailyGift* giftAdTried_ = nullptr;  // gift popup that got its ad press
  platform::FullScreenKind lastAd_ = platform::FullScreenKind::None;
  int strongestAtFight_ = 0;
  std::optional<std::pair<int, int>> pendingMerge_;  // slot, expected level
  std::vector<LevelRecord> records_;
  std::string levelDump_;  // a state dump is due, labelled so
  bool done_ = false;
  std::string failure_;
};

}  // namespace

std::unique_ptr<Step> MakeBotStep(BotOptions options) {
  return std::make_unique<BotPlayer>(std::move(options));
}

}  // namespace app
