# Wine for running and testing the win64 build: a display, two prefixes, their servers.
# Source this file from bash; it defines functions and changes nothing until one is called.
#
#   varnolt_display_start
#       Keeps a usable $DISPLAY; otherwise starts Xvfb (1024x768x24, first free display number)
#       in the background and exports DISPLAY. Needs Xvfb and xdpyinfo (xvfb, x11-utils).
#   varnolt_wine_prepare [BUILD_ROOT [CODE_PAGE...]]
#       BUILD_ROOT defaults to <repo>/build. Makes, or checks and reuses, BUILD_ROOT/wine/:
#         locale/        zh_CN.UTF-8 compiled with localedef (for LOCPATH)
#         cp1252/        prefix run with LANG=C.UTF-8      -> ANSI code page 1252 (English Windows)
#         cp936/         prefix run with LANG=zh_CN.UTF-8  -> ANSI code page 936 (Chinese Windows)
#         browser-cp1252.log, browser-cp936.log   one line per address the prefix's shell opened
#       Each prefix gets a 800x600 virtual desktop, unmanaged windows, Wine's own fonts (Marlett
#       draws the caption buttons), the 宋体/SimSun font replaced by WenQuanYi Micro Hei,
#       tools/record-browser.sh as its browser and no crash dialog. The first call takes about
#       25 s (a prefix, its copy for the other code page, and the locale), later calls about 2 s.
#       Then a persistent wineserver runs per prefix (restarted, so it uses this DISPLAY), or
#       only for the CODE_PAGEs given: the others start with their first program, or with
#       varnolt_wine_start on another display. With the one word none, no server is left
#       running: for making the prefixes and nothing else.
#       Exports: WINEPREFIX (the cp1252 prefix), WINEDEBUG (Wine's errors only),
#       WINEDLLOVERRIDES (no menu entries, no Mono/Gecko prompts),
#       VARNOLT_WINE (the loader: /usr/lib/wine/wine64, or /usr/lib/wine/wine for win32),
#       VARNOLT_WINE_ROOT,
#       VARNOLT_PREFIX_CP1252, VARNOLT_PREFIX_CP936, VARNOLT_LANG_CP1252, VARNOLT_LANG_CP936,
#       VARNOLT_BROWSER_LOG_CP1252, VARNOLT_BROWSER_LOG_CP936, VARNOLT_LOCPATH.
#       LOCPATH itself is not exported (it would hide the system's locales from every other
#       program of the shell): run a cp936 Wine process with
#         WINEPREFIX=$VARNOLT_PREFIX_CP936 LANG=$VARNOLT_LANG_CP936 LC_ALL=$VARNOLT_LANG_CP936 \
#         LOCPATH=$VARNOLT_LOCPATH $VARNOLT_WINE program.exe
#       Needs wine, wine64, locales, fonts-wine, fonts-wqy-microhei.
#   varnolt_wine_start cp1252|cp936
#       Starts that prepared prefix's persistent wineserver, and its desktop on this DISPLAY.
#   varnolt_wine_run cp1252|cp936 PROGRAM [ARGUMENTS...]
#       Runs a Windows program (a Windows or Unix path) with $VARNOLT_WINE in that prefix and its
#       locale, in the foreground, and returns its exit status; a start that Wine itself fails
#       (see there) is tried once more. Uses $VARNOLT_WINE_ROOT (default <repo>/build/wine); the
#       prefix must have been prepared. Needs no other variable.
#   varnolt_windows_path cp1252|cp936 PATH...
#       Prints the Windows path of each Unix path as a program in that prefix names it, one a
#       line (Wine's winepath -w).
#   varnolt_wine_stop
#       Stops the wineservers of both prefixes under $VARNOLT_WINE_ROOT (default <repo>/build/wine)
#       with every Wine process in them, and the Xvfb that varnolt_display_start started in this
#       shell, if any.
#   varnolt_wine_setup [BUILD_ROOT]
#       varnolt_display_start, then varnolt_wine_prepare.
#
# The functions return non-zero on failure and print why on stderr; they never exit the shell.

VARNOLT_REPO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# The prefixes' kind: win64 (WoW64: 64- and 32-bit programs) unless VARNOLT_WINE_ARCH=win32 is
# set before this file is sourced. A 32-bit prefix, as 32-bit Windows, runs only 32-bit programs
# and is made in half the time, which counts where everything runs emulated.
VARNOLT_WINE_ARCH=${VARNOLT_WINE_ARCH:-win64}
if [[ $VARNOLT_WINE_ARCH == win32 ]]; then
  VARNOLT_WINE=/usr/lib/wine/wine
else
  VARNOLT_WINE=/usr/lib/wine/wine64
fi
VARNOLT_WINESERVER=/usr/lib/wine/wineserver
# Wine's own fonts (Debian's fonts-wine). Debian's Wine 8 looks for them under a path that it
# spells with mixed separators and never finds, so a prefix gets them in its Windows font
# folder, which every Wine reads; without Marlett each caption button is drawn as a letter.
VARNOLT_WINE_FONTS=/usr/share/wine/fonts
VARNOLT_WINE_OVERRIDES="winemenubuilder.exe=d;mscoree,mshtml="
# Wine's errors and nothing else: a good run prints none, and a program that Wine fails to
# start (or that dies before it prints anything) leaves the reason in the test's output.
VARNOLT_WINE_DEBUG="-all,err+all"

# The Unix locale that gives a prefix its ANSI code page.
_varnolt_lang_of() {
  case $1 in
    cp1252) echo C.UTF-8 ;;
    cp936) echo zh_CN.UTF-8 ;;
    *) echo "wine-env: no prefix for code page '$1' (cp1252 or cp936)" >&2; return 1 ;;
  esac
}

# Not xvfb-run: it gives the display to one command and takes it away after, where this display
# outlives the call for the shell's later Wine runs and their servers; and its -a guesses a free
# display number, which runs started together can both take, where -displayfd has Xvfb itself
# pick one.
varnolt_display_start() {
  if [[ -n ${DISPLAY:-} ]] && xdpyinfo >/dev/null 2>&1; then
    return 0
  fi
  # Xvfb writes the number to the pipe once it accepts clients; the read ends then, or at the
  # pipe's end when Xvfb dies first, or after 10 s.
  local pipe number
  exec {pipe}< <(exec Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>&1 >/dev/null 2>&1)
  local pid=$!
  if ! read -r -t 10 -u "$pipe" number || [[ -z $number ]]; then
    exec {pipe}<&-
    kill "$pid" 2>/dev/null
    echo "wine-env: Xvfb did not start" >&2
    return 1
  fi
  exec {pipe}<&-
  export DISPLAY=":$number"
  VARNOLT_XVFB_PID=$pid
}

# Registry settings of a prefix, as a regedit import file (UTF-16LE with a byte-order mark,
# so that the Chinese face name survives whatever code page regedit runs under).
_varnolt_registry_file() {
  local browser_log=$1 out=$2
  {
    printf '\xff\xfe'
    iconv -f UTF-8 -t UTF-16LE <<EOF
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]
"Desktop"="Default"

[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]
"Default"="800x600"

[HKEY_CURRENT_USER\\Software\\Wine\\X11 Driver]
"Managed"="N"

[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]
"宋体"="WenQuanYi Micro Hei"
"SimSun"="WenQuanYi Micro Hei"

[HKEY_CURRENT_USER\\Software\\Wine\\WineBrowser]
"Browsers"="\\"$VARNOLT_REPO_ROOT/tools/record-browser.sh\\" \\"$browser_log\\""

[HKEY_CURRENT_USER\\Software\\Wine\\WineDbg]
"ShowCrashDialog"=dword:00000000
EOF
  } >"$out"
}

# Runs a Wine tool in one prefix: _varnolt_in_prefix PREFIX LANG COMMAND...
_varnolt_in_prefix() {
  local prefix=$1 lang=$2
  shift 2
  WINEPREFIX=$prefix LANG=$lang LC_ALL=$lang LOCPATH=$VARNOLT_LOCPATH "$@"
}

# Makes a prefix, or checks and keeps it: _varnolt_prefix_make PREFIX LANG BROWSER_LOG [TEMPLATE]
# A prefix that is not there yet is made by wineboot, or, when TEMPLATE names a prefix made
# already, copied from it: wineboot takes minutes under emulation, and a copy becomes the other
# code page's prefix by itself, as Wine brings a prefix's locale settings up to date at every
# start whose locale differs from the one before.
_varnolt_prefix_make() {
  local prefix=$1 lang=$2 browser_log=$3 template=${4:-}
  local reg_file=$prefix.reg stamp=$prefix/.varnolt-complete
  _varnolt_registry_file "$browser_log" "$reg_file" || return 1
  local fingerprint
  fingerprint="$("$VARNOLT_WINE" --version) $VARNOLT_WINE_ARCH $lang"
  fingerprint+=" $(sha256sum <"$reg_file" | cut -c1-64)"

  _varnolt_in_prefix "$prefix" "$lang" "$VARNOLT_WINESERVER" -k >/dev/null 2>&1
  [[ $(cat "$stamp" 2>/dev/null) == "$fingerprint" ]] && return 0
  local booted=$prefix/.varnolt-booted
  if [[ $(cat "$booted" 2>/dev/null) != "$VARNOLT_WINE_ARCH" ]]; then
    rm -rf "$prefix"
    mkdir -p "$(dirname "$prefix")"
    if [[ -n $template &&
      $(cat "$template/.varnolt-booted" 2>/dev/null) == "$VARNOLT_WINE_ARCH" ]]; then
      # Copied aside and then moved, so that a copy cut short is never taken for a prefix.
      rm -rf "$prefix.copy"
      cp -a "$template" "$prefix.copy" && mv "$prefix.copy" "$prefix" || return 1
      rm -f "$stamp"
    else
      WINEARCH=$VARNOLT_WINE_ARCH _varnolt_in_prefix "$prefix" "$lang" "$VARNOLT_WINE" \
        wineboot -u >/dev/null 2>&1
      if [[ ! -f $prefix/system.reg && ! -d $prefix/drive_c/windows ]]; then
        echo "wine-env: wineboot could not create $prefix" >&2
        return 1
      fi
      printf '%s\n' "$VARNOLT_WINE_ARCH" >"$booted"
    fi
  fi
  local windows_reg_file
  windows_reg_file=$(_varnolt_in_prefix "$prefix" "$lang" "$VARNOLT_WINE" winepath -w \
    "$reg_file" 2>/dev/null)
  if [[ -z $windows_reg_file ]] ||
    ! _varnolt_in_prefix "$prefix" "$lang" "$VARNOLT_WINE" regedit /S "$windows_reg_file" \
      >/dev/null 2>&1; then
    echo "wine-env: registry import failed in $prefix" >&2
    return 1
  fi
  # The server writes the registry to disk when it ends by itself, soon after its last
  # program; only then is the prefix done.
  _varnolt_in_prefix "$prefix" "$lang" "$VARNOLT_WINESERVER" -w >/dev/null 2>&1
  printf '%s\n' "$fingerprint" >"$stamp"
}

# Readies a made prefix for the programs: _varnolt_prefix_start PREFIX LANG BROWSER_LOG
_varnolt_prefix_start() {
  local prefix=$1 lang=$2 browser_log=$3
  # Linked on every call, so that a prefix made before the fonts were installed gets them too.
  if [[ ! -f $VARNOLT_WINE_FONTS/marlett.ttf ]]; then
    echo "wine-env: Wine's fonts are missing from $VARNOLT_WINE_FONTS (package fonts-wine)" >&2
    return 1
  fi
  ln -sf "$VARNOLT_WINE_FONTS"/* "$prefix/drive_c/windows/Fonts/" || return 1
  touch "$browser_log"
  _varnolt_in_prefix "$prefix" "$lang" "$VARNOLT_WINESERVER" -p >/dev/null 2>&1
  _varnolt_in_prefix "$prefix" "$lang" "$VARNOLT_WINE" wineboot >/dev/null 2>&1
}

varnolt_wine_prepare() {
  local build_root=${1:-$VARNOLT_REPO_ROOT/build}
  local starts=("${@:2}")
  ((${#starts[@]} > 0)) || starts=(cp1252 cp936)
  mkdir -p "$build_root/wine" || return 1
  export VARNOLT_WINE_ROOT
  VARNOLT_WINE_ROOT=$(cd "$build_root/wine" && pwd)
  export VARNOLT_WINE
  export VARNOLT_PREFIX_CP1252=$VARNOLT_WINE_ROOT/cp1252
  export VARNOLT_PREFIX_CP936=$VARNOLT_WINE_ROOT/cp936
  export VARNOLT_LANG_CP1252 VARNOLT_LANG_CP936
  VARNOLT_LANG_CP1252=$(_varnolt_lang_of cp1252)
  VARNOLT_LANG_CP936=$(_varnolt_lang_of cp936)
  export VARNOLT_BROWSER_LOG_CP1252=$VARNOLT_WINE_ROOT/browser-cp1252.log
  export VARNOLT_BROWSER_LOG_CP936=$VARNOLT_WINE_ROOT/browser-cp936.log
  export VARNOLT_LOCPATH=$VARNOLT_WINE_ROOT/locale
  export WINEDEBUG=$VARNOLT_WINE_DEBUG
  # No menu entries on the host; no offer to download Mono or Gecko, which nothing here uses.
  export WINEDLLOVERRIDES=$VARNOLT_WINE_OVERRIDES

  # Wine takes the ANSI code page from the Unix locale, so 936 needs a real zh_CN locale.
  if [[ ! -f $VARNOLT_LOCPATH/zh_CN.UTF-8/LC_CTYPE ]]; then
    mkdir -p "$VARNOLT_LOCPATH"
    localedef -i zh_CN -f UTF-8 "$VARNOLT_LOCPATH/zh_CN.UTF-8" >/dev/null 2>&1
    if [[ ! -f $VARNOLT_LOCPATH/zh_CN.UTF-8/LC_CTYPE ]]; then
      echo "wine-env: localedef could not build zh_CN.UTF-8 (package locales)" >&2
      return 1
    fi
  fi

  # Both are made before either server starts for good: a prefix is copied while nothing runs in it.
  _varnolt_prefix_make "$VARNOLT_PREFIX_CP1252" "$VARNOLT_LANG_CP1252" \
    "$VARNOLT_BROWSER_LOG_CP1252" || return 1
  _varnolt_prefix_make "$VARNOLT_PREFIX_CP936" "$VARNOLT_LANG_CP936" \
    "$VARNOLT_BROWSER_LOG_CP936" "$VARNOLT_PREFIX_CP1252" || return 1
  local code_page
  for code_page in "${starts[@]}"; do
    [[ $code_page == none ]] && continue
    varnolt_wine_start "$code_page" || return 1
  done
  export WINEPREFIX=$VARNOLT_PREFIX_CP1252
}

varnolt_wine_start() {
  local lang
  lang=$(_varnolt_lang_of "$1") || return 1
  _varnolt_prefix_start "$VARNOLT_WINE_ROOT/$1" "$lang" "$VARNOLT_WINE_ROOT/browser-$1.log"
}

varnolt_wine_run() {
  local code_page=$1 lang
  shift
  lang=$(_varnolt_lang_of "$code_page") || return 2
  local root=${VARNOLT_WINE_ROOT:-$VARNOLT_REPO_ROOT/build/wine}
  if [[ ! -f $root/$code_page/.varnolt-complete ]]; then
    echo "wine-env: $root/$code_page is not prepared (varnolt_wine_prepare)" >&2
    return 2
  fi
  local errors status attempt
  errors=$(mktemp) || return 2
  # Debian's Wine has no preloader to keep the low addresses free, so now and then a process
  # finds the fixed address of the shared user data taken and Wine exits before the program
  # runs ("failed to map the shared user data"). Such a start, and only such, is tried once more.
  for attempt in 1 2; do
    # The output goes on as it comes; the errors go through tee, which keeps a copy.
    {
      WINEPREFIX=$root/$code_page LANG=$lang LC_ALL=$lang LOCPATH=$root/locale \
        WINEDEBUG=${WINEDEBUG:-$VARNOLT_WINE_DEBUG} \
        WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-$VARNOLT_WINE_OVERRIDES} \
        "$VARNOLT_WINE" "$@" 2>&1 1>&3 3>&- | tee "$errors" >&2
      status=${PIPESTATUS[0]}
    } 3>&1
    if ((status == 0)) || ! grep -q 'failed to map the shared user data' "$errors"; then
      break
    fi
    echo "wine-env: Wine could not start the process (attempt $attempt)" >&2
  done
  rm -f "$errors"
  return "$status"
}

varnolt_windows_path() {
  local code_page=$1
  shift
  varnolt_wine_run "$code_page" winepath -w "$@"
}

varnolt_wine_stop() {
  local root=${VARNOLT_WINE_ROOT:-$VARNOLT_REPO_ROOT/build/wine} code_page
  # A clean-up, often run from an EXIT trap under set -e: a server or display that has gone
  # already is no failure, and must not become the exit status of a command that passed.
  for code_page in cp1252 cp936; do
    if [[ -d $root/$code_page ]]; then
      WINEPREFIX=$root/$code_page "$VARNOLT_WINESERVER" -k >/dev/null 2>&1 || true
    fi
  done
  if [[ -n ${VARNOLT_XVFB_PID:-} ]]; then
    kill "$VARNOLT_XVFB_PID" 2>/dev/null || true
    wait "$VARNOLT_XVFB_PID" 2>/dev/null || true
    unset VARNOLT_XVFB_PID
  fi
  return 0
}

varnolt_wine_setup() {
  varnolt_display_start && varnolt_wine_prepare "$@"
}
