#!/usr/bin/env bash
# One Wine prefix holding a Steam install and custom games, scanned by the
# Linux kestravon-cli (through its Wine-prefix layer) and by kestravon-cli.exe
# under Wine: both must print the same catalogue, byte for byte. The world is
# written by kestravon_monde_croise, from the Linux build, with the C++
# tests' own Steam files. Then a click on Play in the real window, on the
# Unity game whose crash handler sorts before its program, starts the
# program, in its own folder, through the real Wine: the Windows build's
# recording program stands in for both files and writes down which ran.
# Usage: verification_croisee.sh LINUX_CLI WINDOWS_CLI RECORDER_EXE
set -euo pipefail
cli_linux="$1"
cli_windows="$2"
enregistreur="$3"
monde_croise="$(dirname "$cli_linux")/tests/kestravon_monde_croise"
clic_par_wine="$(dirname "$cli_linux")/tests/kestravon_clic_par_wine"
ici="$(cd "$(dirname "$0")" && pwd)"

monde="$(mktemp -d "${TMPDIR:-/tmp}/kestravon-croise-XXXXXX")"
prefixe="$monde/prefixe"
arreter() {
  WINEPREFIX="$prefixe" timeout 30 /usr/lib/wine/wineserver -k 2>/dev/null || true
  WINEPREFIX="$prefixe" timeout 30 /usr/lib/wine/wineserver -w 2>/dev/null || true
  liberer_la_sortie
  rm -rf "$monde"
}
# A process the test started that outlives it (one of Wine's, or one the
# desktop's libraries started for the window) would hold this script's
# output open, and ctest would wait for it until the timeout: it is named
# and stopped. Only a pipe is looked for, and only in processes started
# after this script (never its callers or the display they made for it).
demarre_a() {  # PID: when it started, in clock ticks since boot
  local stat
  stat="$(cat "/proc/$1/stat" 2>/dev/null)" || return 1
  stat="${stat##*) }"
  awk '{ print $20 }' <<<"$stat"
}
liberer_la_sortie() {
  local sorties debut lien cible pid
  sorties="$(readlink /proc/$$/fd/1 /proc/$$/fd/2 2>/dev/null | grep '^pipe:' || true)"
  [ -n "$sorties" ] || return 0
  debut="$(demarre_a $$)"
  for lien in /proc/[0-9]*/fd/[12]; do
    pid="${lien#/proc/}"
    pid="${pid%%/*}"
    [ "$pid" != $$ ] && [ "$pid" != "$BASHPID" ] || continue
    [ "$(demarre_a "$pid" || echo 0)" -gt "$debut" ] || continue
    cible="$(readlink "$lien" 2>/dev/null)" || continue
    grep -qxF -- "$cible" <<<"$sorties" || continue
    echo "Processus resté après le test, arrêté : $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null)" >&2
    kill -9 "$pid" 2>/dev/null || true
  done
}
trap arreter EXIT
wine() { "$ici/sous_wine.sh" "$prefixe" "$@"; }

# Quiet when it works; what it said when it fails.
journal="$monde/wine.log"
en_silence() { "$@" >"$journal" 2>&1 || { echo "Échec de : $*" >&2; cat "$journal" >&2; return 1; }; }

mkdir -p "$prefixe"
# A first boot fails now and then without a reason it shows: tried once more.
en_silence wine wineboot || en_silence wine wineboot

c="$prefixe/drive_c"
mkdir -p "$monde/disque_d"
ln -s "$monde/disque_d" "$prefixe/dosdevices/d:"
"$monde_croise" "$c" "$monde/disque_d"
travail="$c/travail"

# The registry as Wine itself writes it: its server saves system.reg when it
# ends (it may have ended already, a few seconds after its last program).
en_silence wine reg add 'HKLM\SOFTWARE\WOW6432Node\Valve\Steam' /v InstallPath /t REG_SZ \
  /d 'C:\Program Files (x86)\Steam' /f
WINEPREFIX="$prefixe" /usr/lib/wine/wineserver -k 2>/dev/null || true
WINEPREFIX="$prefixe" /usr/lib/wine/wineserver -w

cd "$travail"
WINEPREFIX="$prefixe" "$cli_linux" scan >"$monde/linux.json"
wine "$cli_windows" scan >"$monde/windows.json"

if ! cmp -s "$monde/linux.json" "$monde/windows.json"; then
  echo "Les deux catalogues diffèrent :" >&2
  diff "$monde/linux.json" "$monde/windows.json" >&2 || true
  exit 1
fi
# The same, and the whole fixture: nine Steam games (Steam's tools left
# out) and one custom game, with the programs Steam's records name.
jeux=$(grep -o '"temps_de_jeu":' "$monde/linux.json" | wc -l)
if [ "$jeux" -ne 10 ]; then
  echo "10 jeux attendus, $jeux trouvés :" >&2
  cat "$monde/linux.json" >&2
  exit 1
fi
for attendu in 'common\\Grim Dawn\\x64\\Grim Dawn.exe"' 'common\\Grand Theft Auto V\\PlayGTAV.exe"'; do
  if ! grep -qF "$attendu" "$monde/linux.json"; then
    echo "Programme attendu absent du catalogue : $attendu" >&2
    cat "$monde/linux.json" >&2
    exit 1
  fi
done
echo "Catalogues identiques ($jeux jeux, après $SECONDS s) :"
cat "$monde/linux.json"

vaillance="$c/Program Files (x86)/Steam/steamapps/common/Vaillance"
for programme in Vaillance.exe UnityCrashHandler64.exe; do cp "$enregistreur" "$vaillance/$programme"; done
mkdir -p "$monde/xdg"
# Its output goes to files: what the window and the game start (a bus, Wine's
# own programs) inherits them, and must not hold ctest's pipe.
if ! WINEPREFIX="$prefixe" WINEDEBUG=-all XDG_DATA_HOME="$monde/xdg" XDG_CACHE_HOME="$monde/xdg/cache" \
  "$clic_par_wine" Vaillance "$vaillance/lancements.txt" >"$monde/clic.txt" 2>"$monde/clic.err"; then
  cat "$monde/clic.txt" "$monde/clic.err" >&2
  exit 1
fi
ligne="$(tail -n 1 "$monde/clic.txt")"
dossier_windows='C:\Program Files (x86)\Steam\steamapps\common\Vaillance'
if [ "$ligne" != "$dossier_windows\Vaillance.exe|$dossier_windows|0" ]; then
  echo "Jouer sur Vaillance a lancé : $ligne" >&2
  exit 1
fi
echo "Jouer dans la fenêtre a lancé le jeu, dans son dossier, après $SECONDS s : $ligne"
