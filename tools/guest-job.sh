#!/usr/bin/env bash
# Runs inside the emulated machine (tools/guest.sh), as its first program's job:
#
#   guest-job.sh prepare RESULTS_DIR
#       Makes the two Wine prefixes under /var/lib/varnolt/wine (kept in the machine's disk).
#   guest-job.sh test RESULTS_DIR
#       Runs every Windows test program that RESULTS_DIR/drivers.txt lists, one a line:
#         NAME CODE_PAGE LANE LIMIT_SECONDS PROGRAM
#       each under Wine in that code page's prefix, writing RESULTS_DIR/NAME.xml (the test
#       results), NAME.log (its output) and NAME.status (its exit status; 124 when it ran out
#       of time and was stopped). The programs of the two code pages run side by side, each
#       code page on its own virtual display (the machine has two processors): those of lane
#       desktop one after the other, those of lane beside (they open no window) at the same
#       time as those, one after the other too.
set -euo pipefail

REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
WINE_BUILD_ROOT=/var/lib/varnolt
# Everything runs 10 to 15 times slower here than on the build machine.
export VARNOLT_E2E_WAIT_SCALE=12
# Only 32-bit programs run here, in 32-bit prefixes, as on 32-bit Windows: they are made in half
# the time of WoW64 ones. (The 64-bit programs run on the build machine, in WoW64 prefixes.)
export VARNOLT_WINE_ARCH=win32

job=$1 results=$2
# shellcheck source=tools/wine-env.sh
source "$REPO/tools/wine-env.sh"
trap varnolt_wine_stop EXIT

# Wine reads a program's sections with single large reads, which the 9p share cuts short (the
# kernel caps a request below 512 KiB): the end of a large program's code would read as zeros.
# So each 32-bit program is read from a copy on this machine, mounted over its place in the share:
# the test programs with the DLLs they place, and the release program, and nothing else of
# build/win32, where the host's release checks may meanwhile be making and removing files.
read_programs_locally() {
  local program copy
  while IFS= read -r -d '' program; do
    copy=/tmp/programs$program
    mkdir -p "$(dirname "$copy")"
    cp "$program" "$copy"
    mount --bind "$copy" "$program"
  done < <(
    find "$REPO/build/win32-tests" -name CMakeFiles -prune -o \( -name '*.exe' -o -name '*.dll' \) -print0
    find "$REPO/build/win32" -maxdepth 1 -name '*.exe' -print0
  )
}

# A path here as this machine's Wine names it: its drive Z: is the root.
windows_path() {
  local path=${1//\//\\}
  printf 'Z:%s' "$path"
}

# The programs of one code page and lane on the current display, the longest first (by their
# limits): a program that opened windows ends only once every windowless program of its prefix
# has ended (seen with this Wine), so the end-to-end driver runs first, while the core's tests
# run beside it, and the short programs after it. Those beside run at the lowest priority: the
# end-to-end tests leave the processors idle while they wait for their events, and the core's
# tests take that time rather than slow the end-to-end tests' work.
#
# Wine's server kills a process whose last thread has gone but which has not ended half a
# second later (SIGKILL: status 137), and a program at the lowest priority beside busy ones can
# take that long over the last of its exit: it passed every test and ended so. So a program
# beside runs from a batch file, and its status is the exit code that Windows gives its parent
# (cmd), written to a file before cmd itself ends; only when there is none (it was stopped, or
# Wine never started it) is it the status of the Wine process.
run_programs() {
  local wanted=$1 wanted_lane=$2 name code_page lane limit program started status niceness=0
  local command code
  if [[ $wanted_lane == beside ]]; then niceness=19; fi
  while read -r name code_page lane limit program; do
    [[ $code_page == "$wanted" && $lane == "$wanted_lane" ]] || continue
    started=$SECONDS
    status=0
    command=("$program" --gtest_output="xml:$results/$name.xml")
    code=$results/$name.code
    rm -f "$code"
    if [[ $lane == beside ]]; then
      # (The space before > keeps cmd from reading a code's last digit as a handle to redirect.)
      printf '@"%s" --gtest_output="xml:%s"\r\n@echo %%ERRORLEVEL%% >"%s"\r\n' \
        "$(windows_path "$program")" "$(windows_path "$results/$name.xml")" \
        "$(windows_path "$code")" >"$results/$name.bat"
      command=(cmd /c "$(windows_path "$results/$name.bat")")
    fi
    nice -n "$niceness" timeout --kill-after=20 "$limit" "$REPO/tests/e2e/wine-run.sh" \
      "$VARNOLT_WINE_ROOT" "$code_page" "${command[@]}" >"$results/$name.log" 2>&1 || status=$?
    if [[ -s $code ]]; then
      status=$(tr -d '\r\n ' <"$code")
    fi
    echo "$status" >"$results/$name.status"
    echo "$name: status $status after $((SECONDS - started)) s"
  done < <(sort --stable --key=4,4nr "$results/drivers.txt")
}

started=$SECONDS
# For the tests, code page 936's prefix starts on a display of its own (below), not here; the
# machine's making keeps only the prefixes, so it starts neither.
if [[ $job == test ]]; then
  varnolt_wine_setup "$WINE_BUILD_ROOT" cp1252
else
  varnolt_wine_setup "$WINE_BUILD_ROOT" none
fi
echo "wine set-up: $((SECONDS - started)) s"

case $job in
  prepare) ;;
  test)
    read_programs_locally
    # The end-to-end tests drive windows, the mouse, the keyboard and the clipboard, which a
    # display has one of: code page 936 gets a display of its own, where its prefix starts.
    first_xvfb=${VARNOLT_XVFB_PID:-}
    # The traps run under set -e: a server or display that has already gone must not fail the job.
    trap 'if [[ -n $first_xvfb ]]; then kill "$first_xvfb" 2>/dev/null || true; fi
          varnolt_wine_stop' EXIT
    (
      unset DISPLAY VARNOLT_XVFB_PID
      varnolt_display_start || exit 1
      # Only this side's server and display: the other side may still be running.
      trap 'WINEPREFIX=$VARNOLT_PREFIX_CP936 "$VARNOLT_WINESERVER" -k >/dev/null 2>&1 || true
            kill "$VARNOLT_XVFB_PID" 2>/dev/null || true' EXIT
      varnolt_wine_start cp936 || exit 1
      # By its number: a bare wait would wait for this side's display too.
      run_programs cp936 beside &
      beside=$!
      run_programs cp936 desktop
      wait "$beside"
    ) &
    second=$!
    run_programs cp1252 beside &
    beside=$!
    run_programs cp1252 desktop
    status=0
    wait "$beside" || status=$?
    wait "$second" || status=$?
    ((status == 0)) || echo "a side ended with status $status"
    ;;
  *)
    echo "guest-job.sh: unknown job '$job'" >&2
    exit 2
    ;;
esac
