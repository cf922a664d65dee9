#!/usr/bin/env bash
# The cheap checks, run first in CI:
#   format  every tracked C++ file as the repository's .clang-format has it
#           (clang-format --dry-run --Werror; fix with clang-format -i FILE)
#   tidy    clang-tidy (.clang-tidy) clean on src/, over the release build's
#           compile_commands.json (configured here, nothing is built)
#   bash scripts/lint.sh             both
#   bash scripts/lint.sh format      one of them (or tidy)
# LINT_JOBS sets clang-tidy's parallel jobs (default: the core count).
set -euo pipefail
cd "$(dirname "$0")/.."
what="${1:-all}"
jobs="${LINT_JOBS:-$(nproc)}"

format_check() {
  local files=()
  mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
  echo "lint: clang-format on ${#files[@]} files"
  clang-format --dry-run --Werror "${files[@]}"
}

tidy_check() {
  cmake --preset release >/dev/null
  local db=build/release/compile_commands.json
  [ -f "$db" ] || { echo "lint: $db is missing (CMAKE_EXPORT_COMPILE_COMMANDS)" >&2; exit 2; }
  echo "lint: clang-tidy on src/ with $jobs jobs"
  local log status=0
  log="$(mktemp)"
  # The database is GCC's: clang does not know some of its warning flags.
  run-clang-tidy -quiet -p build/release -j "$jobs" -extra-arg=-Wno-unknown-warning-option \
    "^$PWD/src/.*\.cpp$" >"$log" 2>&1 || status=$?
  # The findings with their source lines; not the per-file command lines and counts.
  sed 's/\x1b\[[0-9;]*m//g' "$log" |
    grep -v -E '^(clang-tidy-[0-9]+ |[0-9]+ warnings? (and [0-9]+ errors? )?generated|Suppressed [0-9]+ warnings|Use -header-filter|Error while processing|[0-9]+ warnings? treated as errors)' || true
  rm -f "$log"
  if [ "$status" -ne 0 ]; then
    echo "lint: clang-tidy found problems in src/ (above)" >&2
    exit 1
  fi
  echo "lint: clang-tidy clean"
}

case "$what" in
  format) format_check ;;
  tidy) tidy_check ;;
  all) format_check; tidy_check ;;
  *) echo "usage: $0 [format|tidy]" >&2; exit 2 ;;
esac
