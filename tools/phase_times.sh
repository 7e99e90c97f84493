#!/usr/bin/env bash
# Where the last `tools/dev.sh test` spent its time, read from what it left in build/: the
# emulated machine's making (build/guest-image.log), the 32-bit tests' session with the run of
# each program in the machine (build/win32-tests/), and the host's tests (CTest's log of the
# session over build/). The whole command's own time is the one that `time` gives it.
set -euo pipefail

BUILD=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build

# A CTest session's log: the sum of its tests' times (its tests run one at a time) and its
# longest tests.
session_times() {
  local log=$1/Testing/Temporary/LastTest.log
  if [[ ! -f $log ]]; then
    echo "  no CTest log: $log"
    return
  fi
  local times
  times=$(awk '/ Test: / { name = $3 } /^Test time = / { printf "%6.0f s  %s\n", $4, name }' \
    "$log" | sort -rn)
  awk '{ total += $1 } END { printf "  %d tests, %.0f s in all; the longest:\n", NR, total }' \
    <<<"$times"
  head -n 5 <<<"$times" | sed 's/^/  /'
}

echo "The emulated machine's making ($BUILD/guest-image.log):"
if grep -q '^guest: .* took ' "$BUILD/guest-image.log" 2>/dev/null; then
  grep '^guest: .* took ' "$BUILD/guest-image.log" | sed 's/^guest: /  /'
else
  echo "  none: the machine was made already, or the log is missing"
fi

echo "The 32-bit tests' session ($BUILD/win32-tests):"
session_times "$BUILD/win32-tests"
echo "  in the machine ($BUILD/win32-tests/guest/job.log):"
grep -E '^(wine set-up|[^ ]+: status [0-9]+ after)' "$BUILD/win32-tests/guest/job.log" \
  2>/dev/null | sed 's/^/    /' || echo "    no job log"

echo "The host's tests ($BUILD):"
session_times "$BUILD"
