#!/usr/bin/env bash
# The Windows build: cross-built with MinGW-w64 in build-windows/, its tests
# run under Wine in fresh prefixes of that folder, on a private Xvfb display
# for the window's, and the cross-check of the Windows CLI against the Linux
# one (built in build/).
set -euo pipefail
racine="$(cd "$(dirname "$0")/.." && pwd)"
dossier="$racine/build-windows"

if [ "${1:-}" != "--sur-l-affichage" ]; then
  "$racine/scripts/dependances.sh" g++-mingw-w64-x86-64-posix wine64 googletest nsis icoutils
  # The cross-check compares the Windows CLI with the Linux one, from build/,
  # on a world that the Linux build writes.
  (cd "$racine" && cmake --preset defaut >/dev/null && cmake --build --preset croisee)
  "$racine/scripts/construire.sh" windows
  exec "$racine/tests/sous_xvfb.sh" "$0" --sur-l-affichage
fi

# Fresh prefixes: wine/ for every test but the installer's, which has
# wine-installeur/ to itself (a first install on a clean machine). Each
# keeps one wineserver up for the whole run: without it every test program
# would start its own (about 3 s each). A prefix's desktop is made on this
# display, so that it has the display's size: made without one, it is
# 1024x768 and every window is cut to that.
wineserver=/usr/lib/wine/wineserver
prefixes=("$dossier/wine" "$dossier/wine-installeur")
arreter() {
  for prefixe in "${prefixes[@]}"; do WINEPREFIX="$prefixe" "$wineserver" -k 2>/dev/null || true; done
}
arreter
trap arreter EXIT
garde="$dossier/garde-bureau"
rm -f "$garde"
mkfifo "$garde"
# Read-write: opening it does not wait for a reader.
exec 7<>"$garde"
for prefixe in "${prefixes[@]}"; do
  rm -rf "$prefixe"
  mkdir -p "$prefixe"
  WINEPREFIX="$prefixe" "$wineserver" -p
  echo "Préfixe Wine : $prefixe"
  # Once in a while a first boot fails for no reason it shows: what it said
  # is printed, and it is tried once more.
  if ! "$racine/tests/sous_wine.sh" --affichage "$prefixe" wineboot >"$dossier/wineboot.log" 2>&1; then
    echo "wineboot a échoué dans $prefixe :" >&2
    cat "$dossier/wineboot.log" >&2
    WINEPREFIX="$prefixe" "$wineserver" -k 2>/dev/null || true
    WINEPREFIX="$prefixe" "$wineserver" -p
    "$racine/tests/sous_wine.sh" --affichage "$prefixe" wineboot >"$dossier/wineboot.log" 2>&1 ||
      { cat "$dossier/wineboot.log" >&2; exit 1; }
  fi
  # Wine ends the desktop once no program uses it, and a program started
  # later without a display would make it again at 1024x768 (and one started
  # by a test would hold that test's output open): a program waiting on a
  # pipe, started while wineboot's desktop is still up, keeps it up until
  # this script ends and closes the pipe.
  "$racine/tests/sous_wine.sh" --affichage "$prefixe" cmd.exe /c pause <"$garde" >/dev/null 2>&1 &
done
export WINEPREFIX="$dossier/wine"

cd "$racine"
ctest --preset windows -j "$(nproc)"
echo "Captures d'écran : $dossier/artefacts/"
