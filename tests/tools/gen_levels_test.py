#!/usr/bin/env python3
"""tools/gen_levels.py writes the shipped level document and card catalogue
byte for byte (nobody tuned the files by hand past the tool), and its model of
a player who claims every win with an ad stays below the coin clamp."""
import os
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
TOOL = os.path.join(ROOT, "tools", "gen_levels.py")
CONFIGS = os.path.join(ROOT, "assets", "Configs")


class GenLevelsTest(unittest.TestCase):
    def test_writes_the_shipped_files(self):
        with tempfile.TemporaryDirectory() as tmp:
            out, cards = os.path.join(tmp, "LvDesign.json"), os.path.join(tmp, "Cards.json")
            subprocess.run([sys.executable, TOOL, "--out", out, "--cards", cards], check=True)
            for made, shipped in ((out, "LvDesign.json"), (cards, "CardCatalogue.json")):
                with open(made) as a, open(os.path.join(CONFIGS, shipped)) as b:
                    self.assertEqual(a.read(), b.read(), shipped + " differs from the tool's")

    def test_the_modelled_balance_stays_below_the_clamp(self):
        run = subprocess.run([sys.executable, TOOL, "--economy", "--out", os.devnull,
                              "--cards", os.devnull], check=True, capture_output=True, text=True)
        rows = [line.split(",") for line in run.stdout.splitlines()[1:]]
        self.assertGreaterEqual(len(rows), 300)
        self.assertLess(max(float(r[4]) for r in rows), 1e17)
        # The plain player keeps buying to the end.
        self.assertGreater(int(rows[-1][1]), int(rows[len(rows) // 2][1]))


if __name__ == "__main__":
    unittest.main()
