#!/usr/bin/env bash
# Runs a Windows program under Wine, quiet and headless, in the prefix given
# first (made by scripts/tester-windows.sh, which also keeps its wineserver up).
#   sous_wine.sh [--affichage] PREFIX PROGRAM [ARGUMENT...]
# With --affichage, the program keeps the caller's X display (sous_xvfb.sh's).
set -euo pipefail
affichage=false
if [ "$1" = "--affichage" ]; then
  affichage=true
  shift
fi
export WINEPREFIX="$1"
shift
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" LC_ALL=C.UTF-8
$affichage || unset DISPLAY
unset WAYLAND_DISPLAY
exec /usr/lib/wine/wine64 "$@"
