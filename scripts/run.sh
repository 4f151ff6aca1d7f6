#!/usr/bin/env bash
# Installs what is missing, builds the two programs and their program folder (build/dist:
# Tarnelo, Cendrix, data.db, skins, .desktop files, icons) and nothing else, and starts the
# launcher there, its working directory. The tests and benchmarks build in scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORNEX_TESTS=OFF -DVORNEX_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target program_folder
cd build/dist
# Docking, auto-hide and the saved position need X11; on Wayland run through XWayland.
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-xcb}"
exec ./Tarnelo
