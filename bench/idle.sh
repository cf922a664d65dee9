#!/usr/bin/env bash
# Idle and gesture benchmark (not a test): the processor time a stage costs
# in a window under Xvfb, for the game's process and for the X server apart.
# Each run opens stage 1-3 with an existing save, waits until play has begun
# and settled, then measures 10 s at rest and 10 s of scripted pinches and
# drags on the upper picture (an input script, replayed in real time).
# Reports the medians of the runs, in seconds of CPU per 10 s, and the
# game's proportional set size at the end of the rest.
# Goals: at rest <= 0.12 s per 10 s, game and X server together; pinch and
# drag <= 1.0 s per 10 s.
#
#   bench/idle.sh [build-dir] [runs]      (defaults: build/release 5)
#   SL_BENCH_ASSETS=DIR bench/idle.sh ...  (another asset tree, e.g. an older build's)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build/release}"
runs="${2:-5}"
app="$build/src/second-look"
[[ -x "$app" ]] || { echo "idle.sh: no $app (build the release preset first)" >&2; exit 1; }
command -v Xvfb >/dev/null || { echo "idle.sh: Xvfb is not installed (scripts/setup.sh installs it)" >&2; exit 1; }
(( runs >= 3 )) || { echo "idle.sh: at least 3 runs for a median" >&2; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"; [[ -n "${xvfb:-}" ]] && kill "$xvfb" 2>/dev/null || true' EXIT

# Times count from the first frame. Play begins about 4.5 s in (the stage's
# opening runs first); the parts start later, so it has settled when they do.
{
  echo "# pinches and drags on the upper picture, from 16 s to 26 s"
  t=16.0
  for round in 1 2 3 4 5; do
    echo "$t pinch canvas 320 690 120 320 0.9"
    t=$(echo "$t + 1.0" | bc)
    echo "$t drag canvas 220 690 420 690 0.9"
    t=$(echo "$t + 1.0" | bc)
  done
  echo "28.0 quit"
} > "$work/gestures.txt"

display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1

DISPLAY="$display" python3 - "$app" "$work" "$runs" "$xvfb" <<'PY'
import os, statistics, subprocess, sys, time
app, work, runs, xvfb = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
data = os.path.join(work, "data")
tick = os.sysconf("SC_CLK_TCK")
env = dict(os.environ, SDL_AUDIODRIVER="dummy")
base = [app, "--data-dir", data, "--trace", "--stage", "1-3"]
if os.environ.get("SL_BENCH_ASSETS"):
    base += ["--assets", os.environ["SL_BENCH_ASSETS"]]
# One start writes the save, with a pinch that closes the zoom tutorial (a
# returning player's stage shows none; its hands fade in and out for ever,
# so a stage that shows it is never at rest); the measured runs all read
# that save. A pinch before play begins is not taken: the first is well
# after, the second makes sure on a slow machine.
setup = os.path.join(work, "setup.txt")
with open(setup, "w") as f:
    f.write("6.5 pinch canvas 320 690 120 320 0.5\n8.0 pinch canvas 320 690 120 320 0.5\n9.0 quit\n")
subprocess.run(base + ["--input-script", setup], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
               check=True)

def pss_mb(pid):
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            if line.startswith("Pss:"):
                return int(line.split()[1]) / 1024
    return float("nan")

def cpu(pid):  # user + system seconds of a process so far
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / tick

# The parts, in seconds from the first frame.
parts = {"at rest": (6.0, 16.0), "pinch and drag": (16.0, 26.0)}
results = {name: [] for name in parts}
pss = []
for _ in range(runs):
    p = subprocess.Popen(base + ["--input-script", os.path.join(work, "gestures.txt")], env=env,
                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1)
    t0 = None
    for line in p.stdout:
        if "first frame presented" in line:
            t0 = time.monotonic()
            break
    if t0 is None:
        sys.exit("idle.sh: the game never presented a frame")
    # The rest of the trace is read on a thread, so the game never blocks on it.
    import threading
    lines = []
    reader = threading.Thread(target=lambda: lines.extend(p.stdout), daemon=True)
    reader.start()
    marks = {}
    for name, (start, end) in parts.items():
        for at, key in ((start, "start"), (end, "end")):
            delay = t0 + at - time.monotonic()
            if delay > 0:
                time.sleep(delay)
            marks[(name, key)] = (cpu(p.pid), cpu(xvfb))
            if name == "at rest" and key == "end":
                pss.append(pss_mb(p.pid))
    p.wait()
    reader.join(timeout=5)
    for name in parts:
        (g0, x0), (g1, x1) = marks[(name, "start")], marks[(name, "end")]
        results[name].append((g1 - g0, x1 - x0))

print(f"window under Xvfb: median of {runs} runs of stage 1-3, CPU seconds per 10 s")
for name, values in results.items():
    game = statistics.median(v[0] for v in values)
    server = statistics.median(v[1] for v in values)
    total = statistics.median(v[0] + v[1] for v in values)
    print(f"  {name:16s} game {game:5.2f}   X server {server:5.2f}   together {total:5.2f}")
print(f"  PSS of the game at rest: {statistics.median(pss):.1f} MB")
PY
