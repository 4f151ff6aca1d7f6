#!/usr/bin/env bash
# The install the README gives right after scripts/run.sh: a fresh build configured and built as
# run.sh does (no tests, no benchmarks, only the program folder's target), on a machine without
# Qt's Test module, then cmake --install into a new prefix. Everything an install puts in place
# must be there without another build.
set -euo pipefail
fail() {
  printf 'FAIL: %s\n' "$*" >&2
  exit 1
}
[ -n "${E2E_SOURCE:-}" ] && [ -n "${E2E_CMAKE:-}" ] && [ -n "${E2E_OUT:-}" ] ||
  fail "E2E_SOURCE, E2E_CMAKE or E2E_OUT is not set (run through ctest)"
# shellcheck source=/dev/null
source "${E2E_DESIGN:?E2E_DESIGN names design.sh, made by CMake}"
source "$(dirname "$0")/lib/installed.sh"

# run.sh's own configure options and build target, so the two cannot drift apart.
run_sh="$E2E_SOURCE/scripts/run.sh"
mapfile -t options < <(grep -E '^cmake -S \. -B build ' "$run_sh" | grep -oE -- '-D[A-Za-z_]+=[^ ]+')
target="$(grep -E '^cmake --build build ' "$run_sh" | grep -oE -- '--target [a-z_]+' | cut -d' ' -f2)"
[ "${#options[@]}" -gt 0 ] && [ -n "$target" ] || fail "cannot read the configure options and target from $run_sh"

rm -rf "$E2E_OUT"
mkdir -p "$E2E_OUT"
build="$E2E_OUT/build"
prefix="$E2E_OUT/prefix"
# The caller's compiler and its launcher (ccache), so the build costs what it costs there.
extra=(-DCMAKE_CXX_COMPILER="${E2E_CXX_COMPILER:-c++}")
[ -n "${E2E_CXX_LAUNCHER:-}" ] && extra+=(-DCMAKE_CXX_COMPILER_LAUNCHER="$E2E_CXX_LAUNCHER")
"$E2E_CMAKE" -S "$E2E_SOURCE" -B "$build" "${options[@]}" "${extra[@]}" \
  -DCMAKE_DISABLE_FIND_PACKAGE_Qt6Test=ON >"$E2E_OUT/configure.log" 2>&1 ||
  fail "configuring as run.sh does (${options[*]}) without Qt's Test module failed: $(tail -5 "$E2E_OUT/configure.log")"
"$E2E_CMAKE" --build "$build" -j"$(nproc)" --target "$target" >"$E2E_OUT/build.log" 2>&1 ||
  fail "building $target failed: $(tail -5 "$E2E_OUT/build.log")"
"$E2E_CMAKE" --install "$build" --prefix "$prefix" >"$E2E_OUT/install.log" 2>&1 ||
  fail "cmake --install after building $target failed: $(tail -5 "$E2E_OUT/install.log")"

expect_installed "$prefix"
rm -rf "$build"
printf 'install after %s: passed\n' "$target" >&2
