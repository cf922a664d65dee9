#!/usr/bin/env bash
# The reliability runs that CI makes after the two test suites: a short
# monkey soak under the sanitizers, the engine, data and services suites and
# a shorter soak under ThreadSanitizer, each fuzz target for a fixed time,
# kills during play and saves, and the shared cloud folder soak. Each part can
# run alone:
#   bash scripts/reliability.sh [monkey|tsan|fuzz|crash|cloud|all]
# Longer runs (docs/architecture.md, "Reliability"):
#   nice -n 19 build/asan/tools/monkey --events 1000000 --jobs 3 --require-all
#   bash scripts/reliability.sh fuzz 3600        (seconds per target)
#   nice -n 19 bash scripts/reliability.sh fuzz-runs 10000000 4
#                                                (executions per target, processes)
#   bash scripts/crash-during-save.sh 1000
#   bash scripts/reliability.sh cloud 2000      (rounds of the shared cloud folder soak)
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
  # The seed fixes the events, but pictures decode on worker threads, so on
  # another machine a stage may load a frame earlier or later and the run
  # differ: CI reports the places reached and does not fail on a miss (the
  # long runs take --require-all).
  build/asan/tools/monkey --seed "$seed" --events "$events" --jobs 4
}

tsan() {
  # Every report outside the SDL and system internals listed in .ci/tsan.supp
  # stops the run with a failure (halt_on_error), in the suites and the soak.
  cmake --preset release >/dev/null
  cmake --build --preset release --target sl_assets -j "$jobs"
  cmake --preset tsan >/dev/null
  cmake --build --preset tsan -j "$jobs"
  ctest --preset tsan -j "$jobs"
  local events="${SL_TSAN_EVENTS:-6000}" seed="${SL_MONKEY_SEED:-20261223}"
  TSAN_OPTIONS="suppressions=$PWD/.ci/tsan.supp:halt_on_error=1:abort_on_error=1:second_deadlock_stack=1" \
    build/tsan/tools/monkey --seed "$seed" --events "$events" --jobs 2
}

build_fuzz() {
  cmake --preset release >/dev/null
  cmake --build --preset release --target sl_assets -j "$jobs"
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$jobs"
}

fuzz() {
  local seconds="${1:-30}"
  build_fuzz
  local work
  work="$(mktemp -d /tmp/sl-fuzz-XXXXXX)"
  local pids=() targets=(save_reader content_reader settings_reader input_script_reader cloud_version_reader accounts_reader)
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

# Each target in turn to a fixed number of executions, shared by `procs`
# processes on one scratch corpus; prints the summed executions per target.
fuzz_runs() {
  local runs="$1" procs="${2:-4}"
  build_fuzz
  local work
  work="$(mktemp -d /tmp/sl-fuzz-XXXXXX)"
  local failed=0
  for t in save_reader content_reader settings_reader input_script_reader cloud_version_reader accounts_reader; do
    mkdir -p "$work/$t"
    local pids=() started=$SECONDS
    for p in $(seq 1 "$procs"); do
      build/fuzz/fuzz/fuzz_$t -runs=$(((runs + procs - 1) / procs)) -seed="$p" -print_final_stats=1 \
        -artifact_prefix="$work/$t-" "$work/$t" "fuzz/corpus/$t" >"$work/$t.$p.log" 2>&1 &
      pids+=($!)
    done
    local status="0 findings"
    for pid in "${pids[@]}"; do wait "$pid" || { status="FINDING (see $work)"; failed=1; }; done
    local execs
    execs="$(cat "$work/$t".*.log | awk "/^stat::number_of_executed_units:/ { n += \$2 } END { print n }")"
    echo "fuzz: $t: ${execs:-?} executions by $procs processes in $((SECONDS - started)) s, corpus $(ls "$work/$t" | wc -l) new: $status"
  done
  [ "$failed" -eq 0 ] && echo "fuzz: new inputs kept in $work (copy small ones worth keeping to fuzz/corpus)"
  return "$failed"
}

crash() {
  bash scripts/crash-during-save.sh "${SL_CRASH_RUNS:-50}"
}

# Two installs on one cloud folder with a third process killed while it
# commits: after every round a fresh install must read every committed clear.
# The test suite runs 6 rounds; CI runs 40 here, the long form more.
cloud() {
  local rounds="${1:-40}"
  cmake --preset release >/dev/null
  cmake --build --preset release --target test_services -j "$jobs"
  SL_CLOUD_SOAK_ROUNDS="$rounds" SL_CLOUD_SOAK_SEED="${SL_CLOUD_SOAK_SEED:-$((20270104 + rounds))}" \
    build/release/tests/test_services --gtest_filter='CloudSoak.*' --gtest_brief=1
}

case "$part" in
  monkey) monkey ;;
  tsan) tsan ;;
  fuzz) fuzz "${2:-30}" ;;
  fuzz-runs) fuzz_runs "${2:-10000000}" "${3:-4}" ;;
  crash) crash ;;
  cloud) cloud "${2:-40}" ;;
  all) monkey; tsan; fuzz 30; crash; cloud 40 ;;
  *) echo "usage: $0 [monkey|tsan|fuzz [seconds]|fuzz-runs [executions [processes]]|crash|cloud [rounds]|all]" >&2; exit 2 ;;
esac
