#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors, and runs every test: unit, widget
# (offscreen), then end-to-end (Xvfb with openbox and tint2); then the unit and widget tests
# again under AddressSanitizer and UndefinedBehaviorSanitizer, with the bad data.db corpus of
# the end-to-end tests on the sanitizer build's programs; then every fuzz target for 30
# seconds (clang, libFuzzer, ASan and UBSan).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh --test
jobs="$(nproc)"

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORNEX_WERROR=ON >/dev/null
cmake --build build-test -j"$jobs"
(cd build-test && ctest -j"$jobs" --output-on-failure --timeout 300 -LE e2e)
# Each end-to-end test runs an X server, a window manager, a panel and the programs: half as
# many at a time as there are cores, so a busy machine still gives each its share.
(cd build-test && ctest -j"$(((jobs + 1) / 2))" --output-on-failure -L e2e)

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVORNEX_WERROR=ON -DVORNEX_SANITIZE=ON \
      -DVORNEX_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest -j"$jobs" --output-on-failure --timeout 300 -LE e2e)
# The bad data.db corpus once more, on the sanitizer build's programs.
(cd build-asan && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
   ctest --output-on-failure --timeout 600 -R '^e2e\.bad_data_db$')

cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DVORNEX_FUZZ=ON -DVORNEX_TESTS=OFF -DVORNEX_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" --target fuzzers
FUZZ_JOBS="$jobs" bash scripts/fuzz.sh build-fuzz 30
