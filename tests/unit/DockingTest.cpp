/*
 * Checks Docking's placement rules against one fixed screen. ClassOf sorts a window's place into
 * top-docked, right-docked or free, and RestorePlace gives where a docked window belongs.
 * HiddenPlace gives where the window retreats to, and ShowPlace where it comes back. Each test
 * walks a table of named cases on both sides of every threshold, including lefts near INT_MAX and
 * INT_MIN. The last test feeds ShowPlace into ClassOf to check that the two agree.
 */
#include "Docking.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>

namespace Docking {
// Declared in namespace Docking so gtest finds it by argument-dependent lookup and prints a
// failing Place readably.
void PrintTo(const Place &place, std::ostream *out)
{
    *out << "(left " << place.left << ", top " << place.top << ")";
}
} // namespace Docking

using Docking::DockClass;
using Docking::Place;

namespace {

// A 1920 × 1080 primary screen and the launcher's width and a height of 639.
constexpr int SW = 1920;
constexpr int SH = 1080;
// The right-hand overhang in the case names is left + W - SW, so left SW - W = 1746 gives overhang
// 0 and 1745 gives -1.
constexpr int W = 174;
// The hidden top 3 - H = -636 leaves the window's bottom 3 pixels on the screen.
constexpr int H = 639;

struct ClassCase
{
    const char *name;
    Place window;
    DockClass expected;
    Place restore;
};

TEST(Docking, ClassAndRestorePlace)
{
    // The thresholds: top 3 or less is top-docked and beats the right edge, and overhang 0 or more
    // is right-docked. Restoring clamps the top to 0 and the left to SW - W = 1746.
    const ClassCase cases[] = {
        {"top 3 is top-docked", {500, 3}, DockClass::TopDocked, {500, 0}},
        {"top 4 inside the screen is free", {500, 4}, DockClass::Undocked, {500, 4}},
        {"top 0", {500, 0}, DockClass::TopDocked, {500, 0}},
        {"overhang 0 is right-docked", {SW - W, 300}, DockClass::RightDocked, {SW - W, 300}},
        {"overhang -1 is free", {SW - W - 1, 300}, DockClass::Undocked, {SW - W - 1, 300}},
        {"hidden at the right", {SW - 4, 300}, DockClass::RightDocked, {SW - W, 300}},
        {"top-right corner sticking out: the top wins", {SW - 100, 0}, DockClass::TopDocked,
         {SW - 100, 0}},
        {"hidden at the top", {500, 3 - H}, DockClass::TopDocked, {500, 0}},
        {"negative top, as on a monitor above", {500, -700}, DockClass::TopDocked, {500, 0}},
        {"on a monitor right of the primary one", {SW + 300, 300}, DockClass::RightDocked,
         {SW - W, 300}},
        {"beyond the left edge is free", {-100, 300}, DockClass::Undocked, {-100, 300}},
        {"far right does not wrap round", {INT_MAX - 10, 300}, DockClass::RightDocked,
         {SW - W, 300}},
        {"far left does not wrap round", {INT_MIN + 10, 300}, DockClass::Undocked,
         {INT_MIN + 10, 300}},
    };
    for (const ClassCase &c : cases) {
        EXPECT_EQ(Docking::ClassOf(c.window, W, SW), c.expected) << c.name;
        EXPECT_EQ(Docking::RestorePlace(c.window, W, SW), c.restore) << c.name;
    }
}

struct PlaceCase
{
    const char *name;
    Place window;
    Place expected;
};

TEST(Docking, HiddenPlace)
{
    // Hiding uses a 20-pixel reach. With top 20 or less the window goes to top 3 - H, and if it
    // also overhangs it is pulled in to left SW - W. Otherwise, with overhang -20 or more, it goes
    // to left SW - 4, leaving 4 columns visible.
    const PlaceCase cases[] = {
        {"top 20 hides at the top", {500, 20}, {500, 3 - H}},
        {"top 21 far from the right stays", {500, 21}, {500, 21}},
        {"top 0", {500, 0}, {500, 3 - H}},
        {"overhang -20 hides at the right", {SW - W - 20, 300}, {SW - 4, 300}},
        {"overhang -21 stays", {SW - W - 21, 300}, {SW - W - 21, 300}},
        {"overhang 0 below the top limit", {SW - W, 21}, {SW - 4, 21}},
        {"right-docked at top 4 hides at the top", {SW - W, 4}, {SW - W, 3 - H}},
        {"right-docked at top 20 hides at the top", {SW - W, 20}, {SW - W, 3 - H}},
        {"top-right corner is pulled in", {SW - 100, 0}, {SW - W, 3 - H}},
        {"at the top, overhang 0 is not pulled in", {SW - W, 0}, {SW - W, 3 - H}},
        {"already hidden at the top stays there", {500, 3 - H}, {500, 3 - H}},
        {"already hidden at the right stays there", {SW - 4, 300}, {SW - 4, 300}},
        {"on a monitor right of the primary one", {SW + 300, 300}, {SW - 4, 300}},
        {"negative top", {500, -700}, {500, 3 - H}},
        {"on a monitor right of the primary one, near its top", {SW + 300, 10}, {SW - W, 3 - H}},
    };
    for (const PlaceCase &c : cases)
        EXPECT_EQ(Docking::HiddenPlace(c.window, W, H, SW), c.expected) << c.name;
}

TEST(Docking, ShowPlace)
{
    // A top below 0 or above SH comes back at 2. A left beyond SW - 10 comes back at SW - W - 20 =
    // 1726. A left past the screen's left edge is never moved.
    const PlaceCase cases[] = {
        {"on screen stays", {500, 300}, {500, 300}},
        {"top -1 comes back at 2", {500, -1}, {500, 2}},
        {"top 0 stays", {500, 0}, {500, 0}},
        {"hidden at the top", {500, 3 - H}, {500, 2}},
        {"top exactly the screen height stays", {500, SH}, {500, SH}},
        {"top below the screen comes back at 2", {500, SH + 1}, {500, 2}},
        {"left exactly SW - 10 stays", {SW - 10, 300}, {SW - 10, 300}},
        {"left SW - 9 comes 20 pixels inside", {SW - 9, 300}, {SW - W - 20, 300}},
        {"hidden at the right", {SW - 4, 300}, {SW - W - 20, 300}},
        {"beyond the left edge is not moved", {-1000, 300}, {-1000, 300}},
        {"both at once", {SW + 50, -5}, {SW - W - 20, 2}},
    };
    for (const PlaceCase &c : cases)
        EXPECT_EQ(Docking::ShowPlace(c.window, W, SW, SH), c.expected) << c.name;
}

// After the show from the top edge the window stands at top 2, which the watcher counts as
// docked again once re-armed; from the right edge it stands 20 pixels inside and is free.
TEST(Docking, ShownWindowsDockAsTheWatcherSeesThem)
{
    // ShowPlace gives top 2, which is within the top-docked limit of 3. From the right it gives
    // overhang -20, which is below 0 and so free.
    EXPECT_EQ(Docking::ClassOf(Docking::ShowPlace({500, 3 - H}, W, SW, SH), W, SW),
              DockClass::TopDocked);
    EXPECT_EQ(Docking::ClassOf(Docking::ShowPlace({SW - 4, 300}, W, SW, SH), W, SW),
              DockClass::Undocked);
}

} // namespace
