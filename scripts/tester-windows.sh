#!/usr/bin/env bash
# The Windows build: cross-built with MinGW-w64 in build-windows/, its unit
# and CLI tests run under Wine in a fresh prefix of that folder, and the
# cross-check of the Windows CLI against the Linux one (built in build/).
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/dependances.sh" g++-mingw-w64-x86-64-posix wine64 googletest

cmake -S "$racine" -B "$racine/build" -G Ninja >/dev/null
cmake --build "$racine/build" --target kestravon-cli

dossier="$racine/build-windows"
"$racine/scripts/construire.sh" "$dossier" -DCMAKE_TOOLCHAIN_FILE="$racine/cmake/mingw-w64.cmake" \
  -DKESTRAVON_CLI_LINUX="$racine/build/kestravon-cli"

# A fresh prefix, and one wineserver kept up for the whole run: without it
# every test program would start its own (about 3 s each).
export WINEPREFIX="$dossier/wine"
wineserver=/usr/lib/wine/wineserver
"$wineserver" -k 2>/dev/null || true
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
trap '"$wineserver" -k 2>/dev/null || true' EXIT
"$wineserver" -p
echo "Préfixe Wine : $WINEPREFIX"
"$racine/tests/sous_wine.sh" "$WINEPREFIX" wineboot >/dev/null 2>&1

cd "$dossier"
ctest --output-on-failure -j "$(nproc)" --timeout 300
