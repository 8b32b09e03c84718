#!/usr/bin/env bash
# Builds the launcher and runs it from the project's folder (its page is
# ui/ there; jeux_perso.json is kept there too). Without a display, shows it
# on a private Xvfb display long enough to save a screenshot.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  "$racine/scripts/dependances.sh"
  "$racine/scripts/construire.sh" defaut
  cd "$racine"
  exec "$racine/build/kestravon"
fi

"$racine/scripts/dependances.sh" imagemagick
"$racine/scripts/construire.sh" defaut
echo "Aucun affichage graphique (DISPLAY et WAYLAND_DISPLAY sont vides) :"
echo "le lanceur s'ouvre sur un écran virtuel (Xvfb) le temps d'en prendre une capture."
capture="$racine/build/artefacts/lanceur.png"
mkdir -p "$(dirname "$capture")"
cd "$racine"
xvfb-run -a -s "-screen 0 1280x720x24 -nolisten tcp" bash -c '
  "$1" & pid=$!
  sleep "${KESTRAVON_ATTENTE_CAPTURE:-6}"
  import -window root "$2"
  kill "$pid"; wait "$pid" 2>/dev/null || true
' capture "$racine/build/kestravon" "$capture"
echo "Capture d'écran : $capture"
