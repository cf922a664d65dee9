#!/usr/bin/env bash
# The reliability runs that CI makes after the two test suites: a short
# monkey soak under the sanitizers, each fuzz target for a fixed time, and
# kills during play and saves. Each part can run alone:
#   bash scripts/reliability.sh [monkey|fuzz|crash|all]
# Longer runs (docs/architecture.md, "Reliability"):
#   build/asan/tools/monkey --events 1000000 --jobs 6
#   bash scripts/reliability.sh fuzz 3600        (seconds per target)
#   bash scripts/crash-during-save.sh 1000
set -euo pipefail
cd "$(dirname "$0")/.."
part="${1:-all}"
jobs="$(nproc)"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/.ci/lsan.supp"

monkey() {
  # The sanitizer build of the soak (the asan preset builds it with the tests).
  cmake --preset release >/dev/null
  cmake --build --preset release --target sl_assets -j "$jobs"
  cmake --preset asan >/dev/null
  cmake --build --preset asan --target monkey -j "$jobs"
  local events="${SL_MONKEY_EVENTS:-40000}" seed="${SL_MONKEY_SEED:-20261223}"
  build/asan/tools/monkey --seed "$seed" --events "$events" --jobs 4
}

fuzz() {
  local seconds="${1:-30}"
  cmake --preset release >/dev/null
  cmake --build --preset release --target sl_assets -j "$jobs"
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$jobs"
  local work
  work="$(mktemp -d /tmp/sl-fuzz-XXXXXX)"
  local pids=() targets=(save_reader content_reader settings_reader input_script_reader)
  for t in "${targets[@]}"; do
    mkdir -p "$work/$t"
    # New finds go to the scratch corpus; the committed seeds are read only.
    build/fuzz/fuzz/fuzz_$t -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$work/$t-" \
      "$work/$t" "fuzz/corpus/$t" >"$work/$t.log" 2>&1 &
    pids+=($!)
  done
  local failed=0
  for i in "${!targets[@]}"; do
    local t="${targets[$i]}"
    if wait "${pids[$i]}"; then status="0 findings"; else status="FINDING (see below)"; failed=1; fi
    execs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$t.log")"
    echo "fuzz: $t: ${execs:-?} executions in ${seconds} s: $status"
    if [ "$status" != "0 findings" ]; then tail -n 60 "$work/$t.log"; ls "$work"/"$t"-* 2>/dev/null || true; fi
  done
  [ "$failed" -eq 0 ] && rm -rf "$work"
  return "$failed"
}

crash() {
  bash scripts/crash-during-save.sh "${SL_CRASH_RUNS:-50}"
}

case "$part" in
  monkey) monkey ;;
  fuzz) fuzz "${2:-30}" ;;
  crash) crash ;;
  all) monkey; fuzz 30; crash ;;
  *) echo "usage: $0 [monkey|fuzz [seconds]|crash|all]" >&2; exit 2 ;;
esac
