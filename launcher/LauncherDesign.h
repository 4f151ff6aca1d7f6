#pragma once

// The launcher's own design numbers. CMake reads the "constexpr int" lines for the end-to-end
// scripts (tests/e2e/lib/design.sh): keep each on one line of that form.

namespace LauncherDesign {

// Without a saved position the bar stands this far from the top and from the right edge.
constexpr int kDefaultMargin = 20;

// The frame around the category bar: the title bar's height, each side border's width and
// the bottom edge's height; what the frame takes across (both borders) and down (title and
// bottom edge).
constexpr int kTitleBarHeight = 26;
constexpr int kBorderWidth = 8;
constexpr int kBottomEdgeHeight = 8;
constexpr int kFrameAcross = 16;
constexpr int kFrameDown = 34;
static_assert(kFrameAcross == 2 * kBorderWidth && kFrameDown == kTitleBarHeight + kBottomEdgeHeight);

// The title bar's left part (the title) and right part (the two buttons) keep their widths.
constexpr int kTitleLeftWidth = 57;
constexpr int kTitleRightWidth = 81;
// The title text's place in the left part; the two buttons' places in the right part.
constexpr int kTitleTextLeft = 8;
constexpr int kTitleTextTop = 8;
constexpr int kMinimiseButtonLeft = 14;
constexpr int kCloseButtonLeft = 45;
constexpr int kButtonTop = 6;
constexpr int kButtonWidth = 28;
constexpr int kButtonHeight = 15;

// The window region: the rounded rectangle reaches one pixel past the right side and five
// below the bottom, so only the top corners are rounded, with a 9 × 9 corner ellipse.
constexpr int kRegionExtraRight = 1;
constexpr int kRegionExtraBottom = 5;
constexpr int kRegionCorner = 9;

// A stored height below this leaves no room for the frame and one header: the default height
// (DataFormat::kDefaultFormHeight) stands instead.
constexpr int kLowestHeight = 60;

} // namespace LauncherDesign
