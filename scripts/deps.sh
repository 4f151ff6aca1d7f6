#!/usr/bin/env bash
# Installs what building, running and testing need, on Debian 12, as root.
# Only packages that are missing are installed, so a second run is quick.
set -euo pipefail

build_pkgs=(cmake g++ make pkg-config qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev
            libsqlite3-dev libjpeg-dev libxcb1-dev libgtest-dev libbenchmark-dev sqlite3
            libx11-dev libxfixes-dev libxcb-xtest0-dev fonts-wqy-microhei adwaita-icon-theme
            xdg-utils libqt6svg6)
build_pkgs+=(qt6-translations-l10n) # Qt's own texts (buttons, file dialog) in the system's language
test_pkgs=(xvfb xauth openbox tint2 xdotool x11-utils imagemagick procps time
           clang-14 libclang-rt-14-dev desktop-file-utils python3-gi gir1.2-glib-2.0 dbus-daemon
           gdb) # gdb: where a program that hangs in an end-to-end test waits, for its report

want=("${build_pkgs[@]}")
if [ "${1:-}" = "--test" ]; then want+=("${test_pkgs[@]}"); fi

missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
