// CardCatalogue: loading and checking the unit cards.
#include "game/progress/card_catalogue.h"

#include <cstdint>

#include "engine/app/resources.h"
#include "engine/core/log.h"
#include "engine/json/json.h"

namespace {

// Builds the two card lists from JSON text or from the tables below. Load fetches the text and
// hands it to Parse, which fills a local catalogue through ParseList and passes it on only when
// both lists hold up. If the text is absent or rejected, Load falls back to BuiltIn. Both routes
// end in MakeCard, so ids, kinds and sprites are set the same way whatever the source.
struct CardRow {
  const char* name;
  int hp;
  int atk;
};

// Dinosaurs bite and take hits (more hp); warriors shoot from their slot
// (more atk). Each level roughly doubles the one below, as a merge of two.
// The same cards as assets/Configs/CardCatalogue.json (tools/gen_levels.py).
constexpr CardRow kDino[] = {
    {"Hatchling", 30, 1}, {"Raptor", 58, 2},         {"Dilopho", 111, 4}, {"Stego", 212, 7},
    {"Tricera", 408, 14}, {"Ankylo", 783, 26},       {"Spino", 1503, 50}, {"Allosaur", 2886, 96},
    {"T-Rex", 5540, 185}, {"Titan Rex", 10637, 355},
};
// Row order matters: the row index becomes the card id, and the unlock key uses that id. Archer at
// index 1 is id 1, the level 2 card, so moving a row also moves its unlock.
constexpr CardRow kChar[] = {
    {"Slinger", 12, 2},           {"Archer", 23, 4},           {"Spearman", 44, 7},
    {"Crossbowman", 85, 14},      {"Javelineer", 163, 27},     {"Musketeer", 313, 52},
    {"Ranger", 601, 100},         {"Sharpshooter", 1154, 192}, {"Battle Mage", 2216, 369},
    {"Storm Warlord", 4255, 709},
};

eng::ui::Sprite ActiveSprite(CharacterType type) {
  return eng::ui::Sprite::MakeIcon(type == CharacterType::DINOSAUR ? "dino" : "sword");
}

Card MakeCard(int id, CharacterType type, std::string name, int hp, int atk) {
  Card c;
  c.id = id;
  c.type = type;
  c.name = std::move(name);
  c.lockSprite = eng::ui::Sprite::MakeIcon("lock");
  c.activeSprite = ActiveSprite(type);
  c.hp = hp;
  c.atk = atk;
  return c;
}

// Stops at the first bad element, leaving the cards before it in `out`; Parse therefore has to
// pass lists it can throw away.
bool ParseList(const eng::Json& root, const char* key, CharacterType type, std::vector<Card>& out,
               std::string& error) {
  auto it = root.find(key);
  if (it == root.end() || !it->is_array()) {
    error = fmt::format("{} is missing or not a list", key);
    return false;
  }
  out.clear();
  for (const auto& e : *it) {
    // The number of cards so far is also this element's index, because an element either adds one
    // card or ends the parse.
    const int i = static_cast<int>(out.size());
    if (!e.is_object()) {
      error = fmt::format("{}[{}] is not an object", key, i);
      return false;
    }
    auto name = e.find("name");
    auto hp = e.find("hp");
    auto atk = e.find("atk");
    // Each end() test must come before the type test on the same iterator. A value such as 30.0 is
    // refused, as it is stored as a float.
    if (name == e.end() || !name->is_string() || name->get<std::string>().empty() ||
        hp == e.end() || !hp->is_number_integer() || atk == e.end() || !atk->is_number_integer()) {
      error = fmt::format("{}[{}] needs a name and whole hp and atk", key, i);
      return false;
    }
    // Read as 64 bits so that 3000000000, for example, arrives whole and fails the INT32_MAX test
    // instead of being mangled by the casts to int below.
    long long h = hp->get<long long>(), a = atk->get<long long>();
    if (h <= 0 || a <= 0 || h > INT32_MAX || a > INT32_MAX) {
      error = fmt::format("{}[{}] has hp {} and atk {}; both must be above 0", key, i, h, a);
      return false;
    }
    // id and kind follow the card's place, whatever the file says.
    out.push_back(
        MakeCard(i, type, name->get<std::string>(), static_cast<int>(h), static_cast<int>(a)));
  }
  return true;
}

}  // namespace

bool CardCatalogue::Parse(const std::string& text, CardCatalogue& out, std::string& error) {
  auto parsed = eng::ParseJson(text);
  if (!parsed.ok()) {
    error = parsed.error();
    return false;
  }
  if (!parsed.value().is_object()) {
    error = "not a JSON object";
    return false;
  }
  CardCatalogue c;
  if (!ParseList(parsed.value(), "liDinoCard", CharacterType::DINOSAUR, c.liDinoCard, error) ||
      !ParseList(parsed.value(), "liCharCard", CharacterType::CHARACTER, c.liCharCard, error))
    return false;
  // With the lengths known to be equal, testing one list against the minimum covers both. Longer
  // lists pass as long as they match.
  if (c.liDinoCard.size() != c.liCharCard.size() ||
      static_cast<int>(c.liDinoCard.size()) < kMinCards) {
    error = fmt::format("needs two lists of the same length, at least {} cards (has {} and {})",
                        kMinCards, c.liDinoCard.size(), c.liCharCard.size());
    return false;
  }
  // The only write to `out`, so a caller's catalogue is unchanged after a failure.
  out = std::move(c);
  return true;
}

CardCatalogue CardCatalogue::BuiltIn() {
  CardCatalogue c;
  int i = 0;
  for (const auto& r : kDino)
    c.liDinoCard.push_back(MakeCard(i++, CharacterType::DINOSAUR, r.name, r.hp, r.atk));
  // Ids count within their own list, so the warriors start again at 0.
  i = 0;
  for (const auto& r : kChar)
    c.liCharCard.push_back(MakeCard(i++, CharacterType::CHARACTER, r.name, r.hp, r.atk));
  return c;
}

CardCatalogue CardCatalogue::Load() {
  constexpr const char* kPath = "Configs/CardCatalogue";
  auto text = eng::Resources::LoadText(kPath);
  if (!text) {
    eng::LogWarning("progress", "Card catalogue {} not found; using the built-in cards", kPath);
    return BuiltIn();
  }
  CardCatalogue c;
  std::string error;
  if (!Parse(*text, c, error)) {
    eng::LogError("progress", "Card catalogue {} is broken ({}); using the built-in cards", kPath,
                  error);
    return BuiltIn();
  }
  return c;
}
