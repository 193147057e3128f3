#!/usr/bin/env python3
"""Writes assets/Configs/LvDesign.json, the built-in level document.

The curve is a first guess that the balance bot tunes later: enemy strength is
counted in level-1 units (a level-n unit counts 2^(n-1), since two merge into
one of the next level) and grows by about 13% a level, with a bump on every
tenth (boss) level and a breather after it. Deterministic: the same script
always writes the same file.

Usage: tools/gen_levels.py [--levels N] [--out PATH]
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


def unit(kind, lv, slot):
    return {"type": kind, "lv": lv, "posIndex": slot}


def power(lv):
    return 2 ** (lv - 1)


def target_power(index):
    p = 2.0 * 1.135 ** index + 0.5 * index
    if index % 10 == 9:
        p *= 1.3  # boss
    elif index % 10 == 0 and index > 0:
        p *= 0.85  # breather after a boss
    return max(2, round(p))


def unit_count(index):
    return min(GRID, 2 + index // 3 + (1 if index >= 1 else 0))


def split_levels(total, count):
    """Levels of `count` units whose powers add up to about `total`."""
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
        # Fewer, stronger units.
        count = max(2, count - 2)
    levels = split_levels(total, count)
    if boss:
        # One big unit carrying about half of the strength, escorted by the rest.
        boss_lv = max(2, min(MAX_LV, int(round(math.log2(total * 0.5))) + 1))
        rest = max(count - 1, total - power(boss_lv))
        escort = split_levels(rest, count - 1) if count > 1 else []
        levels = [boss_lv] + escort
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


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--levels", type=int, default=60)
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "Configs",
                                                      "LvDesign.json"))
    args = parser.parse_args()
    rng = random.Random(20240601)
    doc = {"liLvData": [level(i, rng) for i in range(args.levels)]}
    with open(args.out, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
