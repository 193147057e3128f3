// Nothing covers play: the game walked through its states headless at five
// screen shapes (16:9, 19.5:9 at two sizes, a wide window, a 4:3 tablet),
// each at the dpi a window of that size gets, with a state dump per state.
// The dumps' geometry section must show no ad over a control, a slot, a unit,
// a health bar, a tutorial hand or an open popup's panel, no two ads
// overlapping, no HUD panel or control over the field, and the whole field
// on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/app/run_game.h"

namespace {

using testing_app::ReadDumps;
using testing_app::RunGame;
using testing_app::TempDir;

struct Box {
  float x = 0, y = 0, w = 0, h = 0;
};

Box BoxOf(const eng::Json& r) {
  return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

// Overlap of more than a pixel's sliver in both directions.
bool Overlap(const Box& a, const Box& b) {
  const float ox = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const float oy = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return ox > 1.f && oy > 1.f;
}

std::string Str(const Box& b) {
  char s[96];
  std::snprintf(s, sizeof s, "(%.0f,%.0f %.0fx%.0f)", b.x, b.y, b.w, b.h);
  return s;
}

struct Thing {
  std::string what;
  Box box;
};

// A state's things a player must touch or see.
std::vector<Thing> MustSee(const eng::Json& g, bool withControls) {
  std::vector<Thing> out;
  if (withControls)
    for (const auto& c : g["controls"])
      if (c["reachable"].get<bool>())
        out.push_back({"control " + c["name"].get<std::string>(), BoxOf(c["rect"])});
  for (const auto& s : g["slots"])
    out.push_back({s["side"].get<std::string>() + " slot " + std::to_string(s["index"].get<int>()),
                   BoxOf(s["rect"])});
  for (const auto& u : g["units"]) {
    const std::string who =
        u["side"].get<std::string>() + " unit " + std::to_string(u["slot"].get<int>());
    if (u.contains("body")) out.push_back({who, BoxOf(u["body"])});
    if (u.contains("bar")) out.push_back({who + " health bar", BoxOf(u["bar"])});
  }
  for (const auto& h : g["hands"]) out.push_back({"tutorial hand", BoxOf(h)});
  return out;
}

bool AnyPopup(const eng::Json& dump) {
  return dump.contains("popups") && dump["popups"].is_array() && !dump["popups"].empty();
}

// Every complaint about one dumped state.
std::vector<std::string> Faults(const eng::Json& dump) {
  std::vector<std::string> out;
  const eng::Json& g = dump["geometry"];
  if (g["fullScreenAd"].get<bool>()) return out;  // a full-screen ad covers all, as it should
  const float W = g["screen"][0].get<float>(), H = g["screen"][1].get<float>();
  std::vector<Thing> ads;
  for (const auto& a : g["ads"]) ads.push_back({a["kind"].get<std::string>(), BoxOf(a["rect"])});
  // Ads stay inside the safe area, clear of a notch and a home bar.
  const eng::Json& safe = dump["screen"]["safeArea"];
  const float safeTop = H - (safe[1].get<float>() + safe[3].get<float>());
  const float safeBottom = H - safe[1].get<float>();
  for (const Thing& a : ads)
    if (a.box.y < safeTop - 1 || a.box.y + a.box.h > safeBottom + 1)
      out.push_back(a.what + " " + Str(a.box) + " leaves the safe area");
  for (size_t i = 0; i < ads.size(); ++i)
    for (size_t j = i + 1; j < ads.size(); ++j)
      if (Overlap(ads[i].box, ads[j].box))
        out.push_back(ads[i].what + " " + Str(ads[i].box) + " overlaps " + ads[j].what + " " +
                      Str(ads[j].box));
  for (const Thing& t : MustSee(g, true))
    for (const Thing& a : ads)
      if (Overlap(a.box, t.box))
        out.push_back(a.what + " " + Str(a.box) + " covers " + t.what + " " + Str(t.box));
  // What a popup shows over its backdrop is read and pressed as a whole.
  for (const auto& p : g["popups"])
    for (const Thing& a : ads)
      if (Overlap(a.box, BoxOf(p["rect"])))
        out.push_back(a.what + " " + Str(a.box) + " covers the panel of " +
                      p["name"].get<std::string>() + " " + Str(BoxOf(p["rect"])));
  // A popup covers the field on purpose; without one the HUD keeps off it
  // and the whole field is on screen.
  if (AnyPopup(dump)) return out;
  std::vector<Thing> hud;
  for (const auto& c : g["hud"]) hud.push_back({c["name"].get<std::string>(), BoxOf(c["rect"])});
  for (const Thing& t : MustSee(g, false)) {
    if (t.box.x < -1 || t.box.y < -1 || t.box.x + t.box.w > W + 1 || t.box.y + t.box.h > H + 1)
      out.push_back(t.what + " " + Str(t.box) + " is off screen");
    if (t.what == "tutorial hand") continue;  // it points at a HUD button, over it
    if (t.what.find("unit") != std::string::npos && t.what.find("bar") == std::string::npos)
      continue;  // bodies walk under the HUD's corners in a melee; their bars may not
    for (const Thing& p : hud)
      if (Overlap(p.box, t.box))
        out.push_back("HUD " + p.what + " " + Str(p.box) + " covers " + t.what + " " + Str(t.box));
  }
  return out;
}

struct Screen {
  const char* size;
  int w, h;
};

// A window's dpi: the 1080 x 1920 phone at 420 dpi scaled to fit.
int DpiOf(const Screen& s) {
  return static_cast<int>(420.f * std::min(s.w / 1080.f, s.h / 1920.f));
}

const char* const kPast = R"("is_first_opened": 1, "is_cache_irc_consent": 1, "tutorial_step": 3,
    "is_show_rate": 1, "is_show_daily_gift": 1)";

// Fifteen allies of level 3, one on every slot.
std::string FullGrid() {
  std::string units;
  for (int i = 0; i < 15; ++i)
    units += std::string(i ? ", " : "") + R"({\"type\": \")" + (i % 2 ? "DINOSAUR" : "CHARACTER") +
             R"(\", \"lv\": 3, \"posIndex\": )" + std::to_string(i) + "}";
  return R"("AllyData": "{\"liAOData\": [)" + units + R"(]}")";
}

// Level start with the collapsible banner opened and folded over a full
// grid, the fight with its MREC, the result.
std::string CollapsibleWalk() {
  return std::string(R"({"clock": "2024-03-01 21:45:10", "prefs": {"lv": 20, "coin": 5000.0, )") +
         kPast + ", " + FullGrid() +
         R"(}, "steps": [{"until": "scene GamePlay"}, {"wait": 1.0}, {"dump": "collapsible opened"},
      {"wait": 4}, {"dump": "full grid, banner folded"},
      {"fight": true}, {"wait": 0.3}, {"dump": "fight start"}, {"wait": 1.5}, {"dump": "fight with mrec"},
      {"wait": 4}, {"dump": "mid fight"},
      {"until": "battle_end", "timeout": 240}, {"wait": 2.5}, {"dump": "result"},
      {"wait": 6}, {"dump": "result with mrec"}, {"quit": true}]})";
}

// The popups over the level's preparation.
std::string PopupWalk() {
  return std::string(R"({"clock": "2024-03-01 21:45:10", "prefs": {"lv": 6, "coin": 5000.0, )") +
         kPast +
         R"(}, "steps": [{"until": "scene GamePlay"}, {"wait": 5},
      {"press": "cardIcon"}, {"wait": 0.8}, {"dump": "album"}, {"press": "btnClose"}, {"wait": 0.8},
      {"press": "settingIcon"}, {"wait": 0.8}, {"dump": "settings"}, {"press": "btnClose"}, {"wait": 0.8},
      {"press": "dailyGiftIcon"}, {"wait": 0.8}, {"dump": "daily gift"}, {"press": "btnClose"},
      {"wait": 0.8}, {"dump": "popups closed"}, {"quit": true}]})";
}

// The standard banner (banner mode 0) through a level.
std::string BannerWalk() {
  return std::string(
             R"({"clock": "2024-03-01 21:45:10", "prefs": {"lv": 4, "coin": 5000.0, "rc_CollapBannerMode": 0, )") +
         kPast + R"(}, "steps": [{"until": "scene GamePlay"}, {"wait": 2}, {"dump": "banner"},
      {"press": "btnSpawnCharCoin"}, {"frames": 3}, {"fight": true}, {"wait": 2}, {"dump": "banner fight"},
      {"until": "battle_end", "timeout": 240}, {"wait": 8.5}, {"dump": "banner result"}, {"quit": true}]})";
}

// The first two levels' tutorial steps, its hands shown (the first launch's
// step, a press anywhere, is behind it).
std::string TutorialWalk(const Screen& s) {
  const std::string mid =
      "[" + std::to_string(s.w / 2) + ", " + std::to_string(s.h * 36 / 100) + "]";
  return R"({"clock": "2024-03-04 09:10:00", "prefs": {"is_first_opened": 1, "is_cache_irc_consent": 1, "tutorial_step": 1, "coin": 500.0},
    "steps": [{"until": "scene GamePlay"}, {"wait": 1.2}, {"dump": "tutorial step 1"},
      {"press": "btnSpawnCharCoin"}, {"wait": 0.4}, {"dump": "tutorial panel 1"},
      {"tap": )" +
         mid + R"(}, {"frames": 2}, {"dump": "tutorial fight"},
      {"fight": true}, {"until": "battle_end", "timeout": 120}, {"wait": 1.8},
      {"press": "btnClaim"}, {"wait": 1.6}, {"dump": "tutorial step 2"},
      {"press": "btnSpawnDinoCoin"}, {"wait": 0.4}, {"dump": "tutorial panel 2"}, {"quit": true}]})";
}

// From `start` on, a dump every three frames for about 1.5 s: the banner
// comes in meanwhile.
std::string ArrivalWalk(const std::string& prefs, const std::string& start) {
  std::string steps = R"([{"until": "scene GamePlay"}, )" + start;
  for (int i = 0; i < 30; ++i)
    steps += R"(, {"frames": 3}, {"dump": "frame )" + std::to_string(3 * i + 3) + R"("})";
  return R"({"clock": "2024-03-01 21:45:10", "prefs": {"lv": 4, "coin": 5000.0, )" + prefs +
         R"(}, "steps": )" + steps + R"(, {"quit": true}]})";
}

// Centres of the controls named once in a state (a button may pulse about its centre).
std::map<std::string, std::pair<float, float>> ControlCentres(const eng::Json& g) {
  std::map<std::string, std::pair<float, float>> out;
  std::map<std::string, int> seen;
  for (const auto& c : g["controls"]) {
    const std::string name = c["name"].get<std::string>();
    const Box b = BoxOf(c["rect"]);
    out[name] = {b.x + b.w / 2, b.y + b.h / 2};
    ++seen[name];
  }
  for (const auto& [name, n] : seen)
    if (n > 1) out.erase(name);
  return out;
}

class NothingCoversPlay : public ::testing::TestWithParam<Screen> {
 public:
  // The walk at this screen; every fault of every dump but the exit one.
  std::vector<eng::Json> Walk(const std::string& name, const std::string& script) {
    return WalkOn(GetParam(), name, script);
  }

  // With `safeArea` ("x,y,w,h", origin bottom-left) when given; the dumps.
  static std::vector<eng::Json> WalkOn(const Screen& s, const std::string& name,
                                       const std::string& script,
                                       const std::string& safeArea = "") {
    TempDir dir;
    std::vector<std::string> args{"--headless",
                                  "--data-dir",
                                  dir.File("data"),
                                  "--seed",
                                  "1",
                                  "--screen",
                                  s.size,
                                  "--dpi",
                                  std::to_string(DpiOf(s)),
                                  "--dump-state",
                                  dir.File("dump.jsonl"),
                                  "--script",
                                  dir.Write(name + ".json", script)};
    if (!safeArea.empty()) args.insert(args.end(), {"--safe-area", safeArea});
    const auto r = RunGame(args);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    int states = 0;
    std::vector<eng::Json> dumps = ReadDumps(dir.File("dump.jsonl"));
    for (const eng::Json& d : dumps) {
      const std::string label = d.value("label", "");
      if (label == "exit") continue;
      ++states;
      EXPECT_TRUE(d.contains("geometry")) << label;
      if (!d.contains("geometry")) continue;
      for (const std::string& f : Faults(d)) ADD_FAILURE() << name << ", " << label << ": " << f;
    }
    EXPECT_GT(states, 0) << name << ": no state dumped";
    return dumps;
  }
};

TEST_P(NothingCoversPlay, LevelStartFullGridFightAndResult) {
  Walk("collapsible", CollapsibleWalk());
}
TEST_P(NothingCoversPlay, StandardBanner) {
  Walk("banner", BannerWalk());
}
// The audio partner's icon stands aside while a popup is open, and is back
// once the last one closed.
TEST_P(NothingCoversPlay, Popups) {
  bool iconBack = false;
  for (const eng::Json& d : Walk("popups", PopupWalk()))
    if (d.value("label", "") == "popups closed")
      for (const auto& a : d["geometry"]["ads"]) iconBack |= a["kind"] == "audio_icon";
  EXPECT_TRUE(iconBack) << "no audio icon after the popups closed";
}
TEST_P(NothingCoversPlay, TutorialSteps) {
  Walk("tutorial", TutorialWalk(GetParam()));
}

// A phone with a notch and a home bar: the banners and the MREC stand on the
// safe area's lower edge, the HUD inside it, and still nothing covers play.
TEST(NothingCoversPlaySafeArea, AdsKeepInsideTheSafeArea) {
  NothingCoversPlay::WalkOn(Screen{"1080x2340", 1080, 2340}, "safe area", CollapsibleWalk(),
                            "0,96,1080,2124");
}

// The HUD makes room for a banner before it comes (after the consent
// answer; at a level start, where it comes opened): across its arrival no
// control moves, so a tap aimed a moment before lands where it was aimed.
TEST(NothingCoversPlayArrival, NoControlMovesAsTheBannerComesIn) {
  struct Walk {
    const char* what;
    std::string script;
  };
  const std::string later =
      R"("is_first_opened": 1, "tutorial_step": 3, "is_show_rate": 1, "is_show_daily_gift": 1)";
  const Walk walks[] = {
      {"consent answer", ArrivalWalk(later, R"({"wait": 2.0}, {"press": "btnYes"})")},
      {"level start", ArrivalWalk(std::string(kPast), R"({"frames": 1})")},
  };
  for (const Walk& w : walks) {
    SCOPED_TRACE(w.what);
    TempDir dir;
    const auto r = RunGame({"--headless", "--data-dir", dir.File("data"), "--seed", "1", "--screen",
                            "540x1170", "--dpi", "255", "--dump-state", dir.File("dump.jsonl"),
                            "--script", dir.Write("arrival.json", w.script)});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<eng::Json> states;
    for (eng::Json& d : ReadDumps(dir.File("dump.jsonl")))
      if (d.value("label", "") != "exit") states.push_back(std::move(d));
    auto hasBanner = [](const eng::Json& d) {
      for (const auto& a : d["geometry"]["ads"])
        if (a["kind"].get<std::string>().rfind("collapsible", 0) == 0) return true;
      return false;
    };
    size_t arrival = 0;
    while (arrival < states.size() && !hasBanner(states[arrival])) ++arrival;
    ASSERT_GT(arrival, 0u) << "the banner was there from the first state";
    ASSERT_LT(arrival, states.size()) << "the banner never came";
    const eng::Json& before = states[arrival - 1];
    ASSERT_FALSE(AnyPopup(before)) << before.value("label", "");
    const auto was = ControlCentres(before["geometry"]);
    ASSERT_TRUE(was.count("btnFight"));
    std::set<std::string> moved;  // each told once
    for (size_t i = arrival; i < states.size(); ++i)
      for (const auto& [name, at] : ControlCentres(states[i]["geometry"])) {
        auto it = was.find(name);
        if (it == was.end() || moved.count(name)) continue;
        if (std::hypot(at.first - it->second.first, at.second - it->second.second) < 0.5f) continue;
        moved.insert(name);
        ADD_FAILURE() << name << " moved by " << states[i].value("label", "")
                      << " (the banner came by " << states[arrival].value("label", "") << ")";
      }
  }
}

// The coin labels over a full grid's melee, looked at every quarter second:
// no two that are still clearly drawn lie on each other.
TEST(CoinLabels, OverTheMeleeNoTwoOverlap) {
  std::string steps;
  for (int i = 0; i < 32; ++i)
    steps += R"({"wait": 0.25}, {"dump": "melee )" + std::to_string(i) + R"("}, )";
  const std::string script =
      std::string(R"({"clock": "2024-03-01 21:45:10", "prefs": {"lv": 20, "coin": 5000.0, )") +
      kPast + ", " + FullGrid() +
      R"(}, "steps": [{"until": "scene GamePlay"}, {"wait": 1.0}, {"fight": true}, {"wait": 1.0}, )" +
      steps + R"({"quit": true}]})";
  TempDir dir;
  const auto r = RunGame({"--headless", "--data-dir", dir.File("data"), "--seed", "1", "--screen",
                          "540x960", "--dpi", "210", "--dump-state", dir.File("dump.jsonl"),
                          "--script", dir.Write("labels.json", script)});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  int labels = 0, overlapping = 0;
  std::string first;
  for (const eng::Json& d : ReadDumps(dir.File("dump.jsonl"))) {
    if (!d.contains("geometry")) continue;
    std::vector<std::pair<std::string, Box>> shown;
    for (const auto& l : d["geometry"]["coinLabels"])
      if (l["alpha"].get<float>() >= 0.5f)
        shown.push_back({l["text"].get<std::string>(), BoxOf(l["rect"])});
    labels += static_cast<int>(shown.size());
    for (size_t i = 0; i < shown.size(); ++i)
      for (size_t j = i + 1; j < shown.size(); ++j)
        if (Overlap(shown[i].second, shown[j].second)) {
          ++overlapping;
          if (first.empty())
            first = d.value("label", "") + ": " + shown[i].first + " " + Str(shown[i].second) +
                    " on " + shown[j].first + " " + Str(shown[j].second);
        }
  }
  EXPECT_GT(labels, 20) << "the melee raised too few labels to tell";
  EXPECT_EQ(overlapping, 0) << "first: " << first;
}

INSTANTIATE_TEST_SUITE_P(Screens, NothingCoversPlay,
                         ::testing::Values(Screen{"540x960", 540, 960},
                                           Screen{"540x1170", 540, 1170},
                                           Screen{"1080x2340", 1080, 2340},
                                           Screen{"900x1170", 900, 1170},
                                           Screen{"1536x2048", 1536, 2048}),
                         [](const auto& info) { return std::string(info.param.size); });

}  // namespace
