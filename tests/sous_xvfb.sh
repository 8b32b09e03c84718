#!/usr/bin/env bash
# Runs a command on a private Xvfb display. Xvfb picks a free display number
# itself (-displayfd), so that tests started side by side never share one.
set -euo pipefail
dossier=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$dossier"' EXIT
mkfifo "$dossier/affichage"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$dossier/affichage" 2>"$dossier/xvfb.log" &
xvfb=$!
read -r numero <"$dossier/affichage" || { cat "$dossier/xvfb.log" >&2; exit 1; }
DISPLAY=":$numero" "$@"
