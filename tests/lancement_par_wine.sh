#!/usr/bin/env bash
# The Linux kestravon-cli starts a real Windows program through the real
# Wine: the Windows build's recording program, copied as a game into the
# prefix, writes down how it was started (its path, its working folder and
# its argument count). A folder still goes to the desktop's handler, through
# GIO, to an application registered in a private XDG environment.
# Usage: lancement_par_wine.sh PREFIX LINUX_CLI RECORDER_EXE
set -euo pipefail
prefixe="$1"
cli_linux="$2"
enregistreur="$3"

dossier="$(mktemp -d "$prefixe/drive_c/lancement-XXXXXX")"
trap 'rm -rf "$dossier"' EXIT
nom="$(basename "$dossier")"
jeu="$dossier/Épopée héroïque"
mkdir -p "$jeu" "$dossier/travail" "$dossier/xdg/applications"
cp "$enregistreur" "$jeu/jeu.exe"

cat >"$dossier/fichiers.sh" <<FIN
#!/bin/sh
printf '%s\n' "\$1" >> '$dossier/dossiers.txt'
FIN
chmod +x "$dossier/fichiers.sh"
printf '[Desktop Entry]\nType=Application\nName=Fichiers\nExec=%s %%f\nMimeType=inode/directory;\n' \
  "$dossier/fichiers.sh" >"$dossier/xdg/applications/fichiers.desktop"
printf '[Default Applications]\ninode/directory=fichiers.desktop\n' >"$dossier/xdg/mimeapps.list"

export WINEPREFIX="$prefixe" WINEDEBUG=-all LC_ALL=C.UTF-8
export XDG_DATA_HOME="$dossier/xdg" XDG_CONFIG_HOME="$dossier/xdg" XDG_DATA_DIRS=/usr/share
unset DISPLAY WAYLAND_DISPLAY
cd "$dossier/travail"

attendre() {  # the file, once it holds a whole line; at most 60 s
  for _ in $(seq 600); do
    [ -s "$1" ] && [ "$(tail -c 1 "$1")" = "" ] && return 0
    sleep 0.1
  done
  echo "Rien dans $1 après 60 s" >&2
  return 1
}

debut=$(date +%s%N)
resultat="$("$cli_linux" launch "C:\\$nom\\Épopée héroïque\\jeu.exe")"
retour=$(date +%s%N)
if [ "$resultat" != '"OK"' ]; then
  echo "launch a répondu $resultat" >&2
  exit 1
fi
attendre "$jeu/lancements.txt"
fin=$(date +%s%N)
attendu="C:\\$nom\\Épopée héroïque\\jeu.exe|C:\\$nom\\travail|0"
if [ "$(cat "$jeu/lancements.txt")" != "$attendu" ]; then
  printf 'Attendu : %s\nEnregistré : %s\n' "$attendu" "$(cat "$jeu/lancements.txt")" >&2
  exit 1
fi
echo "Lancé par Wine : réponse en $(((retour - debut) / 1000000)) ms, programme démarré en $(((fin - debut) / 1000000)) ms"

resultat="$("$cli_linux" launch "C:\\$nom\\Épopée héroïque")"
[ "$resultat" = '"OK"' ] || { echo "launch du dossier a répondu $resultat" >&2; exit 1; }
attendre "$dossier/dossiers.txt"
if [ "$(cat "$dossier/dossiers.txt")" != "$prefixe/dosdevices/c:/$nom/Épopée héroïque" ]; then
  echo "Le gestionnaire de fichiers a reçu : $(cat "$dossier/dossiers.txt")" >&2
  exit 1
fi
[ "$(wc -l <"$jeu/lancements.txt")" -eq 1 ] || { echo "Le dossier est passé par Wine" >&2; exit 1; }
echo "Le dossier est allé au gestionnaire de fichiers"
