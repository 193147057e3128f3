#!/usr/bin/env python3
"""The game against a bare SDL2 + GL window, side by side in one run.

    tools/bench_window.py [--rounds N] [--frames N] [--window WxH] [--no-build]

Builds the Release tree (build/release) and prints one Markdown table:
start to the first frame of the play scene against the bare program's first
frame, for a first start (empty data dir) and a returning player's start, each
with the GL driver's shader cache warm and cold (MESA_SHADER_CACHE_DISABLE);
the frames of a 15 v 15 fight (level index 58) against the bare
clear-and-swap frame at the same size, the camera's glide after Fight apart
from the steady fight (median and 95th percentile of each); the peak memory of
both; heap allocations per windowed frame (every malloc of the process,
counted by the LD_PRELOAD library fc_alloc_count); draw calls and blits;
headless whole-process play speed. Game and bare runs alternate, so a machine
busy with other work slows both alike; figures are medians over the rounds.
Without a display it runs itself under xvfb-run.
"""
import argparse
import json
import os
import platform
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build", "release")
GAME = BARE = PRELOAD = ""


def use_build(tree):
    global BUILD, GAME, BARE, PRELOAD
    BUILD = os.path.abspath(tree)
    GAME = os.path.join(BUILD, "app", "fuseclash")
    BARE = os.path.join(BUILD, "tools", "bare_window")
    PRELOAD = os.path.join(BUILD, "tools", "libfc_alloc_count.so")

# A full formation of both kinds and many levels against level index 58 (15 enemies).
FORMATION = json.dumps({"liAOData": [
    {"type": "DINOSAUR" if i % 2 else "CHARACTER", "lv": 9, "posIndex": i}
    for i in range(15)]})
PREFS = {"lv": 58, "AllyData": FORMATION, "is_cache_irc_consent": 1, "tutorial_step": 3,
         "is_show_rate": 1, "is_show_daily_gift": 1}


# Start: from launch through the loading scene to the first frame of play
# (play takes taps a moment after it appears).
PLAY_SCENE = "GamePlay"
REACH_PLAY = {"until": f"scene {PLAY_SCENE}"}


# The fight's frames are measured from Fight for 1.8 s, while nearly all 30
# units still stand (the fight lasts about 4 s): first the camera's glide
# (frames whose view moved), then the steady fight.
FIGHT_SECONDS = 1.8


def fight_script():
    return {"prefs": PREFS, "steps": [
        REACH_PLAY, {"wait": 1.0}, {"fight": True}, {"dump": "from"},
        {"wait": FIGHT_SECONDS}, {"dump": "to"}, {"quit": True}]}


# Whole-process play: start, the fight to its end, then the result screen
# for nearly five minutes of game time, exit.
HEADLESS_SECONDS = 300


def headless_script():
    return {"prefs": PREFS, "steps": [
        REACH_PLAY, {"wait": 1.0}, {"fight": True}, {"until": "battle_end", "timeout": 120},
        {"wait": HEADLESS_SECONDS - 20}]}


def start_script():
    return {"prefs": PREFS, "steps": [REACH_PLAY, {"quit": True}]}


class Run:
    """One process: wall seconds, peak RSS (MiB), its --frame-stats, its stderr."""

    def __init__(self, argv, env=None, stats=None):
        self.stats_path = stats
        launch = time.time_ns()
        t0 = time.monotonic()
        proc = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                env=env)
        err = proc.stderr.read()
        _, status, usage = os.wait4(proc.pid, 0)
        proc.returncode = os.waitstatus_to_exitcode(status)
        self.wall = time.monotonic() - t0
        self.launch_ns = launch
        self.rss_mib = usage.ru_maxrss / 1024.0
        self.cpu = usage.ru_utime + usage.ru_stime
        self.stderr = err.decode(errors="replace")
        if proc.returncode != 0:
            sys.exit(f"bench_window: {' '.join(argv)} exited {proc.returncode}:\n{self.stderr}")
        self.stats = None
        if stats:
            with open(stats) as f:
                self.stats = json.load(f)

    def start_ms(self, scene):
        return (self.stats["firstFrameUnixNs"][scene] - self.launch_ns) / 1e6

    def frames(self, last=None, between=None):
        """[ms, allocs, draws, frame, cpu ms, blits, view moved, triangles] records: the last N, or
        those after the frame of one dump (which holds the dump's own work) up to another."""
        frames = self.stats["frames"]
        if between:
            lo, hi = between
            return [f for f in frames if len(f) > 3 and lo + 1 < f[3] <= hi]
        return frames[-last:]


# The camera glides for 1 s after Fight. Older builds do not mark the frames
# whose view moved: for them the frames of that first second count as glide.
GLIDE_SECONDS = 1.0


def mark_glide(frames):
    """Appends to each record whether it is a glide frame."""
    elapsed = 0.0
    for f in frames:
        elapsed += f[0] / 1000.0
        f.append(f[6] != 0 if len(f) > 6 else elapsed <= GLIDE_SECONDS)
    return frames


def moved(f):
    return f[-1]


def write_json(path, value):
    with open(path, "w") as f:
        json.dump(value, f)
    return path


def fight_window(dump):
    """Engine frames between the "from" and "to" dumps; the fight must still be on at "to"."""
    with open(dump) as f:
        dumps = {d["label"]: d for d in map(json.loads, f)}
    if dumps["to"].get("battle", {}).get("state") != "BATTLE":
        print("bench_window: the fight ended inside the measured window", file=sys.stderr)
    return dumps["from"]["frame"], dumps["to"]["frame"]


def median(values):
    return statistics.median(values) if values else float("nan")


def p95(values):
    if not values:
        return float("nan")
    v = sorted(values)
    return v[min(len(v) - 1, int(round(0.95 * (len(v) - 1))))]


def renderer_of(stderr):
    for line in stderr.splitlines():
        if "window:" in line and " on " in line and "GL " in line:
            return line.split(" on ", 1)[1].strip()
    return "?"


def machine():
    cpu = platform.processor() or "?"
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    cpu = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    return f"{cpu}, {os.cpu_count()} threads"


def build():
    if not os.path.exists(os.path.join(BUILD, "build.ninja")):
        subprocess.check_call(["cmake", "-S", ROOT, "-B", BUILD, "-G", "Ninja",
                               "-DCMAKE_BUILD_TYPE=Release"])
    jobs = os.environ.get("JOBS", "4")
    subprocess.check_call(["cmake", "--build", BUILD, "-j", jobs, "--target", "fuseclash",
                           "bare_window", "fc_alloc_count"])


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--rounds", type=int, default=5, help="interleaved rounds (default 5)")
    ap.add_argument("--frames", type=int, default=300, help="measured bare frames (default 300)")
    ap.add_argument("--window", default="540x1170", help="window size (default 540x1170)")
    ap.add_argument("--no-build", action="store_true", help="use the Release tree as it is")
    ap.add_argument("--build-dir", default=BUILD, help="Release tree (default build/release)")
    ap.add_argument("--game-args", default="", help="extra flags of the windowed game runs")
    args = ap.parse_args()
    use_build(args.build_dir)

    if not os.environ.get("DISPLAY"):
        if not shutil.which("xvfb-run"):
            sys.exit("bench_window: no DISPLAY and no xvfb-run")
        os.execvp("xvfb-run", ["xvfb-run", "-a", "-s", "-screen 0 1080x2340x24", sys.executable,
                               os.path.abspath(__file__)] + sys.argv[1:])
    if not args.no_build:
        build()

    tmp = tempfile.mkdtemp(prefix="bench_window.")
    fight = write_json(os.path.join(tmp, "fight.json"), fight_script())
    start = write_json(os.path.join(tmp, "start.json"), start_script())
    headless = write_json(os.path.join(tmp, "headless.json"), headless_script())
    stats = os.path.join(tmp, "stats.json")
    # The driver's shader cache: a private one, warmed before the rounds, or none.
    warm = dict(os.environ, MESA_SHADER_CACHE_DIR=os.path.join(tmp, "shader-cache"))
    warm.pop("MESA_SHADER_CACHE_DISABLE", None)
    cold = dict(os.environ, MESA_SHADER_CACHE_DISABLE="true")
    counted = dict(warm, LD_PRELOAD=PRELOAD)
    load_before = os.getloadavg()

    def game(script, extra=(), env=warm, dump=None, data=None):
        data = data or tempfile.mkdtemp(dir=tmp)
        argv = [GAME, "--uncapped", "--window", args.window, "--data-dir", data, "--seed", "1",
                "--script", script, "--frame-stats", stats] + args.game_args.split() + list(extra)
        if dump:
            argv += ["--dump-state", dump]
        return Run(argv, env=env, stats=stats)

    def bare(frames, env=warm):
        return Run([BARE, "--window", args.window, "--frames", str(frames), "--frame-stats",
                    stats], env=env, stats=stats)

    # Warms the shader cache (and the page cache) for every warm run.
    bare(1)
    game(fight)

    r = {}

    def add(key, value):
        r.setdefault(key, []).append(value)

    renderer, draws, blits, triangles, game_seconds = "?", [], [], [], 0.0
    counts = {"glide": [], "steady": []}
    for i in range(args.rounds):
        for cache, env in (("warm", warm), ("cold", cold)):
            add(f"bare_start_{cache}", bare(1, env=env).start_ms("bare"))
            data = tempfile.mkdtemp(dir=tmp)
            g = game(start, env=env, data=data)
            add(f"first_start_{cache}", g.start_ms(PLAY_SCENE))
            renderer = renderer_of(g.stderr)
            add(f"return_start_{cache}", game(start, env=env, data=data).start_ms(PLAY_SCENE))

        b = bare(args.frames + 1)
        dump = os.path.join(tmp, f"fight{i}.jsonl")
        g = game(fight, dump=dump)
        bare_frames = b.frames(args.frames)
        add("bare_frame", median([f[0] for f in bare_frames]))
        add("bare_frame95", p95([f[0] for f in bare_frames]))
        add("bare_cpu", median([f[4] for f in bare_frames]))
        fight_frames = mark_glide(g.frames(between=fight_window(dump)))
        for part in ("glide", "steady"):
            frames = [f for f in fight_frames if moved(f) == (part == "glide")]
            counts[part].append(len(frames))
            add(f"{part}_frame", median([f[0] for f in frames]))
            add(f"{part}_frame95", p95([f[0] for f in frames]))
            add(f"{part}_cpu", median([f[4] for f in frames]))
        draws += [f[2] for f in fight_frames]
        blits += [f[5] if len(f) > 5 else 0 for f in fight_frames]
        triangles += [f[7] if len(f) > 7 else 0 for f in fight_frames]
        add("bare_rss", b.rss_mib)
        add("game_rss", g.rss_mib)

        data = tempfile.mkdtemp(dir=tmp)
        hdump = os.path.join(tmp, f"headless{i}.jsonl")
        h = Run([GAME, "--headless", "--data-dir", data, "--seed", "1", "--script", headless,
                 "--dump-state", hdump])
        with open(hdump) as f:
            game_seconds = [json.loads(line) for line in f][-1]["time"]
        add("speed", game_seconds / h.wall)
        add("speed_cpu", game_seconds / h.cpu)

    # Allocations are counts, not times: one counted run of each is enough.
    b = bare(args.frames + 1, env=counted)
    dump = os.path.join(tmp, "counted.jsonl")
    g = game(fight, env=counted, dump=dump)
    bare_allocs = median([f[1] for f in b.frames(args.frames)])
    counted_frames = mark_glide(g.frames(between=fight_window(dump)))
    allocs = {part: median([f[1] for f in counted_frames if moved(f) == (part == "glide")])
              for part in ("glide", "steady")}
    load_after = os.getloadavg()

    m = {k: median(v) for k, v in r.items()}
    rows = [
        ("first start, warm shader cache (ms)", m["first_start_warm"], m["bare_start_warm"],
         "<= 1.6x"),
        ("first start, cold shader cache (ms)", m["first_start_cold"], m["bare_start_cold"], "-"),
        ("returning start, warm shader cache (ms)", m["return_start_warm"], m["bare_start_warm"],
         "<= 1.6x"),
        ("returning start, cold shader cache (ms)", m["return_start_cold"], m["bare_start_cold"],
         "-"),
        ("steady fight frame, median (ms)", m["steady_frame"], m["bare_frame"], "<= 5x"),
        ("steady fight frame, p95 (ms)", m["steady_frame95"], m["bare_frame95"], "-"),
        ("glide frame after Fight, median (ms)", m["glide_frame"], m["bare_frame"], "<= 6x"),
        ("glide frame after Fight, p95 (ms)", m["glide_frame95"], m["bare_frame95"], "-"),
        ("CPU per steady fight frame, all threads (ms)", m["steady_cpu"], m["bare_cpu"], "-"),
        ("CPU per glide frame, all threads (ms)", m["glide_cpu"], m["bare_cpu"], "-"),
        ("peak memory (MiB)", m["game_rss"], m["bare_rss"], "<= bare + 60"),
        ("heap allocations per steady fight frame", allocs["steady"], bare_allocs, "-"),
        ("heap allocations per glide frame", allocs["glide"], bare_allocs, "-"),
    ]
    print(f"machine: {machine()}; renderer: {renderer}; window {args.window}")
    print(f"load average {load_before[0]:.1f} before, {load_after[0]:.1f} after; "
          f"{args.rounds} interleaved rounds, medians")
    print()
    print("| figure | game | bare | game / bare | goal |")
    print("|---|---:|---:|---:|---|")
    for name, gv, bv, goal in rows:
        ratio = f"{gv / bv:.2f}x" if bv else "-"
        if "memory" in name:
            ratio = f"+{gv - bv:.0f} MiB"
        print(f"| {name} | {gv:.1f} | {bv:.1f} | {ratio} | {goal} |")
    print(f"| draw calls per fight frame | {median(draws):.0f} | - | - | - |")
    print(f"| blits per fight frame | {median(blits):.0f} | - | - | - |")
    if any(triangles):
        print(f"| triangles per fight frame | {median(triangles):.0f} | - | - | - |")
    print(f"| headless whole-process play (x real time) | {m['speed']:.0f} | - | - | >= 2000 |")
    print(f"| headless whole-process play (x its CPU time) | {m['speed_cpu']:.0f} | - | - | - |")
    print()
    print(f"fight frames: {FIGHT_SECONDS} s from Fight, {median(counts['glide']):.0f} glide and "
          f"{median(counts['steady']):.0f} steady frames a round; "
          f"headless play: level index 58 fought to its end, then the result screen, "
          f"{game_seconds:.0f} s of game time per process")
    shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
