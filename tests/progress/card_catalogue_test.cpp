// The card catalogue: the authored file keeps the catalogue's rules, the
// store fills its lists from it, and a broken file gives the built-in cards.
#include "game/progress/card_catalogue.h"

#include <filesystem>
#include <fstream>

#include "progress_fixture.h"

namespace {

void ExpectValid(const CardCatalogue& c) {
  ASSERT_EQ(c.liDinoCard.size(), c.liCharCard.size());
  ASSERT_GE(c.liDinoCard.size(), static_cast<size_t>(kMaxUnitLv));  // a card per unit level
  for (size_t i = 0; i < c.liDinoCard.size(); ++i) {
    const Card& d = c.liDinoCard[i];
    const Card& w = c.liCharCard[i];
    EXPECT_EQ(d.id, static_cast<int>(i));
    EXPECT_EQ(w.id, static_cast<int>(i));
    EXPECT_EQ(d.type, CharacterType::DINOSAUR);
    EXPECT_EQ(w.type, CharacterType::CHARACTER);
    EXPECT_FALSE(d.name.empty());
    EXPECT_FALSE(w.name.empty());
    // Melee dinosaurs take hits, ranged warriors deal them.
    EXPECT_GT(d.hp, w.hp) << i;
    EXPECT_GT(w.atk, d.atk) << i;
    if (i > 0) {
      // Each level is clearly stronger: more than 1.5 times the one below.
      EXPECT_GT(d.hp * 2, c.liDinoCard[i - 1].hp * 3) << i;
      EXPECT_GT(d.atk * 2, c.liDinoCard[i - 1].atk * 3) << i;
      EXPECT_GT(w.hp * 2, c.liCharCard[i - 1].hp * 3) << i;
      EXPECT_GT(w.atk * 2, c.liCharCard[i - 1].atk * 3) << i;
    }
  }
}

TEST_F(ProgressTest, AuthoredCatalogueKeepsTheRules) {
  CardCatalogue c = CardCatalogue::Load();
  EXPECT_FALSE(Logged("Card catalogue")) << "the asset did not load";
  ExpectValid(c);
  ExpectValid(CardCatalogue::BuiltIn());
}

// A broken or missing file must not change what a player's units can do.
TEST_F(ProgressTest, BuiltInCardsAreTheShippedOnes) {
  const CardCatalogue shipped = CardCatalogue::Load(), builtIn = CardCatalogue::BuiltIn();
  ASSERT_EQ(shipped.liDinoCard.size(), builtIn.liDinoCard.size());
  ASSERT_EQ(shipped.liCharCard.size(), builtIn.liCharCard.size());
  for (auto [a, b] : {std::pair{&shipped.liDinoCard, &builtIn.liDinoCard},
                      std::pair{&shipped.liCharCard, &builtIn.liCharCard}})
    for (size_t i = 0; i < a->size(); ++i) {
      EXPECT_EQ((*a)[i].name, (*b)[i].name) << i;
      EXPECT_EQ((*a)[i].hp, (*b)[i].hp) << (*a)[i].name;
      EXPECT_EQ((*a)[i].atk, (*b)[i].atk) << (*a)[i].name;
    }
}

TEST_F(ProgressTest, StoreFillsEmptyCatalogueListsOnly) {
  GlobalConfig* gc = MakeGlobalConfig();
  EXPECT_EQ(gc->liDinoCard.size(), CardCatalogue::Load().liDinoCard.size());
  EXPECT_EQ(gc->liCharCard.size(), CardCatalogue::Load().liCharCard.size());

  // A scene that authored its own cards keeps them.
  eng::GameObject* obj = eng::GameObject::Create("GlobalConfig");
  obj->SetActive(false);
  auto* own = obj->AddComponent<GlobalConfig>();
  own->liDinoCard = {Card{0, CharacterType::DINOSAUR, "Mini", {}, {}, 1, 1}};
  own->liCharCard = {Card{0, CharacterType::CHARACTER, "Tiny", {}, {}, 1, 1}};
  obj->SetActive(true);
  EXPECT_EQ(own->liDinoCard.size(), 1u);
  EXPECT_EQ(own->liDinoCard[0].name, "Mini");
}

TEST_F(ProgressTest, BrokenCatalogueGivesTheBuiltInCards) {
  const std::string dir = ::testing::TempDir() + "progress_cards";
  std::filesystem::create_directories(dir + "/Configs");
  const char* texts[] = {
      "{ not json",
      R"({"liDinoCard":[],"liCharCard":[]})",
      R"({"liDinoCard":[{"name":"A","hp":0,"atk":1}],"liCharCard":[{"name":"B","hp":1,"atk":1}]})",
      R"({"liDinoCard":[{"name":"A","hp":"10","atk":1}]})",
  };
  for (const char* text : texts) {
    std::ofstream(dir + "/Configs/CardCatalogue.json") << text;
    eng::Resources::SetAssetDir(dir);
    eng::Log::TakeCaptured();
    CardCatalogue c = CardCatalogue::Load();
    EXPECT_TRUE(Logged("built-in cards")) << text;
    EXPECT_EQ(c.liDinoCard.size(), CardCatalogue::BuiltIn().liDinoCard.size()) << text;
    EXPECT_EQ(c.liDinoCard[3].hp, CardCatalogue::BuiltIn().liDinoCard[3].hp) << text;
  }
  std::filesystem::remove_all(dir);
  eng::Resources::SetAssetDir(dir);  // missing file
  eng::Log::TakeCaptured();
  EXPECT_EQ(CardCatalogue::Load().liCharCard.size(), CardCatalogue::BuiltIn().liCharCard.size());
  EXPECT_TRUE(Logged("not found"));
  eng::Resources::SetAssetDir("");
}

}  // namespace
