#!/usr/bin/env python3
"""The committed Unicode tables of the game are what tools/gen_unicode_tables.py
makes of the Unicode Character Database on this machine. Exits 77 (skipped)
when the database (Debian's unicode-data) is not installed."""
import os
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
TOOL = os.path.join(ROOT, "tools", "gen_unicode_tables.py")
UCD = "/usr/share/unicode"
SKIP = 77


def main():
    if not os.path.isfile(os.path.join(UCD, "UnicodeData.txt")):
        print("skipped: no Unicode Character Database in " + UCD + " (package unicode-data)")
        return SKIP
    failed = []
    with tempfile.TemporaryDirectory() as tmp:
        subprocess.run([sys.executable, TOOL, "--ucd", UCD, "--out", tmp], check=True)
        for name in ("unicode_tables.h", "unicode_tables.cpp"):
            with open(os.path.join(tmp, name), encoding="utf-8") as made, \
                    open(os.path.join(ROOT, "game", "sdk", name), encoding="utf-8") as shipped:
                if made.read() != shipped.read():
                    failed.append(name)
    for name in failed:
        print("game/sdk/%s differs from the generator's output; "
              "run python3 tools/gen_unicode_tables.py and commit it" % name)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
