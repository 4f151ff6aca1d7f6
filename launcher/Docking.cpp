/*
 * Implements the edge rules as pure functions of a Place and the sizes passed in, returning new
 * values and touching no window. RestorePlace branches on ClassOf. HiddenPlace chains HiddenTop
 * then PulledInLeft, or else HiddenRightLeft, and ShowPlace applies ShowTop and ShowLeft
 * independently. Every right-edge test goes through Overhang, so the sum is taken in long long.
 */
#include "Docking.h"

namespace Docking {

namespace {

constexpr int kTopDockLimit = 3; // the watcher: a top of at most 3 is docked
constexpr int kMoverLimit = 20;  // the mover hides within 20 pixels of an edge
constexpr int kTopStrip = 3;     // rows left on screen at the top
constexpr int kRightStrip = 4;   // columns left on screen at the right
constexpr int kShowTop = 2;
constexpr int kShowMargin = 10;
constexpr int kShowInset = 20;

} // namespace

long long Overhang(int left, int width, int screenWidth)
{
    return static_cast<long long>(left) + width - screenWidth;
}

DockClass ClassOf(Place window, int width, int screenWidth)
{
    if (window.top <= kTopDockLimit)
        return DockClass::TopDocked;
    // With screen 1920 and width 300, left 1620 gives overhang 0, which already counts as
    // RightDocked.
    if (Overhang(window.left, width, screenWidth) >= 0)
        return DockClass::RightDocked;
    return DockClass::Undocked;
}

Place RestorePlace(Place window, int width, int screenWidth)
{
    switch (ClassOf(window, width, screenWidth)) {
    case DockClass::TopDocked:
        return {window.left, 0};
    case DockClass::RightDocked:
        return {screenWidth - width, window.top};
    case DockClass::Undocked:
        break;
    }
    return window;
}

std::optional<int> HiddenTop(Place window, int height)
{
    // Example: height 400 at top 15 gives top 3 - 400 = -397, so screen rows 0 to 2 still show the
    // window.
    if (window.top <= kMoverLimit)
        return kTopStrip - height;
    return std::nullopt;
}

std::optional<int> PulledInLeft(Place window, int width, int screenWidth)
{
    if (Overhang(window.left, width, screenWidth) > 0)
        return screenWidth - width;
    return std::nullopt;
}

std::optional<int> HiddenRightLeft(Place window, int width, int screenWidth)
{
    // The top test repeats HiddenTop's, so this step alone agrees with HiddenPlace's else branch.
    // Example: left 1600, width 300, screen 1920 gives overhang -20, still within the limit, so
    // left becomes 1916.
    if (window.top > kMoverLimit && Overhang(window.left, width, screenWidth) >= -kMoverLimit)
        return screenWidth - kRightStrip;
    return std::nullopt;
}

Place HiddenPlace(Place window, int width, int height, int screenWidth)
{
    if (const auto top = HiddenTop(window, height)) {
        window.top = *top;
        if (const auto left = PulledInLeft(window, width, screenWidth))
            window.left = *left;
    } else if (const auto left = HiddenRightLeft(window, width, screenWidth)) {
        window.left = *left;
    }
    return window;
}

std::optional<int> ShowTop(Place window, int screenHeight)
{
    if (window.top < 0 || window.top > screenHeight)
        return kShowTop;
    return std::nullopt;
}

std::optional<int> ShowLeft(Place window, int width, int screenWidth)
{
    // Compared in long long so screenWidth - 10 cannot wrap. Left 1915 on a 1920 screen passes
    // and, with width 300, comes back at 1600.
    if (static_cast<long long>(window.left) > static_cast<long long>(screenWidth) - kShowMargin)
        return screenWidth - width - kShowInset;
    return std::nullopt;
}

Place ShowPlace(Place window, int width, int screenWidth, int screenHeight)
{
    if (const auto top = ShowTop(window, screenHeight))
        window.top = *top;
    if (const auto left = ShowLeft(window, width, screenWidth))
        window.left = *left;
    return window;
}

} // namespace Docking
