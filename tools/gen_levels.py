#!/usr/bin/env python3
"""Writes assets/Configs/LvDesign.json (the built-in levels) and
assets/Configs/CardCatalogue.json (the unit cards), which are tuned together.

Strength is counted in level-1 units: a level-n unit counts 2^(n-1), since two
merge into one of the next level. Each bought unit adds one, so a player's
strength is what the coins buy, and the coins are what the enemies' hit points
drop. The script plays the coin rules of the game level by level for a player
who buys whatever the balance covers and claims without ads, and gives each
level an enemy formation of a share of that player's strength: a slow climb,
a harder boss on every tenth level and a breather after it. A boss fight is
meant to be closer than the levels beside it: the bot's DIR/fights.csv has the
share of ally hit points left at each win.

The first two levels are the tutorial. Level index 0 is fought first with its
three preset units at full damage and no buy buttons, and lost (a close
fight); it is then replayed with the hand on the warrior button and the
enemies' bites at a third, and won. Level index 1 is won after the one
dinosaur the hand points at. From index 2 on every fight is at full damage.

The coins: each hit drops maxPrice / (atkPrice x level index) x damage, a win
pays ten times the drops, and every purchase raises a price by a tenth. A
player who claims every win with an ad gets about four times the payout, so
buys about three times as many units and runs the balance up faster; the
script plays that player too and fails when its balance would reach the 10^17
clamp before the last level. ATK_PRICE and LV_LIMIT_ATK_PRICE mirror the play
scene's settings (content/scenes/scene_settings.h).

The balance bot measures both curves on the real game:
    build/release/app/fuseclash --bot --seed 1 --report DIR
    build/release/app/fuseclash --bot --bot-ads --seed 1 --report DIR

Deterministic: the same script always writes the same files.

Usage: tools/gen_levels.py [--levels N] [--out PATH] [--cards PATH] [--economy]
"""
import argparse
import json
import math
import os
import random
import sys

GRID = 15
MAX_LV = 10
LEVELS = 300
# Enemy slots by preference: front row from the centre out, then the next rows.
FRONT_ORDER = [2, 1, 3, 0, 4, 7, 6, 8, 5, 9, 12, 11, 13, 10, 14]
BACK_ORDER = [12, 11, 13, 10, 14, 7, 6, 8, 5, 9, 2, 1, 3, 0, 4]

# Coin rules and the play scene's settings.
START_COIN = 500
START_PRICE = 160
PRICE_GROWTH = 1.1
COIN_SPAWN_RATIO = 1.25
WIN_BONUS = 10
ATK_PRICE = 390
LV_LIMIT_ATK_PRICE = 1000
COIN_CLAMP = 1e17
PRICE_CAP = 2.5e16
# The bonus wheel's mean multiplier (x2, x3, x2, x5, x2, x3, x2, x4).
AD_BONUS = 23 / 8
# Hits past an enemy's last hit points still drop coins.
OVERKILL = 1.1

# The tutorial: preset allies of level index 0, and both levels' enemies.
TUTORIAL_ALLIES = [("DINOSAUR", 1, 11), ("CHARACTER", 1, 12), ("DINOSAUR", 1, 13)]
TUTORIAL_ENEMIES = [
    [("DINOSAUR", 2, 2), ("DINOSAUR", 1, 1), ("DINOSAUR", 1, 3)],
    [("DINOSAUR", 2, 2), ("CHARACTER", 1, 12)],
]

# Share of the modelled player's strength an enemy formation has, climbing
# from SHARE_START at index 2 to SHARE_END at SHARE_RAMP.
SHARE_START = 0.72
SHARE_END = 0.76
SHARE_RAMP = 60
# Past the ramp the share still creeps up, as the player's strength grows
# slowly there, so each block of ten levels is stronger than the last.
SHARE_LATE = 0.0001
# Boss levels 10, 20, ... carry this much more than their share, less for
# the later ones (their escorts are many), never below BOSS_MIN.
BOSS_FIRST = 1.3
BOSS_STEP = 0.03
BOSS_MIN = 1.15
BREATHER = 0.85
BOSS_SHARE = 0.5

# Cards: level-1 stats and the growth per level (a merge of two units).
DINO_NAMES = ["Hatchling", "Raptor", "Dilopho", "Stego", "Tricera", "Ankylo", "Spino",
              "Allosaur", "T-Rex", "Titan Rex"]
CHAR_NAMES = ["Slinger", "Archer", "Spearman", "Crossbowman", "Javelineer", "Musketeer",
              "Ranger", "Sharpshooter", "Battle Mage", "Storm Warlord"]
DINO_BASE = (30, 1)  # hp, atk: dinosaurs bite and take hits
CHAR_BASE = (12, 2)  # warriors shoot from their slot
GROWTH = 1.92


def unit(kind, lv, slot):
    return {"type": kind, "lv": lv, "posIndex": slot}


def power(lv):
    return 2 ** (lv - 1)


def share(index):
    t = min(1.0, max(0, index - 2) / (SHARE_RAMP - 2))
    late = max(0, index - SHARE_RAMP) * SHARE_LATE
    return SHARE_START + (SHARE_END - SHARE_START) * t + late


def boss_factor(index):
    return max(BOSS_MIN, BOSS_FIRST - BOSS_STEP * (index // 10))


def target_power(index, strength):
    p = strength * share(index)
    if index % 10 == 9:
        p *= boss_factor(index)
    elif index % 10 == 0:
        p *= BREATHER
    return max(2, round(p))


def unit_count(total):
    return min(GRID, 2 + round(math.sqrt(total)))


def split_levels(total, count):
    """Levels of at most `count` units whose powers add up to about `total`:
    each unit takes its share of what is left, so the last ones make up the
    rest and a larger total never gives a weaker formation by much."""
    levels = []
    left = total
    for k in range(max(1, min(count, total)), 0, -1):
        if left <= 0:
            break
        lv = max(1, min(MAX_LV, round(math.log2(max(1.0, left / k))) + 1))
        levels.append(lv)
        left -= power(lv)
    return sorted(levels, reverse=True)


def place(units):
    """Slots for (kind, lv) pairs: dinosaurs up front, warriors behind."""
    taken = set()
    out = []
    for kind, lv in units:
        order = FRONT_ORDER if kind == "DINOSAUR" else BACK_ORDER
        slot = next(s for s in order if s not in taken)
        taken.add(slot)
        out.append(unit(kind, lv, slot))
    return out


def formation_power(units):
    return sum(power(u["lv"]) for u in units)


def enemy_formation(index, strength, rng, floor=0):
    """`floor`: the formation must be at least that strong (the same level of
    the block before), so a rounding down never makes a block of ten levels
    weaker than the one before it while the player's strength grows slowly."""
    while True:
        state = rng.getstate()
        units = formation_of(index, target_power(index, strength), rng)
        if formation_power(units) >= floor:
            return units
        rng.setstate(state)
        strength += 1


def formation_of(index, total, rng):
    count = unit_count(total)
    boss = index % 10 == 9
    if boss:
        # One big unit carrying up to half of the strength, escorted by the
        # rest; rounded down, so it is never a unit the player cannot match.
        boss_lv = max(2, min(MAX_LV, int(math.floor(math.log2(total * BOSS_SHARE))) + 1))
        rest = max(1, total - power(boss_lv))
        levels = [boss_lv] + split_levels(rest, max(1, count - 2))
    else:
        levels = split_levels(total, count)
    units = []
    for n, lv in enumerate(levels):
        # About three dinosaurs to two warriors, the boss always a dinosaur.
        dino = (boss and n == 0) or rng.random() < 0.6
        units.append(("DINOSAUR" if dino else "CHARACTER", lv))
    # Dinosaurs first so they get the front slots in strength order.
    units.sort(key=lambda u: (u[0] != "DINOSAUR", -u[1]))
    return place(units)


def card_stats(base):
    """Ten (hp, atk) pairs: each level about GROWTH times the one below, and
    always more than 1.5 times it."""
    out = [base]
    for n in range(1, MAX_LV):
        prev = out[-1]
        out.append(tuple(max(round(b * GROWTH ** n), math.floor(p * 1.5) + 1)
                         for b, p in zip(base, prev)))
    return out


def catalogue():
    def cards(kind, names, base):
        return [{"id": i, "type": kind, "name": name, "hp": hp, "atk": atk}
                for i, (name, (hp, atk)) in enumerate(zip(names, card_stats(base)))]
    return {"liDinoCard": cards("DINOSAUR", DINO_NAMES, DINO_BASE),
            "liCharCard": cards("CHARACTER", CHAR_NAMES, CHAR_BASE)}


class Player:
    """The coin rules, played for one player: buys the cheaper unit while the
    balance covers it, wins every level, claims with or without an ad."""

    def __init__(self, ad_bonus):
        self.ad_bonus = ad_bonus
        self.coins = START_COIN
        self.dino = self.char = START_PRICE
        self.strength = sum(power(lv) for _, lv, _ in TUTORIAL_ALLIES)
        self.bought = 0
        self.catch_up()

    def catch_up(self):
        m = max(self.dino, self.char)
        n = math.floor(self.coins * COIN_SPAWN_RATIO / 3)
        if n > m:
            if self.dino == m:
                self.char, self.dino = math.floor(self.char * n / m), n
            else:
                self.dino, self.char = math.floor(self.dino * n / m), n

    def buy(self, index):
        # The first level sells only warriors, the second only dinosaurs.
        while True:
            dino = index != 0 and (index == 1 or self.dino <= self.char)
            price = self.dino if dino else self.char
            if self.coins < price:
                return
            self.coins -= price
            raised = min(PRICE_CAP, math.floor(price * PRICE_GROWTH))
            if dino:
                self.dino = raised
            else:
                self.char = raised
            self.strength += 1
            self.bought += 1
            if index <= 1:
                return  # the tutorial's one pointed purchase

    def win(self, index, enemy_hp):
        factor = 1 if index < 1 else min(index, LV_LIMIT_ATK_PRICE)
        drops = round(max(self.dino, self.char) / (ATK_PRICE * factor) * enemy_hp * OVERKILL)
        payout = WIN_BONUS * drops
        self.coins = min(COIN_CLAMP, self.coins + payout * (1 + self.ad_bonus))
        self.catch_up()


def formation_hp(units, cards):
    table = {"DINOSAUR": cards["liDinoCard"], "CHARACTER": cards["liCharCard"]}
    return sum(table[u["type"]][u["lv"] - 1]["hp"] for u in units)


def build(levels):
    """The level document, and per level the modelled players' balances."""
    rng = random.Random(20240601)
    cards = catalogue()
    plain, with_ads = Player(0), Player(AD_BONUS)
    out, economy = [], []
    for index in range(levels):
        data = {"lv": index + 1, "lvInfo": 2 if index % 10 == 9 else 1, "liAOData": []}
        for p in (plain, with_ads):
            p.buy(index)
        if index < len(TUTORIAL_ENEMIES):
            data["liEOData"] = [unit(k, lv, s) for k, lv, s in TUTORIAL_ENEMIES[index]]
        else:
            before = out[index - 10]["liEOData"] if index >= 12 else []
            floor = formation_power(before)
            if index % 10 == 9 and index >= 19:
                # The boss closes its block: the block is stronger than the last.
                block = sum(formation_power(l["liEOData"]) for l in out[index - 9:index])
                last = sum(formation_power(l["liEOData"]) for l in out[index - 19:index - 9])
                floor = max(floor, last - block + 1)
            data["liEOData"] = enemy_formation(index, plain.strength, rng, floor)
        if index == 0:
            data["liAOData"] = [unit(k, lv, s) for k, lv, s in TUTORIAL_ALLIES]
        hp = formation_hp(data["liEOData"], cards)
        row = (index + 1, plain.strength, plain.coins, with_ads.strength, with_ads.coins)
        for p in (plain, with_ads):
            p.win(index, hp)
        economy.append(row + (plain.coins, with_ads.coins))
        out.append(data)
    return {"liLvData": out}, cards, economy


def write_catalogue(path, doc):
    with open(path, "w") as f:
        f.write("{\n")
        for k, key in enumerate(("liDinoCard", "liCharCard")):
            f.write(f' "{key}": [\n')
            rows = [json.dumps(c) for c in doc[key]]
            f.write(",\n".join("  " + r for r in rows))
            f.write("\n ]" + ("," if k == 0 else "") + "\n")
        f.write("}\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    configs = os.path.join(here, "..", "assets", "Configs")
    parser = argparse.ArgumentParser()
    parser.add_argument("--levels", type=int, default=LEVELS)
    parser.add_argument("--out", default=os.path.join(configs, "LvDesign.json"))
    parser.add_argument("--cards", default=os.path.join(configs, "CardCatalogue.json"))
    parser.add_argument("--economy", action="store_true",
                        help="print the modelled strength and balance of each level")
    args = parser.parse_args()
    doc, cards, economy = build(args.levels)
    if args.economy:
        print("level,strength,coins_before,strength_ads,coins_before_ads")
        for row in economy:
            print("{},{},{:.0f},{},{:.0f}".format(*row[:5]))
    top = max(r[6] for r in economy)
    if top >= COIN_CLAMP:
        first = next(r[0] for r in economy if r[6] >= COIN_CLAMP)
        print(f"gen_levels: a player claiming with ads reaches the clamp at level {first}",
              file=sys.stderr)
        return 1
    with open(args.out, "w") as f:
        # One level a line: hundreds of levels stay readable and small.
        f.write('{"liLvData": [\n')
        f.write(",\n".join(json.dumps(l) for l in doc["liLvData"]))
        f.write("\n]}\n")
    write_catalogue(args.cards, cards)
    return 0


if __name__ == "__main__":
    sys.exit(main())
