#!/usr/bin/env bash
# Installs what is missing, builds, and starts the launcher from the program folder
# (build/dist: Tarnelo, Cendrix, data.db, skins), which is its working directory.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
cd build/dist
# Docking, auto-hide and the saved position need X11; on Wayland run through XWayland.
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-xcb}"
exec ./Tarnelo
