#!/usr/bin/env bash
# The Windows build: cross-built with MinGW-w64 in build-windows/, its unit
# and CLI tests run under Wine in a fresh prefix of that folder, and the
# cross-check of the Windows CLI against the Linux one (built in build/).
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
"$racine/scripts/dependances.sh" g++-mingw-w64-x86-64-posix wine64 googletest

# The cross-check compares the Windows CLI with the Linux one, from build/,
# on a world that the Linux build writes.
(cd "$racine" && cmake --preset defaut >/dev/null && cmake --build --preset croisee)

dossier="$racine/build-windows"
"$racine/scripts/construire.sh" windows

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

cd "$racine"
ctest --preset windows -j "$(nproc)"
