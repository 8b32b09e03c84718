#!/usr/bin/env bash
# Runs a Windows program under Wine, quiet and headless, in the prefix given
# first (made by scripts/tester-windows.sh, which also keeps its wineserver up).
set -euo pipefail
export WINEPREFIX="$1"
shift
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY
exec /usr/lib/wine/wine64 "$@"
