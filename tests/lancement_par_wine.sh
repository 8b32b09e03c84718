#!/usr/bin/env bash
# The Linux kestravon-cli starts a real Windows program through the real
# Wine: the Windows build's recording program, copied as a game into the
# prefix, writes down how it was started (its path, its working folder and
# its argument count): in its own folder, under a UTF-8 locale and under a
# POSIX one, by its path in another letter case. A 32-bit program is refused
# with what to install when this Wine has no 32-bit half. A folder still
# goes to the desktop's handler, through GIO, to an application registered
# in a private XDG environment.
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

export WINEPREFIX="$prefixe" WINEDEBUG=-all
export XDG_DATA_HOME="$dossier/xdg" XDG_CONFIG_HOME="$dossier/xdg" XDG_DATA_DIRS=/usr/share
unset DISPLAY WAYLAND_DISPLAY
cd "$dossier/travail"

attendre_lignes() {  # FILE COUNT: the file, once it holds COUNT whole lines; at most 60 s
  for _ in $(seq 600); do
    [ -s "$1" ] && [ "$(tail -c 1 "$1")" = "" ] && [ "$(wc -l <"$1")" -ge "$2" ] && return 0
    sleep 0.1
  done
  echo "Moins de $2 lignes dans $1 après 60 s" >&2
  return 1
}

lancer() {  # LOCALE PATH: launch must answer "OK"
  local resultat
  resultat="$(env -u LC_ALL -u LC_CTYPE -u LANG ${1:+LC_ALL=$1} "$cli_linux" launch "$2")"
  if [ "$resultat" != '"OK"' ]; then
    echo "launch de $2 (locale « $1 ») a répondu $resultat" >&2
    exit 1
  fi
}

attendu="C:\\$nom\\Épopée héroïque\\jeu.exe|C:\\$nom\\Épopée héroïque|0"
lignes=0
for cas in "C.UTF-8|C:\\$nom\\Épopée héroïque\\jeu.exe" "|C:\\$nom\\Épopée héroïque\\jeu.exe" \
  "C.UTF-8|c:\\${nom^^}\\ÉPOPÉE HÉROÏQUE\\JEU.EXE"; do
  debut=$(date +%s%N)
  lancer "${cas%%|*}" "${cas#*|}"
  retour=$(date +%s%N)
  lignes=$((lignes + 1))
  attendre_lignes "$jeu/lancements.txt" "$lignes"
  fin=$(date +%s%N)
  if [ "$(tail -n 1 "$jeu/lancements.txt")" != "$attendu" ]; then
    printf 'Lancé par : %s (locale « %s »)\nAttendu : %s\nEnregistré : %s\n' "${cas#*|}" "${cas%%|*}" "$attendu" \
      "$(tail -n 1 "$jeu/lancements.txt")" >&2
    exit 1
  fi
  echo "Lancé par Wine (locale « ${cas%%|*} »), dans son dossier : réponse en $(((retour - debut) / 1000000)) ms," \
    "programme démarré en $(((fin - debut) / 1000000)) ms"
done

# Debian's wine64 alone cannot run 32-bit programs: the launch says so at once.
if [ ! -x /usr/lib/wine/wine ]; then
  printf 'MZ' >"$dossier/vieux.exe"
  head -c 58 /dev/zero >>"$dossier/vieux.exe"
  printf '\x40\x00\x00\x00PE\x00\x00\x4c\x01' >>"$dossier/vieux.exe"
  resultat="$(LC_ALL=C.UTF-8 "$cli_linux" launch "C:\\$nom\\vieux.exe")"
  case "$resultat" in
    *"vieux.exe est un programme Windows 32 bits"*"wine32:i386"*) echo "Programme 32 bits refusé : $resultat" ;;
    *) echo "launch d'un programme 32 bits a répondu $resultat" >&2; exit 1 ;;
  esac
fi

resultat="$("$cli_linux" launch "C:\\$nom\\Épopée héroïque")"
[ "$resultat" = '"OK"' ] || { echo "launch du dossier a répondu $resultat" >&2; exit 1; }
attendre_lignes "$dossier/dossiers.txt" 1
if [ "$(cat "$dossier/dossiers.txt")" != "$prefixe/dosdevices/c:/$nom/Épopée héroïque" ]; then
  echo "Le gestionnaire de fichiers a reçu : $(cat "$dossier/dossiers.txt")" >&2
  exit 1
fi
[ "$(wc -l <"$jeu/lancements.txt")" -eq "$lignes" ] || { echo "Le dossier est passé par Wine" >&2; exit 1; }
echo "Le dossier est allé au gestionnaire de fichiers"
