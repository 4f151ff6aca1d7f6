#pragma once

// Where the launcher window goes at the screen's top and right edges: the docking class the
// auto-hide watcher sees, the place it restores, the place the mover hides the window at, and
// the tray's show rules. Pure arithmetic on signed pixels, so it is tested without a window.
// The screen is always the primary monitor, whatever monitor the window is on.
//
// The mover and the show change the top and the left as two moves, each through the screen
// snap, so each step is a function of its own that gives the new value, or none when that
// step leaves the window alone; the whole place is there for the tests.

#include <optional>

namespace Docking {

struct Place
{
    int left = 0;
    int top = 0;
    friend bool operator==(const Place &, const Place &) = default;
};

enum class DockClass { TopDocked, RightDocked, Undocked };

// How far the window's right side lies beyond the screen's right edge (negative inside it).
// Wide enough that no place, however far off, wraps round.
long long Overhang(int left, int width, int screenWidth);

// The top wins: a window at the top that also sticks out at the right is top-docked.
DockClass ClassOf(Place window, int width, int screenWidth);

// Where the watcher holds a docked window while the pointer is over it: top-docked at top 0
// with its left kept, right-docked at its top with its right side on the screen edge. An
// undocked window keeps its place.
Place RestorePlace(Place window, int width, int screenWidth);

// The mover. Within 20 pixels of the top the window goes up, leaving its bottom 3 rows, and a
// right side beyond the screen edge is then pulled in onto it; otherwise, within 20 pixels of
// the right edge it goes right, leaving its left 4 columns; otherwise it stays.
std::optional<int> HiddenTop(Place window, int height);
std::optional<int> PulledInLeft(Place window, int width, int screenWidth); // after HiddenTop
std::optional<int> HiddenRightLeft(Place window, int width, int screenWidth);
Place HiddenPlace(Place window, int width, int height, int screenWidth);

// The tray's show: a window above the screen or below its bottom comes back at top 2, one
// standing further right than 10 pixels short of the edge comes back 20 pixels inside it. The
// left edge is not tested.
std::optional<int> ShowTop(Place window, int screenHeight);
std::optional<int> ShowLeft(Place window, int width, int screenWidth);
Place ShowPlace(Place window, int width, int screenWidth, int screenHeight);

} // namespace Docking
