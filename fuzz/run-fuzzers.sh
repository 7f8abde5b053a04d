#!/usr/bin/env bash
# Runs every fuzz target for a bounded time, two at a time, each from its
# committed seeds plus a scratch corpus; fails when any target finds a crash,
# a leak or undefined behaviour.
set -euo pipefail
build="$1"
seconds="$2"
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$build/findings" "$build/corpus"

run() {
  local target="$1"
  mkdir -p "$build/corpus/$target"
  if "$build/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
       -artifact_prefix="$build/findings/$target-" \
       "$build/corpus/$target" "$here/corpus/$target" >"$build/$target.log" 2>&1; then
    echo "fuzz: $target passed: $(grep -o 'number_of_executed_units: [0-9]*' "$build/$target.log")"
  else
    echo "fuzz: $target FAILED"; tail -40 "$build/$target.log"; return 1
  fi
}

targets=(fuzz_request fuzz_selection fuzz_url fuzz_book_files fuzz_registry fuzz_popup fuzz_movie fuzz_movie_scripting fuzz_print_job_movie)
status=0
for ((i = 0; i < ${#targets[@]}; i += 2)); do
  pids=()
  for target in "${targets[@]:i:2}"; do run "$target" & pids+=($!); done
  for pid in "${pids[@]}"; do wait "$pid" || status=1; done
done
exit $status
