#!/usr/bin/env bash
# Checks the C and C++ sources against .clang-format (every file under src/,
# tests/, bench/ and fuzz/) and .clang-tidy (src/*.cpp). Prints every finding
# and exits non-zero if there is any.
#
# Formats one file in place: clang-format -i FILE
# LINT_JOBS sets how many clang-tidy runs go side by side (one per core by
# default).
set -uo pipefail
cd "$(dirname "$0")/.."
jobs="${LINT_JOBS:-$(nproc)}"

if ! command -v clang-format >/dev/null 2>&1 || ! command -v clang-tidy >/dev/null 2>&1; then
  bash scripts/install-deps.sh || exit 1
fi

status=0

# Formatting. The options in .clang-format are those clang-format 14 knows;
# other versions lay some lines out differently.
echo "lint: $(clang-format --version)"
mapfile -d '' sources < <(git ls-files -z -- 'src/*.c' 'src/*.cpp' 'src/*.h' 'tests/*.c' 'tests/*.cpp' 'tests/*.h' \
  'bench/*.c' 'bench/*.cpp' 'bench/*.h' 'fuzz/*.c' 'fuzz/*.cpp' 'fuzz/*.h')
if [ "${#sources[@]}" -eq 0 ]; then
  echo "lint: no sources found (is this a git checkout?)" >&2
  exit 1
fi
unformatted=()
for file in "${sources[@]}"; do
  if ! clang-format --dry-run --Werror "$file"; then
    unformatted+=("$file")
  fi
done
if [ "${#unformatted[@]}" -gt 0 ]; then
  echo "lint: ${#unformatted[@]} file(s) differ from .clang-format; clang-format -i FILE formats one:" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  status=1
else
  echo "lint: clang-format: ${#sources[@]} files formatted as .clang-format says"
fi

# Static analysis needs the compile commands, which configuring writes; no
# build is needed, as no source includes a generated header.
build=build/debug
if [ ! -f "$build/compile_commands.json" ]; then
  cmake --preset debug >/dev/null || exit 1
fi
echo "lint: $(clang-tidy --version | grep -i 'version')"
mapfile -d '' units < <(git ls-files -z -- 'src/*.cpp')
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
# Each file's findings go to a log of their own, so parallel runs do not mix
# their lines; xargs fails when any run does.
printf '%s\0' "${units[@]}" | xargs -0 -n1 -P"$jobs" sh -c \
  'clang-tidy --quiet -p "$1" "$3" >"$2/$(printf %s "$3" | tr / _).log" 2>&1' lint-tidy "$build" "$logs"
tidy_status=$?
# The logs, without the counts of warnings found (and hidden) in libraries.
cat "$logs"/*.log | grep -v -E '^[0-9]+ warnings? generated\.$'
if [ "$tidy_status" -ne 0 ]; then
  echo "lint: clang-tidy found faults (above)" >&2
  status=1
else
  echo "lint: clang-tidy: ${#units[@]} files, no findings"
fi

exit "$status"
