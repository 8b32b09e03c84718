#!/usr/bin/env bash
# Builds and runs the benchmarks; each prints its own figures.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/dependances.sh"
"$racine/scripts/construire.sh" bench
echo "== Ajout d'un jeu à une liste de 10 000 jeux"
"$racine/build-bench/bench/bench_ajout_jeu_perso"
echo
echo "== Parcours du catalogue sur un monde Steam synthétique"
"$racine/build-bench/bench/bench_scan"
echo
echo "== La fenêtre pendant un parcours (pont, saisie, images)"
WEBKIT_DISABLE_COMPOSITING_MODE=1 "$racine/tests/sous_xvfb.sh" "$racine/build-bench/bench/bench_pont"
echo
echo "== La page de la bibliothèque : démarrage, recherche, retour, actualisations, mémoire"
"$racine/tests/sous_xvfb.sh" "$racine/build-bench/bench/bench_page"
echo
echo "== La même page dans Chromium, le moteur de WebView2 (ce qu'a un joueur sous Windows)"
"$racine/scripts/dependances.sh" chromium
"$racine/scripts/outils-page.sh"
# Its host is the Chromium tests' own, from the tests' build.
(cd "$racine" && cmake --preset defaut >/dev/null && cmake --build --preset defaut --target kestravon_hote_chromium)
node "$racine/bench/page_chromium_bench.mjs" "$racine/build/tests/kestravon_hote_chromium" "$racine/ui" "$racine/page"
echo
echo "== Du clic sur Jouer au jeu démarré sous Wine"
# The game is the Windows build's recording program; the prefix is booted
# once and kept in build-bench/wine.
"$racine/scripts/dependances.sh" g++-mingw-w64-x86-64-posix wine64 googletest
(cd "$racine" && cmake --preset windows >/dev/null && cmake --build --preset windows --target kestravon_enregistreur)
prefixe="$racine/build-bench/wine"
if [ ! -f "$prefixe/system.reg" ]; then
  mkdir -p "$prefixe"
  "$racine/tests/sous_wine.sh" "$prefixe" wineboot >/dev/null 2>&1
  WINEPREFIX="$prefixe" /usr/lib/wine/wineserver -w
fi
WEBKIT_DISABLE_COMPOSITING_MODE=1 "$racine/tests/sous_xvfb.sh" "$racine/build-bench/bench/bench_lancement_wine" \
  "$racine/build-windows/bin/kestravon_enregistreur.exe" "$prefixe"
