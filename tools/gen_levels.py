#!/usr/bin/env python3
"""Writes assets/Configs/LvDesign.json (the built-in levels) and
assets/Configs/CardCatalogue.json (the unit cards), which are tuned together.

The script plays the coin rules of the game level by level for a player who
buys the cheaper unit whenever the balance covers it, merges every equal pair
and claims without ads, and gives each level an enemy formation of a share of
that player's strength (see strength()): a slow climb, a boss on every tenth
level that comes close to an even fight, and a breather after it. The only
floor is the one of whole blocks: a block of ten levels has more level-1
units than the one before, and no fewer units, added where the levels fall
furthest below their share, so a player whose strength stalls late in the
document meets no wall. The bot's DIR/fights.csv has the share of ally hit
points left at each win: a boss's is meant to be the lowest of its block.

The first two levels are the tutorial. Level index 0 is fought first with its
three preset units at full damage and no buy buttons, and lost (a close
fight); it is then replayed with the hand on the warrior button and the
enemies' bites at a third, and won. Level index 1 is won after the one
dinosaur the hand points at. From index 2 on every fight is at full damage.

The coins: each hit drops maxPrice / (atkPrice x level index) x damage,
rounded hit by hit and counted whole on a unit's last hit, a win pays ten times
the drops, and every purchase raises a price by a tenth. A player who claims
every win with an ad gets about four times the payout, so buys about four
times as many units and runs the balance up faster; the script plays that
player too and fails when its balance would reach the 10^17 clamp before the
last level. ATK_PRICE and LV_LIMIT_ATK_PRICE mirror the play scene's settings
(content/scenes/scene_settings.h).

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

# The tutorial: preset allies of level index 0, and both levels' enemies.
TUTORIAL_ALLIES = [("DINOSAUR", 1, 11), ("CHARACTER", 1, 12), ("DINOSAUR", 1, 13)]
TUTORIAL_ENEMIES = [
    [("DINOSAUR", 2, 2), ("DINOSAUR", 1, 1), ("DINOSAUR", 1, 3)],
    [("DINOSAUR", 2, 2), ("CHARACTER", 1, 12)],
]

# A fight is weighed by its Lanchester value, the sum of the side's hit points
# times the sum of its attack (card stats); its strength is the square root,
# so two sides of equal strength trade evenly. Counting units alone would miss
# that a merged unit is a little weaker than the two it was made of (cards grow
# 1.92 times a level, not twice), and a player who merges everything grows
# weaker per unit bought than a spread-out enemy of the same count.
# An enemy formation has a share of the modelled plain player's strength,
# climbing from SHARE_START at index 2 to SHARE_END at SHARE_RAMP.
SHARE_START = 0.76
SHARE_END = 0.80
SHARE_RAMP = 60
# Boss levels 10, 20, ... come closest to an even fight; the level after a
# boss is a breather.
BOSS = 0.97
BREATHER = 0.72
# A boss level's big unit carries up to this share of its level-1 units.
BOSS_SHARE = 0.5
# The seed of every level's draws of dinosaurs and warriors.
SEED = 20240601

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
    """The enemy's strength over the plain player's at level `index`."""
    if index % 10 == 9:
        return BOSS
    if index % 10 == 0:
        return BREATHER
    t = min(1.0, max(0, index - 2) / (SHARE_RAMP - 2))
    return SHARE_START + (SHARE_END - SHARE_START) * t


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


def strength(units, cards):
    """Square root of the Lanchester value of placed units or (kind, lv) pairs."""
    table = {"DINOSAUR": cards["liDinoCard"], "CHARACTER": cards["liCharCard"]}
    pairs = [(u["type"], u["lv"]) if isinstance(u, dict) else u for u in units]
    hp = sum(table[k][lv - 1]["hp"] for k, lv in pairs)
    atk = sum(table[k][lv - 1]["atk"] for k, lv in pairs)
    return math.sqrt(hp * atk)


def merged(count, kind):
    """What `count` level-1 units of a kind become when equal pairs are always
    merged: one unit for each bit of the count."""
    out = []
    for lv in range(1, MAX_LV + 1):
        if count >> (lv - 1) & 1:
            out.append((kind, lv))
    extra = count >> MAX_LV
    out += [(kind, MAX_LV)] * (2 * extra)
    return out


def enemy_formation(index, target, cards, total=2):
    """The weakest formation of at least `total` level-1 units whose strength
    reaches `target`, and that total."""
    while True:
        units = formation_of(index, total)
        if strength(units, cards) >= target or total >= GRID * power(MAX_LV):
            return units, total
        total += 1


def formation_of(index, total):
    # Each level draws from its own stream, so a formation can be made again
    # with a larger total without changing any other level.
    rng = random.Random(SEED * 1000 + index)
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
        self.count = {"DINOSAUR": 0, "CHARACTER": 0}
        for kind, lv, _ in TUTORIAL_ALLIES:
            self.count[kind] += power(lv)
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
            self.count["DINOSAUR" if dino else "CHARACTER"] += 1
            self.bought += 1
            if index <= 1:
                return  # the tutorial's one pointed purchase

    def formation(self):
        return [u for kind, n in self.count.items() for u in merged(n, kind)]

    def drops(self, index, enemies, cards):
        """Coins dropped by beating `enemies`: every hit drops its full damage
        times the dearer price over the divisor, rounded hit by hit, and the
        last hit on a unit counts whole however few hit points it took."""
        factor = 1 if index < 1 else min(index, LV_LIMIT_ATK_PRICE)
        rate = max(self.dino, self.char) / (ATK_PRICE * factor)
        table = {"DINOSAUR": cards["liDinoCard"], "CHARACTER": cards["liCharCard"]}
        hits = [table[k][lv - 1]["atk"] for k, lv in self.formation()]
        # Each unit deals its share of the damage; the mean hit, weighted by
        # damage, sets how much the last hits overshoot.
        mean_hit = sum(a * a for a in hits) / sum(hits)
        damage = sum(math.ceil(h / mean_hit) * mean_hit
                     for h in (table[u["type"]][u["lv"] - 1]["hp"] for u in enemies))
        return sum(a / sum(hits) * damage / a * round(rate * a) for a in hits)

    def win(self, index, enemies, cards):
        drops = self.drops(index, enemies, cards)
        payout = WIN_BONUS * drops
        self.coins = min(COIN_CLAMP, self.coins + payout * (1 + self.ad_bonus))
        self.catch_up()


def grow_past(block, last, targets, cards):
    """Makes a block of ten levels stronger than the one before in level-1
    units and no smaller in unit count, which the strength target alone may
    not while the player's strength stalls: the levels that fall furthest
    below their target take one more unit each until it is."""
    def short(entry):
        index, data, total = entry
        return strength(data["liEOData"], cards) / targets[index]

    while (sum(formation_power(d["liEOData"]) for _, d, _ in block) <= last[0]
           or sum(len(d["liEOData"]) for _, d, _ in block) < last[1]):
        open_levels = [e for e in block if e[0] >= len(TUTORIAL_ENEMIES) and e[0] % 10 != 9]
        n = block.index(min(open_levels, key=short))
        index, data, total = block[n]
        data["liEOData"], total = enemy_formation(index, 0, cards, total + 1)
        block[n] = (index, data, total)


def build(levels):
    """The level document, and per level the modelled players' balances."""
    cards = catalogue()
    plain, with_ads = Player(0), Player(AD_BONUS)
    out, economy = [], []
    targets = {}
    block, last = [], (0, 0)
    for index in range(levels):
        data = {"lv": index + 1, "lvInfo": 2 if index % 10 == 9 else 1, "liAOData": []}
        for p in (plain, with_ads):
            p.buy(index)
        targets[index] = share(index) * strength(plain.formation(), cards)
        total = 0
        if index < len(TUTORIAL_ENEMIES):
            data["liEOData"] = [unit(k, lv, s) for k, lv, s in TUTORIAL_ENEMIES[index]]
        else:
            data["liEOData"], total = enemy_formation(index, targets[index], cards)
        if index == 0:
            data["liAOData"] = [unit(k, lv, s) for k, lv, s in TUTORIAL_ALLIES]
        for p in (plain, with_ads):
            p.win(index, data["liEOData"], cards)
        block.append((index, data, total))
        if len(block) == 10:
            grow_past(block, last, targets, cards)
            last = (sum(formation_power(d["liEOData"]) for _, d, _ in block),
                    sum(len(d["liEOData"]) for _, d, _ in block))
            block = []
        out.append(data)
    # The balances again on the final formations (a block's growth adds a few
    # hit points after its levels were paid).
    plain, with_ads = Player(0), Player(AD_BONUS)
    for index, data in enumerate(out):
        for p in (plain, with_ads):
            p.buy(index)
        row = (index + 1, plain.strength, plain.coins, with_ads.strength, with_ads.coins)
        for p in (plain, with_ads):
            p.win(index, data["liEOData"], cards)
        economy.append(row + (plain.coins, with_ads.coins))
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
