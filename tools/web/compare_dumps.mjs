// Compares two state-dump files (JSON Lines) of the same scenario run on two
// builds, wall clock aside; prints the first differences. Exit 1 on any.
//   node tools/web/compare_dumps.mjs A.jsonl B.jsonl
import {readFileSync} from "node:fs";

// Values that follow the machine's clock, not the game: the local time of a
// run without a scripted clock, the dates and times in its log lines, and
// the real seconds an `until` step waited for its scene.
const kWallClock = new Set(["localTime"]);

function normalizeText(text) {
  return String(text)
      .replace(/\b\d{4}-\d\d-\d\d[ T]\d\d:\d\d(:\d\d)?\b/g, "<datetime>")
      .replace(/(is running after )\d+(\.\d+)? s\b/g, "$1<seconds> s");
}

function normalize(value, key) {
  if (kWallClock.has(key)) return "<wall>";
  if (Array.isArray(value)) return value.map((v) => normalize(v, key));
  if (value && typeof value === "object") {
    const out = {};
    for (const k of Object.keys(value).sort()) out[k] = normalize(value[k], k);
    return out;
  }
  if (typeof value === "string") return normalizeText(value);
  return value;
}

// Screen rectangles of the geometry section go through the camera's lens,
// whose trigonometry each C library rounds in its own last bits: equal to a
// hundredth of a pixel is equal.
const kPixelTolerance = 0.01;

function differences(a, b, path, out) {
  if (out.length >= 5) return;
  if (typeof a === "number" && typeof b === "number" && path.includes(".geometry.") &&
      Math.abs(a - b) <= kPixelTolerance)
    return;
  if (typeof a !== typeof b || Array.isArray(a) !== Array.isArray(b) || (a === null) !== (b === null)) {
    out.push(`${path}: ${JSON.stringify(a)?.slice(0, 200)} vs ${JSON.stringify(b)?.slice(0, 200)}`);
    return;
  }
  if (a && typeof a === "object") {
    const keys = new Set([...Object.keys(a), ...Object.keys(b)]);
    for (const k of keys) differences(a[k], b[k], `${path}.${k}`, out);
    return;
  }
  if (a !== b) out.push(`${path}: ${JSON.stringify(a)?.slice(0, 200)} vs ${JSON.stringify(b)?.slice(0, 200)}`);
}

const [fileA, fileB] = process.argv.slice(2);
const lines = (f) => readFileSync(f, "utf8").split("\n").filter((l) => l.trim()).map((l) => JSON.parse(l));
const a = lines(fileA), b = lines(fileB);
const out = [];
if (a.length !== b.length) out.push(`dumps: ${a.length} vs ${b.length}`);
for (let i = 0; i < Math.min(a.length, b.length) && out.length < 5; ++i)
  differences(normalize(a[i]), normalize(b[i]), `[${i} ${a[i].label}]`, out);
for (const line of out) console.log(`  ${line}`);
process.exit(out.length ? 1 : 0);
