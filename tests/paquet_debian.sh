#!/usr/bin/env bash
# The Debian package end to end: built by cpack, checked by lintian,
# desktop-file-validate and appstreamcli, installed with apt, its programs
# run from an unrelated folder (the window as its menu entry starts it),
# then purged: nothing of it may be left. Needs root; a kestravon already
# installed on the machine is left alone and the test skipped.
# Usage: paquet_debian.sh BUILD_DIR LAUNCHER_TESTS
set -euo pipefail
construction="$1"
tests_lanceur="$2"
ici="$(cd "$(dirname "$0")" && pwd)"
id=fr.kestravon.Kestravon

if [ "$(id -u)" -ne 0 ]; then
  echo "Installer un paquet demande root : test sauté."
  exit 77
fi
if dpkg-query -W -f='${Status}' kestravon 2>/dev/null | grep -q ' installed$'; then
  echo "kestravon est déjà installé sur cette machine : test sauté plutôt que de le retirer."
  exit 77
fi

travail="$(mktemp -d "${TMPDIR:-/tmp}/kestravon-paquet-XXXXXX")"
installe=0
nettoyer() {
  [ "$installe" -eq 0 ] || DEBIAN_FRONTEND=noninteractive apt-get purge -y -q kestravon >/dev/null 2>&1 || true
  rm -rf "$travail"
}
trap nettoyer EXIT

rm -f "$construction"/kestravon_*.deb
(cd "$construction" && cpack -G DEB >"$travail/cpack.log") || { cat "$travail/cpack.log" >&2; exit 1; }
paquet="$(echo "$construction"/kestravon_*_amd64.deb)"
[ -f "$paquet" ] || { echo "Pas de paquet kestravon_<version>_amd64.deb dans $construction" >&2; exit 1; }
echo "Paquet : $(basename "$paquet"), $(stat -c %s "$paquet") octets"
dpkg-deb -f "$paquet" Installed-Size Depends Recommends

if ! lintian --fail-on error,warning "$paquet" >"$travail/lintian.log" 2>&1; then
  echo "lintian signale des erreurs ou des avertissements :" >&2
  cat "$travail/lintian.log" >&2
  exit 1
fi
echo "lintian : ni erreur ni avertissement"

dpkg-deb -x "$paquet" "$travail/contenu"
desktop-file-validate "$travail/contenu/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$travail/contenu/usr/share/metainfo/$id.metainfo.xml"

installe=1
DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$paquet" >"$travail/apt.log" 2>&1 ||
  { cat "$travail/apt.log" >&2; exit 1; }
dpkg -L kestravon >"$travail/fichiers.txt"

# From an unrelated folder, in a prefix with no Steam: the custom game only.
mkdir -p "$travail/ailleurs"
cd "$travail/ailleurs"
export WINEPREFIX="$travail/prefixe"
[ "$(command -v kestravon-cli)" = /usr/bin/kestravon-cli ]
ajout="$(kestravon-cli add "Jeu d'essai" /usr/bin/kestravon-cli)"
case "$ajout" in '{"succes":true,'*) ;; *) echo "add : $ajout" >&2; exit 1 ;; esac
catalogue="$(kestravon-cli scan)"
case "$catalogue" in '[{"nom":"Jeu d'"'"'essai"'*) echo "scan : $catalogue" ;; *) echo "scan : $catalogue" >&2; exit 1 ;; esac
[ "$(man -w kestravon-cli)" = /usr/share/man/man1/kestravon-cli.1.gz ]

# The window, as the menu entry starts it.
resultat="$("$ici/sous_xvfb.sh" "$tests_lanceur" --gtest_filter=LanceurTest.PaquetParSonEntreeDeBureau 2>&1)" ||
  { echo "$resultat" >&2; exit 1; }
if ! grep -q '^\[  PASSED  \] 1 test' <<<"$resultat" || grep -q '^\[  SKIPPED \]' <<<"$resultat"; then
  echo "$resultat" >&2
  exit 1
fi
grep '^screenshot:' <<<"$resultat" || true

DEBIAN_FRONTEND=noninteractive apt-get purge -y -q kestravon >"$travail/apt.log" 2>&1 || { cat "$travail/apt.log" >&2; exit 1; }
installe=0
restes=()
while read -r chemin; do
  if [ -d "$chemin" ] && [ ! -L "$chemin" ]; then
    case "$chemin" in *kestravon*) restes+=("$chemin") ;; esac
  elif [ -e "$chemin" ] || [ -L "$chemin" ]; then
    restes+=("$chemin")
  fi
done <"$travail/fichiers.txt"
if [ ${#restes[@]} -gt 0 ] || dpkg-query -W kestravon >/dev/null 2>&1; then
  echo "Après la purge, il reste : ${restes[*]} $(dpkg-query -W kestravon 2>/dev/null)" >&2
  exit 1
fi
echo "Installé, essayé, purgé : rien n'en reste."
