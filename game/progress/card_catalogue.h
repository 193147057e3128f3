// CardCatalogue: the twenty unit cards (ten dinosaurs, ten warriors) read
// from the resource "Configs/CardCatalogue", with a built-in table when the
// file is missing or breaks the catalogue's rules.
#pragma once
#include <string>
#include <vector>

#include "game/progress/card.h"

struct CardCatalogue {
  std::vector<Card> liDinoCard;
  std::vector<Card> liCharCard;

  static constexpr int kMinCards = kMaxUnitLv;  // one card per unit level

  // GlobalConfig::Awake when the scene set no cards: the resource, else the
  // built-in table (with a log line saying why).
  static CardCatalogue Load();
  // Same from a text; false with `error` when it does not give a valid
  // catalogue (both lists of the same length, a card per unit level, hp and atk
  // above 0, a name on every card).
  static bool Parse(const std::string& text, CardCatalogue& out, std::string& error);
  static CardCatalogue BuiltIn();
};
