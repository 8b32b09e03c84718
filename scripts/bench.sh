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
