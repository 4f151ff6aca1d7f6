#!/usr/bin/env bash
# Remakes docs/tarnelo-and-cendrix.png, the README's picture, from what the end-to-end tests
# photograph: the launcher in two of its skins beside the editor, all on the shipped data.db.
#   bash docs/refresh-picture.sh [build dir, default build-test]
# The build dir must be configured with the tests (scripts/test.sh makes build-test).
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath "${1:-build-test}")"
cmake --build "$build" -j"$(nproc)" >/dev/null
(cd "$build" && ctest -R 'e2e\.(launcher_skins|editor_screenshot)$' --output-on-failure --timeout 300)

shots="$build/e2e-artifacts"
for f in skin-春草绿.png skin-冷艳紫.png cendrix-shipped.png; do
  [ -s "$shots/$f" ] || { echo "refresh-picture: $shots/$f is missing (did the e2e tests skip?)" >&2; exit 1; }
done
# Side by side on white, tops aligned, a gap between them.
convert -background white "$shots/skin-春草绿.png" -size 16x1 xc:white "$shots/skin-冷艳紫.png" \
        -size 16x1 xc:white "$shots/cendrix-shipped.png" -gravity north +append \
        -bordercolor white -border 8 docs/tarnelo-and-cendrix.png
echo "docs/tarnelo-and-cendrix.png: $(identify -format '%wx%h' docs/tarnelo-and-cendrix.png)"
