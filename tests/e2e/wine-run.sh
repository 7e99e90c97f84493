#!/bin/bash
# The test command of the end-to-end driver: runs a Windows program under Wine in one of the
# prefixes that tools/wine-env.sh prepares, and tells the driver which one it is in.
# Usage: wine-run.sh WINE_ROOT cp1252|cp936 PROGRAM [ARGUMENTS...]
source "$(dirname "$0")/../../tools/wine-env.sh" || exit 2
root=$1 code_page=$2
shift 2
case $code_page in
  cp1252) acp=1252 ;;
  cp936) acp=936 ;;
  *) echo "wine-run.sh: unknown code page $code_page" >&2; exit 2 ;;
esac
if [[ -z ${DISPLAY:-} ]]; then
  echo "wine-run.sh: no DISPLAY; the program's windows need one: source tools/wine-env.sh &&" \
    "varnolt_wine_setup" >&2
  exit 2
fi
# The driver finds the browser log relative to its own folder (besideThisProgram), so that Wine,
# which reaches both through one drive, does the mapping to a Windows path.
browser_log=$(realpath --relative-to="$(dirname "$1")" "$root/browser-$code_page.log") || exit 2
VARNOLT_WINE_ROOT=$root VARNOLT_E2E_ACP=$acp VARNOLT_E2E_BROWSER_LOG=$browser_log \
  varnolt_wine_run "$code_page" "$@"
