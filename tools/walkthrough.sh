#!/usr/bin/env bash
# Plays docs/walkthrough/walkthrough.json in a window under Xvfb on a fresh
# data dir and writes its screenshots, at half size, to docs/walkthrough/.
# Needs a Release build and matplotlib (scripts/setup.sh --plots).
set -euo pipefail
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
OUT="$ROOT/docs/walkthrough"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
(cd "$WORK" && xvfb-run -a -s "-screen 0 1080x2340x24" "$ROOT/build/release/app/fuseclash" \
  --seed 1 --data-dir "$WORK/data" --script "$OUT/walkthrough.json" --log-level error)
/usr/bin/python3 - "$WORK" "$OUT" <<'PY'
import glob, os, sys
import matplotlib.image as image
work, out = sys.argv[1], sys.argv[2]
# The run went through: the old pictures go, so a renamed one leaves no copy.
for old in glob.glob(os.path.join(out, "[0-9][0-9]_*.png")):
    os.remove(old)
for path in sorted(glob.glob(os.path.join(work, "*.png"))):
    image.imsave(os.path.join(out, os.path.basename(path)), image.imread(path)[::2, ::2, :3])
    print("walkthrough:", os.path.basename(path))
PY
