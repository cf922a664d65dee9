#!/usr/bin/env bash
# Start-up benchmark (not a test): the median of N cold process starts of the
# stage with an existing save, offscreen and in a window under Xvfb; then the
# same for the game's own start, as a returning player meets it (the first
# scene, which goes on to the title) and as a new one does (no save: the
# first scene plays the prologue).
# Reports, from process start: the first frame presented, the stage being
# interactive ("play begins"), peak memory (and the proportional set size in
# a window), and where the start-up time goes (the app's --trace points).
# Goals: first frame <= 80 ms offscreen, <= 200 ms in a window; a stage in a
# window <= 120 MB PSS.
#
#   bench/startup.sh [build-dir] [runs]      (defaults: build/release 7)
#   SL_BENCH_ASSETS=DIR bench/startup.sh ...  (another asset tree, e.g. an older build's)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build/release}"
runs="${2:-7}"
app="$build/src/second-look"
[[ -x "$app" ]] || { echo "startup.sh: no $app (build the release preset first)" >&2; exit 1; }
(( runs >= 7 )) || { echo "startup.sh: at least 7 runs for a median" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"; [[ -n "${xvfb:-}" ]] && kill "$xvfb" 2>/dev/null || true' EXIT

measure() {  # mode runs [start: stage | game | new]
  python3 - "$app" "$work/data" "$1" "$2" "${3:-stage}" <<'PY'
import os, resource, shutil, statistics, subprocess, sys, time
app, data, mode, runs, start = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), sys.argv[5]
# "game": the start without options, as a returning player meets it (the first
# scene, then the title); "new": the same without a save (the prologue plays).
is_new = start == "new"
is_game = start == "game" or is_new
# 1-3 opens with neither a dialogue nor a picture change, so play begins by itself.
args = [app, "--data-dir", data, "--trace"] + ([] if is_game else ["--stage", "1-3"])
if os.environ.get("SL_BENCH_ASSETS"):
    args += ["--assets", os.environ["SL_BENCH_ASSETS"]]
if is_game:
    args += ["--offscreen", "--frames", "30"] if mode == "offscreen" else ["--frames", "30"]
else:
    args += ["--offscreen", "--frames", "600"] if mode == "offscreen" else ["--frames", "420"]
env = dict(os.environ, SDL_AUDIODRIVER="dummy")
# One start writes the save; the measured starts all read an existing one.
subprocess.run(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True)

def pss_mb(pid):
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                if line.startswith("Pss:"):
                    return int(line.split()[1]) / 1024
    except OSError:
        pass
    return None

results = []
for _ in range(runs):
    if is_new:
        shutil.rmtree(data, ignore_errors=True)
    before = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss
    t0 = time.monotonic()
    p = subprocess.Popen(args, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1)
    marks, pss = {}, None
    for line in p.stdout:
        parts = line.split(maxsplit=3)
        if len(parts) == 4 and parts[0] == "trace":
            name = parts[3].strip()
            for key in ("engine ready", "fonts and text ready", "game state and catalogue ready",
                        "scene Prologue", "scene MainGame", "first frame presented", "scene Title",
                        "prologue: scene 1",
                        "stage: stage loaded", "stage: play begins"):
                if name.startswith(key) and key not in marks:
                    marks[key] = (time.monotonic() - t0) * 1000
                    if key == "stage: play begins" and mode == "window":
                        pss = pss_mb(p.pid)
    p.wait()
    peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss / 1024  # the largest child so far
    results.append((marks, peak, pss))

def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else float("nan")

if is_new:
    print(f"{mode}: median of {runs} starts of the game without a save (the prologue plays)")
    order = ["engine ready", "fonts and text ready", "game state and catalogue ready", "scene Prologue",
             "prologue: scene 1", "first frame presented"]
elif is_game:
    print(f"{mode}: median of {runs} starts of the game (first scene, then the title) with a save")
    order = ["engine ready", "fonts and text ready", "game state and catalogue ready", "scene Prologue",
             "first frame presented", "scene Title"]
else:
    print(f"{mode}: median of {runs} starts of stage 1-3 with a save")
    order = ["engine ready", "fonts and text ready", "game state and catalogue ready", "scene MainGame",
             "first frame presented", "stage: stage loaded", "stage: play begins"]
last = 0.0
for key in order:
    m = median([r[0].get(key) for r in results])
    print(f"  {key:34s} {m:8.1f} ms   (+{m - last:6.1f})")
    last = m if m == m else last
print(f"  {'peak memory (max RSS)':34s} {max(r[1] for r in results):8.1f} MB")
if mode == "window" and not is_game:
    print(f"  {'PSS when play begins':34s} {median([r[2] for r in results]):8.1f} MB")
PY
}

measure offscreen "$runs"
measure offscreen "$runs" game
measure offscreen "$runs" new

if command -v Xvfb >/dev/null; then
  display=":$((90 + RANDOM % 100))"
  Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  sleep 1
  DISPLAY="$display" measure window "$runs"
  DISPLAY="$display" measure window "$runs" game
  DISPLAY="$display" measure window "$runs" new
else
  echo "window: Xvfb is not installed (scripts/setup.sh installs it); skipped"
fi
