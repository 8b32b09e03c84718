#!/usr/bin/env bash
# One Wine prefix holding a Steam install and custom games, scanned by the
# Linux kestravon-cli (through its Wine-prefix layer) and by kestravon-cli.exe
# under Wine: both must print the same catalogue, byte for byte. The world is
# written by kestravon_monde_croise, from the Linux build, with the C++
# tests' own Steam files.
# Usage: verification_croisee.sh LINUX_CLI WINDOWS_CLI
set -euo pipefail
cli_linux="$1"
cli_windows="$2"
monde_croise="$(dirname "$cli_linux")/tests/kestravon_monde_croise"
ici="$(cd "$(dirname "$0")" && pwd)"

monde="$(mktemp -d "${TMPDIR:-/tmp}/kestravon-croise-XXXXXX")"
prefixe="$monde/prefixe"
arreter() {
  WINEPREFIX="$prefixe" /usr/lib/wine/wineserver -k 2>/dev/null || true
  rm -rf "$monde"
}
trap arreter EXIT
wine() { "$ici/sous_wine.sh" "$prefixe" "$@"; }

mkdir -p "$prefixe"
wine wineboot >/dev/null 2>&1

c="$prefixe/drive_c"
mkdir -p "$monde/disque_d"
ln -s "$monde/disque_d" "$prefixe/dosdevices/d:"
"$monde_croise" "$c" "$monde/disque_d"
travail="$c/travail"

# The registry as Wine itself writes it: its server saves system.reg when it ends.
wine reg add 'HKLM\SOFTWARE\WOW6432Node\Valve\Steam' /v InstallPath /t REG_SZ \
  /d 'C:\Program Files (x86)\Steam' /f >/dev/null 2>&1
WINEPREFIX="$prefixe" /usr/lib/wine/wineserver -k
WINEPREFIX="$prefixe" /usr/lib/wine/wineserver -w

cd "$travail"
WINEPREFIX="$prefixe" "$cli_linux" scan >"$monde/linux.json"
wine "$cli_windows" scan >"$monde/windows.json"

if ! cmp -s "$monde/linux.json" "$monde/windows.json"; then
  echo "Les deux catalogues diffèrent :" >&2
  diff "$monde/linux.json" "$monde/windows.json" >&2 || true
  exit 1
fi
# The same, and the whole fixture: three Steam games and one custom game.
jeux=$(grep -o '"temps_de_jeu":' "$monde/linux.json" | wc -l)
if [ "$jeux" -ne 4 ]; then
  echo "4 jeux attendus, $jeux trouvés :" >&2
  cat "$monde/linux.json" >&2
  exit 1
fi
echo "Catalogues identiques ($jeux jeux) :"
cat "$monde/linux.json"
