#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the tests and the launcher need.
# Does nothing when they are all there already.
set -euo pipefail

paquets=(
  cmake ninja-build g++ pkg-config
  nlohmann-json3-dev libwebkit2gtk-4.1-dev libx11-dev
  esbuild                                  # bundles the page's modules
  librsvg2-bin                             # the icon's PNG sizes
  libgtest-dev
  xvfb xauth shared-mime-info
  openbox                                  # full screen, for the one window test that needs a window manager
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi  # the window as a screen reader reads it
  dpkg-dev file lintian appstream desktop-file-utils man-db  # the Debian package and its checks
  fonts-noto-cjk fonts-noto-color-emoji fonts-noto-core      # every name drawn: CJK, emoji, Arabic
  "$@"
)

manquants=()
for paquet in "${paquets[@]}"; do
  dpkg-query -W -f='${Status}' "$paquet" 2>/dev/null | grep -q '^install ok installed$' || manquants+=("$paquet")
done
[ ${#manquants[@]} -eq 0 ] && exit 0

echo "Installation des paquets : ${manquants[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# A desktop's automatic updates hold apt's lock for minutes: wait for it.
attente=(-o DPkg::Lock::Timeout=600)
$sudo apt-get "${attente[@]}" update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get "${attente[@]}" install -y -q --no-install-recommends "${manquants[@]}"
