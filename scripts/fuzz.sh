#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ (clang, in build-fuzz/) and runs each
# for a while on its corpus kept in fuzz/corpus/<target>/.
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]    (default: 600 s, every target)
# New inputs worth keeping go to build-fuzz/corpus/<target>/ (copy the good
# ones into fuzz/corpus/); a crash stops the run and its input is saved in
# build-fuzz/crashes/, to become a test beside the code it breaks.
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/dependances.sh" clang-14 libclang-rt-14-dev
"$racine/scripts/construire.sh" fuzz

secondes="${1:-600}"
shift || true
cibles=("$@")
if [ ${#cibles[@]} -eq 0 ]; then
  for programme in "$racine"/build-fuzz/fuzz/fuzz_*; do cibles+=("${programme##*/fuzz_}"); done
fi

mkdir -p "$racine/build-fuzz/crashes"
for cible in "${cibles[@]}"; do
  nouveaux="$racine/build-fuzz/corpus/$cible"
  mkdir -p "$nouveaux"
  echo "== fuzz_$cible : $secondes s"
  # The first folder receives new inputs: the repository's corpus stays as it is.
  journal="$racine/build-fuzz/fuzz_$cible.log"
  statut=0
  "$racine/build-fuzz/fuzz/fuzz_$cible" "$nouveaux" "$racine/fuzz/corpus/$cible" \
    -max_total_time="$secondes" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$racine/build-fuzz/crashes/$cible-" >"$journal" 2>&1 || statut=$?
  grep -E '^(INFO: seed corpus|stat::number_of_executed_units|stat::peak_rss_mb)' "$journal" || true
  if [ "$statut" -ne 0 ]; then
    tail -n 40 "$journal"
    echo "fuzz_$cible a trouvé une faute (code $statut) : l'entrée est dans build-fuzz/crashes/"
    exit 1
  fi
done
