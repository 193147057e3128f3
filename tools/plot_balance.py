#!/usr/bin/python3
"""Plots the bot's balance report: DIR/levels.csv and DIR/fights.csv ->
DIR/balance.png.

Five panels over the levels: attempts until the win (boss levels marked),
mean fight length against the 10 to 40 s band, the share of ally hit points
left at the win (how close the fight was; boss levels marked), the strongest
unit level, and the balance before each level on a log scale against the
coin clamp of 10^17. With a second report, ADS_DIR (a --bot-ads run), its
attempts, fights and balance are drawn over them in orange.

Needs matplotlib: scripts/setup.sh --plots installs python3-matplotlib for the
system /usr/bin/python3 (hence the first line).

Usage: tools/plot_balance.py DIR [ADS_DIR]
"""
import csv
import math
import os
import sys


def read(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    report = sys.argv[1]
    csv_path = os.path.join(report, "levels.csv")
    fights_path = os.path.join(report, "fights.csv")
    try:
        rows = read(csv_path)
        fights = read(fights_path)
        ads = read(os.path.join(sys.argv[2], "levels.csv")) if len(sys.argv) == 3 else []
    except OSError as e:
        print(f"plot_balance: cannot read {e.filename}: {e.strerror}", file=sys.stderr)
        return 1
    if not rows:
        print(f"plot_balance: {csv_path} has no levels", file=sys.stderr)
        return 1
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
    except ImportError:
        print("plot_balance: needs matplotlib (scripts/setup.sh --plots)", file=sys.stderr)
        return 1

    level = [int(r["level"]) for r in rows]
    boss = [l for l in level if l % 10 == 0]
    attempts = [int(r["attempts"]) for r in rows]
    fight = [float(r["fight_seconds"]) for r in rows]
    strongest = [int(r["strongest_unit"]) for r in rows]
    coins = [math.log10(max(1.0, float(r["coins_before"]))) for r in rows]
    won = {int(f["level"]): float(f["ally_hp_left"]) for f in fights if f["result"] == "win"}
    close_lv = [l for l in level if l in won]
    close = [won[l] for l in close_lv]

    fig, ax = plt.subplots(5, 1, figsize=(12 if len(level) > 100 else 9, 13), sharex=True)
    ax[0].bar(level, attempts, width=1.0, color=["#d9534f" if l in boss else "#5b8def" for l in level])
    ax[0].axhline(4, color="grey", ls="--", lw=1)
    ax[0].set_ylabel("attempts")
    ax[0].set_title("Balance report (red: boss levels; dashed: at most 4 attempts)")
    ax[1].plot(level, fight, marker="o", ms=3)
    ax[1].axhspan(10, 40, color="#5cb85c", alpha=0.15)
    ax[1].set_ylabel("fight (s, mean)")
    ax[2].bar(close_lv, close, width=1.0, color=["#d9534f" if l in boss else "#5b8def" for l in close_lv])
    ax[2].set_ylim(0, 1)
    ax[2].set_ylabel("ally hp left at win")
    ax[3].step(level, strongest, where="mid")
    ax[3].set_ylim(0, 10.5)
    ax[3].set_ylabel("strongest unit lv")
    ax[4].plot(level, coins, marker=".", ms=3, label="claims without ads")
    if ads:
        ad_level = [int(r["level"]) for r in ads]
        ax[0].plot(ad_level, [int(r["attempts"]) for r in ads], color="#f0ad4e", lw=1,
                   label="with ads")
        ax[1].plot(ad_level, [float(r["fight_seconds"]) for r in ads], color="#f0ad4e", lw=1)
        ax[4].plot(ad_level, [math.log10(max(1.0, float(r["coins_before"]))) for r in ads],
                   color="#f0ad4e", label="claims x2 with an ad")
    ax[4].axhline(17, color="#d9534f", ls="--", lw=1, label="coin clamp 10^17")
    ax[4].set_ylim(0, 18)
    ax[4].legend(loc="center right", fontsize=8)
    ax[4].set_ylabel("log10 coins before")
    ax[4].set_xlabel("level")
    for a in ax:
        a.grid(alpha=0.3)
    fig.tight_layout()
    out = os.path.join(report, "balance.png")
    fig.savefig(out, dpi=80)
    print(f"plot_balance: wrote {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
