#!/usr/bin/env bash
# Makes the Windows installer with cpack, twice, and checks that the two are
# the same bytes (a user can check what they run against the build), then
# puts it where the installer's tests run it.
#   installeur_windows.sh CPACK BUILD_FOLDER DESTINATION
set -euo pipefail
cpack="$1"
construction="$2"
destination="$3"
paquets=$(mktemp -d)
trap 'rm -rf "$paquets"' EXIT

for essai in 1 2; do
  (cd "$construction" && "$cpack" -G NSIS -B "$paquets/$essai" >/dev/null)
done
installeurs=("$paquets"/1/kestravon-*-windows-x64-setup.exe)
[ ${#installeurs[@]} -eq 1 ] && [ -f "${installeurs[0]}" ] ||
  { echo "pas d'installeur kestravon-<version>-windows-x64-setup.exe" >&2; exit 1; }
installeur="${installeurs[0]}"
nom=$(basename "$installeur")
if ! cmp "$installeur" "$paquets/2/$nom"; then
  echo "deux installeurs faits du même arbre diffèrent" >&2
  exit 1
fi

rm -rf "$destination"
mkdir -p "$destination"
cp "$installeur" "$destination/"
echo "$nom : $(stat -c %s "$installeur") octets"
