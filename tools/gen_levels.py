#!/usr/bin/env python3
"""Writes assets/Configs/LvDesign.json (the built-in levels) and
assets/Configs/CardCatalogue.json (the unit cards), which are tuned together.

Strength is counted in level-1 units: a level-n unit counts 2^(n-1), since two
merge into one of the next level. A player buys about two units a level (the
price catch-up at each new level takes the rest of the balance), so a player
who keeps merging owns about 3 + 2 x index of them. The enemy formation is a
share of that which grows over the levels, with a harder boss on every tenth
level and a breather after it. A boss fight is meant to be closer than the
levels beside it: the bot's DIR/fights.csv has the share of ally hit points
left at each win.

Card hit points set the coins (each hit drops coins in proportion to its
damage, and a price is worth about ten hit points of damage on the early
levels), attacks set how long fights last. The balance bot measures both:
    build/release/app/fuseclash --bot --levels 60 --seed 1 --report DIR

Deterministic: the same script always writes the same files.

Usage: tools/gen_levels.py [--levels N] [--out PATH] [--cards PATH]
"""
import argparse
import json
import math
import os
import random

GRID = 15
MAX_LV = 10
# Enemy slots by preference: front row from the centre out, then the next rows.
FRONT_ORDER = [2, 1, 3, 0, 4, 7, 6, 8, 5, 9, 12, 11, 13, 10, 14]
BACK_ORDER = [12, 11, 13, 10, 14, 7, 6, 8, 5, 9, 2, 1, 3, 0, 4]

# Share of the player's strength an enemy formation has: easy first levels,
# then a slow climb.
SHARE_START = 0.6
SHARE_END = 0.95
# Boss levels 10, 20, ... 60 carry this much more than their share. The
# later bosses get less: at 1.5 the level-50 boss took the bot five attempts,
# at 1.6 the level-60 one nine.
BOSS = [1.7, 1.6, 1.5, 1.5, 1.45, 1.4]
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


def player_strength(index):
    return 3 + 2 * index


def target_power(index):
    t = min(1.0, index / 59)
    p = player_strength(index) * (SHARE_START + (SHARE_END - SHARE_START) * t)
    if index % 10 == 9:
        p *= BOSS[min(len(BOSS) - 1, index // 10)]
    elif index % 10 == 0 and index > 0:
        p *= BREATHER
    return max(2, round(p))


def unit_count(index):
    return min(GRID, 2 + index // 4)


def split_levels(total, count):
    """Levels of at most `count` units whose powers add up to about `total`."""
    count = max(1, min(count, total))
    per = max(1.0, total / count)
    base = max(1, min(MAX_LV, int(math.floor(math.log2(per))) + 1))
    levels = [base] * count
    # Promote units one by one while the formation is still too weak.
    i = 0
    while sum(power(l) for l in levels) < total and i < count:
        if levels[i] < MAX_LV and sum(power(l) for l in levels) + power(levels[i]) <= total * 1.1:
            levels[i] += 1
        i += 1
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


def enemy_formation(index, rng):
    total = target_power(index)
    count = unit_count(index)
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
    if index == 0:
        units = [("DINOSAUR", 1), ("CHARACTER", 1)]
    # Dinosaurs first so they get the front slots in strength order.
    units.sort(key=lambda u: (u[0] != "DINOSAUR", -u[1]))
    return place(units)


def level(index, rng):
    data = {
        "lv": index + 1,
        "lvInfo": 2 if index % 10 == 9 else 1,
        "liAOData": [],
        "liEOData": enemy_formation(index, rng),
    }
    if index == 0:
        # The first level is played before the player can buy anything, so it
        # brings its own winning formation on the row nearest the camera.
        data["liAOData"] = [
            unit("DINOSAUR", 1, 11),
            unit("CHARACTER", 1, 12),
            unit("DINOSAUR", 1, 13),
        ]
    return data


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


def write_catalogue(path):
    doc = catalogue()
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
    parser.add_argument("--levels", type=int, default=60)
    parser.add_argument("--out", default=os.path.join(configs, "LvDesign.json"))
    parser.add_argument("--cards", default=os.path.join(configs, "CardCatalogue.json"))
    args = parser.parse_args()
    rng = random.Random(20240601)
    doc = {"liLvData": [level(i, rng) for i in range(args.levels)]}
    with open(args.out, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
    write_catalogue(args.cards)


if __name__ == "__main__":
    main()
