#!/usr/bin/env bash
# Varnolt's commands, each of which installs the Debian packages it is missing first (through
# sudo when not run as root; nothing else needs root):
#
#   tools/dev.sh run    builds the program and runs it under Wine; without a display, it runs
#                       it on a virtual one, saves a screenshot, closes it and says where it is
#   tools/dev.sh test   builds every configuration and runs every test, ending with CTest's summary
#                       (its work after the package installs runs as `tools/dev.sh test-session`,
#                       in a session of its own: see in_session)
#   tools/dev.sh quick  for the work between two whole runs: builds the native and 64-bit
#                       configurations and runs their tests here (the unit tests, the benchmark,
#                       the end-to-end tests under Wine in both code pages), without the fuzzing,
#                       the release files' checks and the emulated machine
#   tools/dev.sh coverage  builds the 64-bit program and its tests with gcov's counters, runs them
#                       under Wine and writes the line and branch coverage to build/coverage-win64/
#   tools/dev.sh slips [N...]  plants each slip of docs/coverage.md's table alone (or rows N...)
#                       and shows that its test catches it (tools/plant_slips.py)
#   tools/dev.sh screenshots  the README's pictures of the main and help windows, taken as run
#                       takes its own: docs/main-window.png and docs/help-window.png
#   tools/dev.sh format formats every C++ file in place as .clang-format says, with clang-format 16
#                       (tools/format.py); the test format.EveryCppFileIsFormatted checks it
#   tools/dev.sh tidy   clang-tidy 16 over every file of the native, 64-bit and 32-bit
#                       configurations alone, the tests and benchmarks too (tools/tidy.py); the
#                       test command reads the files of each program together, the tests'
#                       without the path-sensitive checks
set -euo pipefail

REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="$REPO/build"
cd "$REPO"

# What each command needs; each list adds to the one before.
# run: the two programs (the 64-bit one with its test driver, which takes the screenshot) and Wine.
RUN_PACKAGES=(
  cmake ninja-build python3 googletest
  g++-mingw-w64-i686-win32 g++-mingw-w64-x86-64-posix binutils-mingw-w64-i686 binutils-mingw-w64-x86-64
  wine wine64 xvfb xauth x11-utils locales fonts-wine fonts-wqy-microhei
)
# format: the formatter of .clang-format.
FORMAT_PACKAGES=(python3 clang-format-16)
# quick: the native tests (the format check among them), the core's coverage check and the
# benchmark; coverage needs no more.
QUICK_PACKAGES=(
  "${RUN_PACKAGES[@]}" "${FORMAT_PACKAGES[@]}" g++ libgtest-dev libbenchmark-dev gcovr
)
# test: the fuzzing, the release files' checks, the 32-bit tests and the emulated machine that
# runs them (made without root: uidmap for mmdebstrap's user namespace, fakeroot for the disk).
# The emulated machine's making needs only its own few, installed first: on a fresh machine the
# rest take a minute or more to install, while the making fetches and unpacks its own packages.
IMAGE_PACKAGES=(qemu-system-x86 mmdebstrap uidmap fakeroot)
TEST_PACKAGES=(
  "${QUICK_PACKAGES[@]}" python3-pefile clang-tidy-16
  clang-14 libfuzzer-14-dev libclang-rt-14-dev
  g++-mingw-w64-i686-posix
  "${IMAGE_PACKAGES[@]}"
)

as_root() {
  if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi
}

apt_updated=
install_missing_packages() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  ((${#missing[@]} == 0)) && return 0
  echo "Installing: ${missing[*]}"
  # Others may be running apt on the same machine: wait for their lock rather than fail.
  if [[ -z $apt_updated ]]; then
    as_root apt-get -o DPkg::Lock::Timeout=600 update
    apt_updated=1
  fi
  as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y \
    --no-install-recommends "${missing[@]}"
}

# The test command's parts run in sessions of their own, each at its share of the processors:
# the kernel shares them between sessions first (autogroups), by each session's niceness, and
# only then between a session's processes. The emulated machine's run keeps niceness 0, and the
# host's work yields to it: at HOST_NICENESS it gets about two shares to the host's one. Its two
# processors wait for each other whenever the host delays one, so they are worth more there; at
# nine to one the run ended sooner but the host's tests minutes later. An ordinary user may raise
# a session's niceness but never lower it, so the run is put ahead this way for any user. The
# machine's making shares equally with the host's builds beside it (with a larger share it ended
# sooner, but its run then met more of the host's work and the command took longer), and the
# analysis takes the little that the host's tests leave idle while they wait.
HOST_NICENESS=3
TIDY_NICENESS=13

# Runs a command in a new session whose niceness is the first argument; run in the background,
# the session's id is $! (a background child of this shell leads no process group, so setsid
# makes its session in place), and `kill -- -$!` ends the session's processes.
in_session() {
  local niceness=$1
  shift
  exec setsid bash -c '
    # An ordinary user is refused a second change within 0.1 s of another anywhere (EAGAIN);
    # a kernel without autogroups has no such file, and the command runs at the common share.
    for _ in 1 2 3 4 5 6 7 8 9 10; do
      [[ -e /proc/self/autogroup ]] || break
      echo "$0" 2>/dev/null >/proc/self/autogroup && break
      sleep 0.1
    done
    exec "$@"' "$niceness" "$@"
}

build() {
  local preset
  for preset in "$@"; do
    cmake --preset "$preset" >/dev/null
    build_configured "$preset"
  done
}

build_configured() {
  local preset
  for preset in "$@"; do
    echo "== build $preset"
    cmake --build --preset "$preset" -j"$(nproc)"
  done
}

# Configures the presets side by side. CMake's run for one is a single process, and one after
# another the six took 37 s of each whole run, with a processor idle.
configure() {
  local preset pids=() status=0 i=0
  mkdir -p "$BUILD"
  for preset in "$@"; do
    cmake --preset "$preset" >"$BUILD/configure-$preset.log" 2>&1 &
    pids+=("$!")
  done
  for preset in "$@"; do
    if ! wait "${pids[i]}"; then
      cat "$BUILD/configure-$preset.log" >&2
      echo "configuring $preset failed" >&2
      status=1
    fi
    i=$((i + 1))
  done
  return "$status"
}

run_program() {
  install_missing_packages "${RUN_PACKAGES[@]}"
  build win32 win64
  # shellcheck source=tools/wine-env.sh
  source "$REPO/tools/wine-env.sh"
  local had_display=${DISPLAY:-}
  varnolt_wine_setup "$BUILD"
  local program="$BUILD/win64/varnolt.exe"
  if [[ -n $had_display && $DISPLAY == "$had_display" ]]; then
    echo "Running $program (the release program is $BUILD/win32/varnolt.exe)"
    local status=0
    varnolt_wine_run cp936 "$program" || status=$?
    varnolt_wine_stop
    return "$status"
  fi
  local picture="$BUILD/varnolt.png" status=0
  snap_program "$picture" || status=$?
  varnolt_wine_stop
  if ((status != 0)); then
    echo "The window did not appear." >&2
    return "$status"
  fi
  echo "No display: the program ran on a virtual one. Its window: $picture"
}

# Runs the 64-bit program in code page 936's prefix while varnolt_snap saves a picture of its
# main window to PICTURE (and more, as the options given ask) and then closes it; the status is
# varnolt_snap's.
snap_program() {
  local picture=$1
  shift
  varnolt_wine_run cp936 "$BUILD/win64/varnolt.exe" &
  local program_pid=$! status=0
  varnolt_wine_run cp936 "$BUILD/win64/tests/e2e/varnolt_snap.exe" --close "$@" \
    "$(varnolt_windows_path cp936 "$picture")" || status=$?
  # A program left with a window open after a failure goes with its prefix's server.
  ((status == 0)) || varnolt_wine_stop
  wait "$program_pid" || true
  return "$status"
}

# The README's pictures: the 64-bit program in code page 936's prefix at 96 DPI, on a virtual
# display of its own whatever display this shell has, so that no other window covers them.
take_screenshots() {
  install_missing_packages "${RUN_PACKAGES[@]}"
  cmake --preset win64 >/dev/null
  echo "== build the 64-bit program and the screenshot program"
  cmake --build --preset win64 -j"$(nproc)" --target varnolt varnolt_snap
  unset DISPLAY
  # shellcheck source=tools/wine-env.sh
  source "$REPO/tools/wine-env.sh"
  varnolt_wine_setup "$BUILD"
  trap varnolt_wine_stop EXIT
  varnolt_wine_run cp936 reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
    /d 96 /f >/dev/null
  local main="$REPO/docs/main-window.png" help="$REPO/docs/help-window.png"
  snap_program "$main" --help-window "$(varnolt_windows_path cp936 "$help")"
  echo "Saved $main and $help"
}

# Makes the emulated machine in the background while the host builds and tests, its output in
# build/guest-image.log. win32.guest.image, the CTest test that needs it, waits for it to end
# (tools/guest.sh lets one maker at a time), so it is the same test with or without this head start.
image_pid=
start_image() {
  mkdir -p "$BUILD"
  echo "== making the emulated machine in the background (log: build/guest-image.log)"
  in_session "$HOST_NICENESS" bash "$REPO/tools/guest.sh" image >"$BUILD/guest-image.log" 2>&1 &
  image_pid=$!
}

# Ends the head start when the command stops before CTest has waited for it (a build failed).
# Under set -e a failing last command of an && list would end the shell, so a maker that has
# ended already must not fail here.
stop_image() {
  if [[ -n $image_pid ]]; then kill -- -"$image_pid" 2>/dev/null || true; fi
}

# The 32-bit tests, the longest, in a CTest session of their own in the background, as soon as
# their programs are built: their emulated machine runs while the host builds and tests the rest.
# Their output goes to build/guest-tests.log and is shown when they end.
guest_tests_pid=
start_guest_tests() {
  echo "== the 32-bit tests in the background (log: build/guest-tests.log)"
  in_session 0 ctest --test-dir "$BUILD/win32-tests" --output-on-failure --timeout 300 \
    >"$BUILD/guest-tests.log" 2>&1 &
  guest_tests_pid=$!
}

# Shows the 32-bit tests' output once they end; their status.
finish_guest_tests() {
  local status=0
  wait "$guest_tests_pid" || status=$?
  guest_tests_pid=
  echo "== the 32-bit tests (build/guest-tests.log)"
  cat "$BUILD/guest-tests.log"
  return "$status"
}

stop_guest_tests() {
  if [[ -n $guest_tests_pid ]]; then kill -- -"$guest_tests_pid" 2>/dev/null || true; fi
}

# Makes the Wine prefixes here in the background, with their output in build/wine-prepare.log:
# that takes about 25 s, mostly waiting for Wine's programs, so the builds run beside it.
wine_prepare_pid=
start_wine_prepare() {
  varnolt_display_start
  (varnolt_wine_prepare "$BUILD" none) >"$BUILD/wine-prepare.log" 2>&1 &
  wine_prepare_pid=$!
}

# Waits for the prefixes, then starts their servers (on prefixes made already, about 2 s).
finish_wine_prepare() {
  local status=0
  wait "$wine_prepare_pid" || status=$?
  wine_prepare_pid=
  if ((status != 0)); then
    cat "$BUILD/wine-prepare.log" >&2
    return "$status"
  fi
  varnolt_wine_prepare "$BUILD"
}

stop_wine_prepare() {
  if [[ -n $wine_prepare_pid ]]; then kill "$wine_prepare_pid" 2>/dev/null || true; fi
}

# The static analysis, in the background from the end of the configuring, its output in
# build/tidy.log: the files of each program together, the program's in each of the three
# configurations, each test's once (tools/tidy.py --together). It needs only the configured
# build folders (their generated headers come from the configuring). In a session of its own at a
# small share (TIDY_NICENESS), it takes the time that the builds and tests leave idle while they
# wait (for a download, a link, an event), rather than from the emulated machine's run; the
# analysis ended last of all when it started after the builds. `tools/dev.sh tidy` analyses every
# file alone, the tests' and benchmarks' with the path-sensitive checks too, which take most of
# its time.
tidy_pid=
start_tidy() {
  echo "== clang-tidy in the background (log: build/tidy.log)"
  in_session "$TIDY_NICENESS" bash -c '
    TIMEFORMAT="clang-tidy: %R s, of the processors %U s user and %S s system"
    time python3 tools/tidy.py --together native,win64,win32' >"$BUILD/tidy.log" 2>&1 &
  tidy_pid=$!
}

# Every file of the three configurations alone, the tests and benchmarks too: configures them,
# builds nothing.
run_tidy() {
  install_missing_packages "${TEST_PACKAGES[@]}"
  configure win32 win32-tests win64 native
  python3 "$REPO/tools/tidy.py" native,win64,win32
}

# Shows the analysis's findings and times once it ends; its status.
finish_tidy() {
  local status=0
  wait "$tidy_pid" || status=$?
  tidy_pid=
  echo "== clang-tidy (build/tidy.log)"
  grep -v -e ' warnings generated\.$' -e '^Suppressed [0-9]* warnings' -e '^Use -header-filter' \
    -e '^clang-tidy-16 ' "$BUILD/tidy.log" || true
  if ((status != 0)); then
    echo "clang-tidy found the above; one file alone: python3 tools/tidy.py <configuration> <file>" >&2
  fi
  return "$status"
}

stop_tidy() {
  if [[ -n $tidy_pid ]]; then kill -- -"$tidy_pid" 2>/dev/null || true; fi
}

# The packages, the machine's making started as soon as its own are in, then the rest in a
# session of the host's share, which it waits for (a stop here ends that session).
run_tests() {
  install_missing_packages "${IMAGE_PACKAGES[@]}"
  start_image
  trap stop_image EXIT
  install_missing_packages "${TEST_PACKAGES[@]}"
  in_session "$HOST_NICENESS" bash "$REPO/tools/dev.sh" test-session &
  session_pid=$!
  trap stop_session EXIT
  local status=0
  wait "$session_pid" || status=$?
  session_pid=
  stop_image
  return "$status"
}

session_pid=
stop_session() {
  if [[ -n $session_pid ]]; then kill -- -"$session_pid" 2>/dev/null || true; fi
  stop_image
}

# The test command's work once the packages are in and the machine's making has started.
run_test_session() {
  configure win32 win32-tests win64 native native-sanitize fuzz
  start_tidy
  trap stop_tidy EXIT
  # shellcheck source=tools/wine-env.sh
  source "$REPO/tools/wine-env.sh"
  start_wine_prepare
  trap 'stop_tidy; stop_wine_prepare; varnolt_wine_stop' EXIT
  # First what the 32-bit tests need: their programs, and the 64-bit twins that list their tests
  # under Wine here.
  build_configured win32 win32-tests win64
  finish_wine_prepare
  trap 'stop_tidy; stop_guest_tests; varnolt_wine_stop' EXIT
  start_guest_tests
  build_configured native native-sanitize fuzz
  # One CTest session over every other configuration, so one summary closes the host's tests,
  # and the 32-bit tests' summary closes the run.
  printf 'subdirs("native" "native-sanitize" "fuzz" "win32" "win64")\n' \
    >"$BUILD/CTestTestfile.cmake"
  local status=0
  ctest --test-dir "$BUILD" --output-on-failure --timeout 300 || status=$?
  finish_tidy || status=$?
  finish_guest_tests || status=$?
  return "$status"
}

run_quick() {
  install_missing_packages "${QUICK_PACKAGES[@]}"
  build native win64
  # shellcheck source=tools/wine-env.sh
  source "$REPO/tools/wine-env.sh"
  varnolt_wine_setup "$BUILD"
  trap varnolt_wine_stop EXIT
  local status=0
  ctest --test-dir "$BUILD/native" --output-on-failure --timeout 300 || status=$?
  ctest --test-dir "$BUILD/win64" --output-on-failure --timeout 300 -E '^win64\.release_' ||
    status=$?
  return "$status"
}

# Not part of the test command: it runs the end-to-end tests a second time. The core's own
# coverage is checked there, in the native configuration.
run_coverage() {
  install_missing_packages "${QUICK_PACKAGES[@]}"
  build win64-coverage
  # shellcheck source=tools/wine-env.sh
  source "$REPO/tools/wine-env.sh"
  varnolt_wine_setup "$BUILD"
  trap varnolt_wine_stop EXIT
  local tree="$BUILD/win64-coverage" report="$BUILD/coverage-win64" status=0
  find "$tree" -name '*.gcda' -delete
  # The counters' files are named by the build folder's Unix path; under Wine a path without a
  # drive would land on the current one, so the programs are told the drive that shows the root.
  GCOV_PREFIX=Z: ctest --test-dir "$tree" --output-on-failure --timeout 300 \
    -R '^(win64|e2e)[.]' -E 'release' || status=$?
  mkdir -p "$report"
  # Only this configuration's counters: the other build folders hold the core's native ones.
  local gcovr=(gcovr "$tree" --root "$REPO" --object-directory "$tree"
    --gcov-executable x86_64-w64-mingw32-gcov --exclude-throw-branches --exclude-unreachable-branches
    --filter "$REPO/app/" --filter "$REPO/actions/" --filter "$REPO/toolkit/" --filter "$REPO/links/")
  # Per file, the lines and the branches that no test ran, by line number; the summary last.
  "${gcovr[@]}" --branches --txt "$report/branches.txt"
  "${gcovr[@]}" --txt "$report/lines.txt" --html-details "$report/index.html" --print-summary \
    >"$report/summary.txt"
  cat "$report/lines.txt" "$report/branches.txt" "$report/summary.txt"
  echo "Coverage report: $report/index.html"
  return "$status"
}

# Each slip builds its configuration and runs one test program under Wine here.
run_slips() {
  install_missing_packages "${QUICK_PACKAGES[@]}"
  build native win64
  # shellcheck source=tools/wine-env.sh
  source "$REPO/tools/wine-env.sh"
  varnolt_wine_setup "$BUILD"
  trap varnolt_wine_stop EXIT
  python3 "$REPO/tools/plant_slips.py" "$@"
}

run_format() {
  install_missing_packages "${FORMAT_PACKAGES[@]}"
  python3 "$REPO/tools/format.py"
}

case ${1:-} in
  run) run_program ;;
  test) run_tests ;;
  test-session) run_test_session ;;
  quick) run_quick ;;
  coverage) run_coverage ;;
  slips) shift; run_slips "$@" ;;
  screenshots) take_screenshots ;;
  format) run_format ;;
  tidy) run_tidy ;;
  *)
    echo "usage: tools/dev.sh run|test|quick|coverage|slips|screenshots|format|tidy" >&2
    exit 2
    ;;
esac
