#!/usr/bin/env bash
# Makes the Windows zip with cpack, checks what it holds, and unzips it for
# the tests that run the launcher as a user installs it.
#   archive_windows.sh CPACK BUILD_FOLDER DESTINATION
set -euo pipefail
cpack="$1"
construction="$2"
destination="$3"
paquets=$(mktemp -d)
trap 'rm -rf "$paquets"' EXIT

(cd "$construction" && "$cpack" -G ZIP -B "$paquets" >/dev/null)
archives=("$paquets"/kestravon-*-windows-x64.zip)
[ ${#archives[@]} -eq 1 ] && [ -f "${archives[0]}" ] || { echo "pas d'archive kestravon-<version>-windows-x64.zip" >&2; exit 1; }
archive="${archives[0]}"
nom=$(basename "$archive" .zip)

# One folder named as the archive, holding exactly what a user needs.
attendu="$nom/LICENCE-WebView2.txt
$nom/LISEZMOI.txt
$nom/WebView2Loader.dll
$nom/kestravon-cli.exe
$nom/kestravon.exe
$nom/ui/"
liste=$(cmake -E tar tf "$archive")
obtenu=$(sed -n "s#^\($nom/[^/]\+/\?\).*#\1#p" <<<"$liste" | sort -u)
if [ "$obtenu" != "$attendu" ]; then
  echo "contenu inattendu de $nom.zip :" >&2
  diff <(echo "$attendu") <(echo "$obtenu") >&2 || true
  exit 1
fi
grep -qx "$nom/ui/index.html" <<<"$liste" || { echo "ui/index.html manque" >&2; exit 1; }

rm -rf "$destination"
mkdir -p "$destination"
(cd "$destination" && cmake -E tar xf "$archive")

# Windows before 10 1607 lacks the per-monitor DPI functions: the program
# looks them up, and imports none, so that it starts there too.
if x86_64-w64-mingw32-objdump -p "$destination/$nom/kestravon.exe" |
   grep -E 'GetDpiFor|ForDpi|SetProcessDpiAwarenessContext' >&2; then
  echo "kestravon.exe importe des fonctions de Windows 10 1607" >&2
  exit 1
fi
echo "$nom.zip : $(stat -c %s "$archive") octets"
