#pragma once

// The launcher's own design numbers. CMake reads the "constexpr int" lines for the end-to-end
// scripts (tests/e2e/lib/design.sh): keep each on one line of that form.

namespace LauncherDesign {

// Without a saved position the bar stands this far from the top and from the right edge.
constexpr int kDefaultMargin = 20;

} // namespace LauncherDesign
