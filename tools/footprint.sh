#!/usr/bin/env bash
# Footprint of the program, measured under Wine against a minimal window program:
#   start-up until the window is visible (each run, to about a millisecond) and peak memory
#   (medians, as ratios),
#   against the floor program with the same controls, fonts and focus as well;
#   a generate on a large address against that floor, the first click after the paste apart
#   from the later ones; and the file size of both 32-bit programs against the 256 KiB target.
# Reports; asserts nothing. The report is also written to build/footprint.txt.
#
# Usage: tools/footprint.sh [--runs N] [--clicks N] [--address-kib N]
# Runs in the Chinese (code page 936) prefix that tools/wine-env.sh prepares for the tests, on
# $DISPLAY when it is usable and otherwise on a virtual display started for the run.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

measure_options=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs|--clicks|--address-kib)
      [ $# -ge 2 ] || { echo "footprint.sh: $1 needs a value" >&2; exit 2; }
      measure_options+=("$1" "$2")
      shift 2 ;;
    *) echo "usage: tools/footprint.sh [--runs N] [--clicks N] [--address-kib N]" >&2; exit 2 ;;
  esac
done

echo "Building the programs measured ..." >&2
mkdir -p build
quietly() {
  if ! "$@" > build/footprint-build.log 2>&1; then
    cat build/footprint-build.log >&2
    echo "footprint.sh: failed: $*" >&2
    exit 1
  fi
}
# Configure only a missing build folder: ninja re-runs CMake itself when a list file changed.
for preset in win64 win32; do
  [ -f "build/$preset/build.ninja" ] || quietly cmake --preset "$preset"
done
quietly cmake --build --preset win64 -j2 --target varnolt minimal_window controls_floor footprint_measure
quietly cmake --build --preset win32 -j2 --target varnolt minimal_window
rm -f build/footprint-build.log

# The build names its files in programs.txt, wherever it put them.
built_file() {
  path=$(sed -n "s/^$2=//p" "build/$1/bench/footprint/programs.txt")
  if [ -z "$path" ] || [ ! -f "$path" ]; then
    echo "footprint.sh: the $1 build has no $2" >&2
    exit 1
  fi
  printf '%s' "$path"
}
program64=$(built_file win64 program)
minimal64=$(built_file win64 minimal_window)
floor64=$(built_file win64 controls_floor)
measure64=$(built_file win64 footprint_measure)
program32=$(built_file win32 program)
minimal32=$(built_file win32 minimal_window)

# shellcheck source=tools/wine-env.sh
source "$root/tools/wine-env.sh"
trap varnolt_wine_stop EXIT
trap 'exit 130' INT TERM
varnolt_wine_setup "$root/build" || { echo "footprint.sh: Wine could not be prepared" >&2; exit 1; }

size_line() {
  bytes=$(stat -c %s "$2")
  awk -v name="$1" -v bytes="$bytes" 'BEGIN {
    kib = bytes / 1024
    printf "  %-16s %8d bytes = %7.1f KiB  (target <= 256 KiB: %s)\n", name, bytes, kib,
           kib <= 256 ? "within" : "OVER"
  }'
}

echo "Measuring under $("$VARNOLT_WINE" --version) on $DISPLAY, prefix $VARNOLT_PREFIX_CP936 ..." >&2
measured=build/footprint-measured.txt
# The measured programs as Windows paths, one a line, in the order of the options below.
mapfile -t windows < <(varnolt_windows_path cp936 "$program64" "$minimal64" "$floor64" \
  "$(dirname "$floor64")/generate_results.txt")
if ((${#windows[@]} != 4)); then
  echo "footprint.sh: winepath could not name the programs" >&2
  exit 1
fi
if ! varnolt_wine_run cp936 "$measure64" \
       --program "${windows[0]}" \
       --minimal "${windows[1]}" \
       --floor "${windows[2]}" \
       --results-file "${windows[3]}" \
       "${measure_options[@]}" > "$measured"; then
  tr -d '\r' < "$measured"
  echo "footprint.sh: the measurement failed" >&2
  exit 1
fi

report=build/footprint.txt
{
  echo "Footprint of varnolt, $(date -u '+%Y-%m-%d %H:%M UTC'), commit $(git rev-parse --short HEAD 2>/dev/null || echo unknown)"
  echo "measured under $("$VARNOLT_WINE" --version), $(nproc) cores, load average at the end $(cut -d' ' -f1 /proc/loadavg)"
  echo "program: $program64"
  echo "baseline: $minimal64"
  echo "floor: $floor64"
  echo
  tr -d '\r' < "$measured"
  echo
  echo "file size of the 32-bit programs"
  size_line "$(basename "$program32")" "$program32"
  size_line "$(basename "$minimal32")" "$minimal32"
} > "$report"
rm -f "$measured"
cat "$report"
