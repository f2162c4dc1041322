#!/usr/bin/env python3
"""Measures a release build and prints the table "Goals and figures" of docs/performance.md.

Every row says where its figure comes from: a Google Benchmark of the build's bench programs, a
simulator run, or a headless run of the game. A row with a goal says whether it is met. Paste the
printed table over the one in docs/performance.md after a run; the machine's load goes beside it.

    python3 bench/perf_table.py [--build build/release]

Build first: cmake --preset release && cmake --build --preset release --target benchmarks
ninefold ninefold-sim (scripts/bench.sh does both and prints the raw figures too).
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

CLOCK = "2027-01-02 13:05:09"

# (what the row measures, program, benchmark, goal text, goal as a ceiling in the benchmark's
# unit or None)
BENCHMARKS = [
    ("Rules-only spin, reels and scoring (`BM_RulesOnlyNormalSpin`)", "rules_bench",
     "BM_RulesOnlyNormalSpin", "", None),
    ("`scoreBlock`, block scoring (`BM_HitCheck`)", "rules_bench", "BM_HitCheck", "", None),
    ("Rules-only simulator, a whole round through the game's state machine (`BM_SimRulesRound`)",
     "sim_bench", "BM_SimRulesRound", "1 M spins/s per core", 1000.0),
    ("Play-scene frame during a spin, headless, no drawing (`BM_PlaySceneFrameDuringSpin`)",
     "play_bench", "BM_PlaySceneFrameDuringSpin", "under 50 us", 50.0),
    ("One 32 ms frame of the play screen: one game tick with the scene's frame work "
     "(`BM_PlayScreenGameTick`)", "play_bench", "BM_PlayScreenGameTick", "", None),
    ("Software-rendered frame of the play screen, 640 x 1136 (`BM_PlayScreenSoftwareFrame`)",
     "play_bench", "BM_PlayScreenSoftwareFrame", "under 4 ms", 4.0),
    ("Launch to the play scene's first frame, pictures already read (`BM_LaunchToPlayScene`)",
     "play_bench", "BM_LaunchToPlayScene", "", None),
    ("Encode the saved record (`BM_EncodeAndBase64`)", "persistence_bench", "BM_EncodeAndBase64",
     "", None),
    ("Decode and apply it (`BM_DecodeAndApply`)", "persistence_bench", "BM_DecodeAndApply", "",
     None),
    ("Durable save, SQLite WAL, synchronous FULL (`BM_DurableSave`)", "persistence_bench",
     "BM_DurableSave", "under 2 ms", 2.0),
    ("Engine frame, 500 moving objects, headless (`BM_EngineFrameHeadless`)", "engine_bench",
     "BM_EngineFrameHeadless", "", None),
    ("Engine frame with a 500-command draw list (`BM_EngineFrameWithDrawList`)", "engine_bench",
     "BM_EngineFrameWithDrawList", "", None),
]


def run(cmd, **kw):
    return subprocess.run(cmd, check=True, capture_output=True, text=True, **kw)


def figure(value, unit):
    """A time as the table writes it: three significant figures in the largest unit under it."""
    units = ["ns", "us", "ms", "s"]
    at = units.index(unit)
    while value >= 1000 and at + 1 < len(units):
        value, at = value / 1000, at + 1
    return f"{value:.3g} {units[at]}"


def verdict(value, ceiling=None, floor=None):
    """"met" when the value is under its ceiling or at least its floor; "" for a row with no goal."""
    if ceiling is None and floor is None:
        return ""
    return "met" if (ceiling is None or value < ceiling) and (floor is None or value >= floor) \
        else "missed"


def google_benchmarks(build):
    results = {}
    for program in sorted({row[1] for row in BENCHMARKS}):
        path = os.path.join(build, "bin", program)
        if not os.access(path, os.X_OK):
            continue
        out = run([path, "--benchmark_min_time=0.5", "--benchmark_format=json"], cwd=build)
        for b in json.loads(out.stdout)["benchmarks"]:
            results[b["name"].split("/")[0]] = b  # "BM_PlayScreenGameTick/manual_time"
    rows = []
    for what, program, name, goal, ceiling in BENCHMARKS:
        b = results.get(name)
        if b is None:
            rows.append((what, goal, "not built", ""))
            continue
        # A rate goal is written as the time it allows: 1 M rounds a second is 1000 ns a round.
        value = b["real_time"]
        measured = figure(value, b["time_unit"])
        if program in ("rules_bench", "sim_bench"):  # spins and scorings a second
            measured += f" ({b['items_per_second'] / 1e6:.3g} M/s)"
        rows.append((what, goal, measured, verdict(value, ceiling)))
    return rows


def simulator(build, mode, threads, spins):
    out = run([os.path.join(build, "bin", "ninefold-sim"), "--mode", mode, "--spins", str(spins),
               "--threads", str(threads), "--seed", "1", "--quiet"]).stdout
    rate = re.search(r"([\d,]+) spins/s", out).group(1)
    return float(rate.replace(",", ""))


def simulator_rows(build, cores):
    rows = []
    one = max(simulator(build, "rules", 1, 2_000_000) for _ in range(3))
    rows.append(("`ninefold-sim --mode rules`, 1 thread, 2 M spins (best of 3)",
                 "3 M spins/s per core", f"{one / 1e6:.2f} M spins/s", verdict(one, floor=3e6)))
    many = simulator(build, "rules", cores, 2_000_000 * cores)
    rows.append((f"`ninefold-sim --mode rules`, {cores} threads, {2 * cores} M spins",
                 "0.85 of the cores on a quiet machine",
                 f"{many / 1e6:.1f} M spins/s = {many / one / cores:.2f} of {cores} cores",
                 verdict(many / one / cores, floor=0.85)))
    full = simulator(build, "full", 1, 600)
    rows.append(("`ninefold-sim --mode full`, 1 thread, 600 spins", "40 spins/s per core",
                 f"{full:,.0f} spins/s", verdict(full, floor=40)))
    full_many = simulator(build, "full", cores, 600 * cores)
    rows.append((f"`ninefold-sim --mode full`, {cores} threads, {600 * cores:,} spins",
                 "0.8 x cores", f"{full_many:,.0f} spins/s = {full_many / full:.1f} x one thread",
                 verdict(full_many / full / cores, floor=0.8)))
    return rows


def game_rows(build):
    game = os.path.join(build, "bin", "ninefold")
    rows = []
    work = tempfile.mkdtemp()

    def best_ms(args):
        # The game's own store of a fresh machine: the first run makes the fresh game, the rest
        # read it back, as a player's launches do.
        best = None
        for _ in range(5):
            start = time.perf_counter()
            run([game, "--headless", "--seed", "1", "--clock", CLOCK, "--prefs",
                 os.path.join(work, "store.sqlite")] + args)
            ms = (time.perf_counter() - start) * 1000
            best = ms if best is None else min(best, ms)
        return best

    first = best_ms(["--frames", "1"])
    rows.append(("Start-up to first frame (headless, 1 frame, process start to exit; best of 5)",
                 "under 300 ms", f"{first:.0f} ms", verdict(first, 300)))
    play = best_ms(["--scene", "GameScreen", "--frames", "2"])
    rows.append(("Start-up straight into the play scene (`--scene GameScreen --frames 2`)", "",
                 f"{play:.0f} ms", ""))
    shutil.rmtree(work)
    with tempfile.TemporaryDirectory() as work:
        # Auto play from the first second; the double-up offer after a feature's win is answered
        # with COLLECT once a second (a press outside the offer does nothing).
        script = os.path.join(work, "auto_play.script")
        with open(script, "w", encoding="utf-8") as f:
            f.write("1 OnClickAutoButton\n")
            f.writelines(f"{s} OnClickCollectButton\n" for s in range(2, 600))
        out = subprocess.run(["/usr/bin/time", "-f", "%M", game, "--headless", "--seed", "1",
                              "--clock", CLOCK, "--scene", "GameScreen", "--script", script,
                              "--frames", "36000", "--log-level", "warning",
                              "--prefs", os.path.join(work, "store.sqlite")],
                             capture_output=True, text=True)
        kib = int(out.stderr.strip().splitlines()[-1])
    rows.append(("Peak memory of a 10-minute session in auto play (36,000 frames)",
                 "under 150 MB", f"{kib / 1024:.0f} MB", verdict(kib / 1024, 150)))
    return rows


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    parser.add_argument("--build", default=os.path.join(here, "build", "release"))
    parser.add_argument("--threads", type=int, default=os.cpu_count(),
                        help="threads of the many-core simulator rows (default: every core)")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    rows = google_benchmarks(build)
    # The simulator rows go after BM_SimRulesRound, the game's after the benchmarks, as in the doc.
    sim_at = next(i for i, r in enumerate(rows) if "BM_SimRulesRound" in r[0]) + 1
    rows[sim_at:sim_at] = simulator_rows(build, args.threads)
    rows += game_rows(build)
    load = os.getloadavg()[0]
    print("| What | Goal | Measured | |")
    print("|---|---|---|---|")
    for what, goal, measured, met in rows:
        print(f"| {what} | {goal} | {measured} | {met} |")
    print(f"\nLoad average {load:.1f} on {os.cpu_count()} cores when the run ended.",
          file=sys.stderr)
    return 0


if __name__ == "__main__":
    sys.exit(main())
