#!/usr/bin/env bash
# One Wine prefix holding a Steam install and custom games, scanned by the
# Linux kestravon-cli (through its Wine-prefix layer) and by kestravon-cli.exe
# under Wine: both must print the same catalogue, byte for byte.
# Wine lists folders sorted and Linux does not, so every rule that depends
# on listing order has one answer here: one manifest per library, one
# acceptable executable per game, users who played different games.
# Usage: verification_croisee.sh LINUX_CLI WINDOWS_CLI
set -euo pipefail
cli_linux="$1"
cli_windows="$2"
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

ecrire() {  # ecrire FICHIER TEXTE: folders made as needed
  mkdir -p "$(dirname "$1")"
  printf '%s' "$2" >"$1"
}
manifeste() {  # manifeste STEAMAPPS FICHIER APPID NOM DOSSIER
  local appid=""
  [ -n "$3" ] && appid=$'\t"appid"\t\t"'"$3"$'"\n'
  ecrire "$1/$2" $'"AppState"\n{\n'"$appid"$'\t"name"\t\t"'"$4"$'"\n\t"installdir"\t\t"'"$5"$'"\n}\n'
}

c="$prefixe/drive_c"
mkdir -p "$monde/disque_d"
ln -s "$monde/disque_d" "$prefixe/dosdevices/d:"
steam="$c/Program Files (x86)/Steam"
ecrire "$steam/steamapps/libraryfolders.vdf" $'"libraryfolders"\n{\n'\
$'\t"0"\n\t{\n\t\t"path"\t\t"C:\\\\Program Files (x86)\\\\Steam"\n\t}\n'\
$'\t"1"\n\t{\n\t\t"path"\t\t"D:\\\\Bibliothèque Steam"\n\t}\n'\
$'\t"2"\n\t{\n\t\t"path"\t\t"C:\\\\Jeux [SSD]\\\\Steam"\n\t}\n}\n'

manifeste "$steam/steamapps" appmanifest_440.acf 440 "Team Fortress 2" "Team Fortress 2"
jeu="$steam/steamapps/common/Team Fortress 2"
for f in Launcher.exe unins000.exe readme.txt _CommonRedist/vcredist_x64.exe .cache/jeu.exe bin/win64/hl2.exe; do
  ecrire "$jeu/$f" "MZ"
done

d="$monde/disque_d/Bibliothèque Steam"
manifeste "$d/steamapps" appmanifest_570.acf 570 "Dota – édition é" "dota 2 beta"
for f in game/bin/win64/dota2.exe game/tools/redist/setup.exe; do ecrire "$d/steamapps/common/dota 2 beta/$f" "MZ"; done

ssd="$c/Jeux [SSD]/Steam"
manifeste "$ssd/steamapps" appmanifest_x.acf "" "Sans identifiant" "SansId"
ecrire "$ssd/steamapps/common/SansId/SansId.EXE" "MZ"

localconfig() {  # localconfig APPID CORPS
  printf '"UserLocalConfigStore"\n{\n\t"Software"\n\t{\n\t\t"Valve"\n\t\t{\n\t\t\t"Steam"\n\t\t\t{\n\t\t\t\t"apps"\n\t\t\t\t{\n\t\t\t\t\t"%s"\n\t\t\t\t\t{\n%s\n\t\t\t\t\t}\n\t\t\t\t}\n\t\t\t}\n\t\t}\n\t}\n}\n' "$1" "$2"
}
ecrire "$steam/userdata/11111/config/localconfig.vdf" "$(localconfig 440 $'\t\t\t\t\t\t"Playtime"\t\t"135"\n\t\t\t\t\t\t"LastPlayed"\t\t"1700000000"')"
ecrire "$steam/userdata/22222/config/localconfig.vdf" "$(localconfig 570 $'\t\t\t\t\t\t"Playtime"\t\t"720"')"

travail="$c/travail"
ecrire "$c/Jeux/Perso é/perso.exe" "MZ"
ecrire "$travail/jeux_perso.json" '[
    {"nom": "Perso é", "executable": "C:/Jeux/Perso é/perso.exe", "note": 4.5},
    {"nom": "Disparu", "executable": "C:\\Jeux\\Disparu\\x.exe"},
    {"nom": "Doublon", "executable": "C:\\Program Files (x86)\\Steam\\steamapps\\common\\Team Fortress 2\\bin\\win64\\hl2.exe"}
]'

# The registry as Wine itself writes it: its server saves system.reg when it ends.
wine reg add 'HKLM\SOFTWARE\WOW6432Node\Valve\Steam' /v InstallPath /t REG_SZ \
  /d 'C:\Program Files (x86)\Steam' /f >/dev/null 2>&1
WINEPREFIX="$prefixe" /usr/lib/wine/wineserver -k
WINEPREFIX="$prefixe" /usr/lib/wine/wineserver -w

cd "$travail"
WINEPREFIX="$prefixe" "$cli_linux" scan >"$monde/linux.json"
wine "$cli_windows" scan | tr -d '\r' >"$monde/windows.json"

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
