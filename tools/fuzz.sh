#!/usr/bin/env bash
# Runs the text core's fuzz targets for longer than the test does, one after the other on one
# core, and merges what each run found into a working corpus that the next run starts from:
#
#   tools/fuzz.sh [SECONDS]    each target for SECONDS (default 600)
#
# The working corpus is build/fuzz-corpus/<target>/; an input that crashes or mismatches is
# saved as build/fuzz-corpus/crash-<hash>, and each run's log as <target>.log there. Committed
# seeds stay as they are: copy an entry from the working corpus to tests/fuzz/corpus/ by hand
# when it is worth keeping. It needs the packages that tools/dev.sh installs (clang-14,
# libfuzzer-14-dev).
set -euo pipefail

REPO=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
SECONDS_PER_TARGET=${1:-600}
WORK="$REPO/build/fuzz-corpus"
cd "$REPO"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

mkdir -p "$WORK"
status=0
for target in compute_links_fuzz text_operations_fuzz derived_text_fuzz; do
  fuzzer="$REPO/build/fuzz/tests/fuzz/$target"
  found="$WORK/$target.new"
  rm -rf "$found"
  mkdir -p "$found" "$WORK/$target"
  echo "== $target for $SECONDS_PER_TARGET s"
  # New inputs go to the first folder; the working corpus and the seeds are read only.
  "$fuzzer" -max_total_time="$SECONDS_PER_TARGET" -max_len=512 -print_final_stats=1 \
    -dict=tests/fuzz/links.dict -artifact_prefix="$WORK/" \
    "$found" "$WORK/$target" tests/fuzz/corpus/$target >"$WORK/$target.log" 2>&1 || status=1
  grep -E '^#[0-9]+[[:space:]]+DONE|^stat::|Mismatch|ERROR' "$WORK/$target.log" || true
  # Keep only the new inputs that reach coverage the working corpus does not have.
  "$fuzzer" -merge=1 "$WORK/$target" "$found" >"$WORK/$target.merge.log" 2>&1 || status=1
  grep -E 'MERGE-OUTER: [0-9]+ new files' "$WORK/$target.merge.log" || true
  rm -rf "$found"
done
exit "$status"
