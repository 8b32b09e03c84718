#!/usr/bin/env bash
# The launcher as a screen reader sees it: the real program, on the display
# it is given, on a session bus of its own with the accessibility bus
# (at-spi2-core) started before it; tests/accessibilite.py reads and drives
# its accessibility tree with pyatspi.
#
#   tests/accessibilite.sh KESTRAVON   (the program, installed: it finds its pages)
set -euo pipefail
if [ -z "${KESTRAVON_BUS_PRIVE:-}" ]; then
  exec env KESTRAVON_BUS_PRIVE=1 dbus-run-session -- "$0" "$@"
fi
programme="$(realpath "$1")"
ici="$(cd "$(dirname "$0")" && pwd)"
monde=$(mktemp -d)
trap 'kill "$lanceur" 2>/dev/null || true; wait "$lanceur" 2>/dev/null || true; rm -rf "$monde"' EXIT

# Two games added by hand (the test takes the second one's program away
# before playing it: the page's alert).
mkdir -p "$monde/travail" "$monde/jeux" "$monde/prefixe"
: >"$monde/jeux/alpha.exe"
: >"$monde/jeux/beta.exe"
cat >"$monde/travail/jeux_perso.json" <<EOF
[
    {"nom": "Alpha", "plateforme": "Personnalisé", "executable": "$monde/jeux/alpha.exe", "banniere": ""},
    {"nom": "Bêta", "plateforme": "Personnalisé", "executable": "$monde/jeux/beta.exe", "banniere": ""}
]
EOF

# The accessibility bus first, as a desktop has it when the program starts.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null
cd "$monde/travail"
WINEPREFIX="$monde/prefixe" XDG_DATA_HOME="$monde/donnees" XDG_CACHE_HOME="$monde/cache" \
  XDG_CONFIG_HOME="$monde/config" "$programme" &
lanceur=$!
/usr/bin/python3 -W ignore::DeprecationWarning "$ici/accessibilite.py"
