/*
 * Checks Platform::SnapToWorkArea, which moves a window's top-left point onto a work-area edge
 * when that edge is fewer than ten pixels away on either side, and leaves it alone otherwise. Each
 * table row gives a starting point and the expected point for one window size in one work area.
 * The second test uses an area with an offset and a window nearly as wide as the area, where both
 * the left and the right edge are in range.
 */
#include "platform/controls/ScreenSnap.h"

#include <gtest/gtest.h>

namespace {

struct SnapCase
{
    const char *name;
    QPoint from;
    QPoint expected;
};

TEST(ScreenSnap, EdgesCloserThanTenPixelsSnap)
{
    const QRect work(0, 0, 1920, 1050); // a panel takes the bottom 30 pixels
    const QSize size(174, 639);
    const SnapCase cases[] = {
        {"free", {500, 200}, {500, 200}},
        {"left 9", {9, 200}, {0, 200}},
        {"left 10 stays", {10, 200}, {10, 200}},
        {"left -9", {-9, 200}, {0, 200}},
        {"top 9", {500, 9}, {500, 0}},
        {"top -9", {500, -9}, {500, 0}},
        {"top -10 stays", {500, -10}, {500, -10}},
        {"right 9 short", {1920 - 174 - 9, 200}, {1920 - 174, 200}},
        {"right 9 beyond", {1920 - 174 + 9, 200}, {1920 - 174, 200}},
        {"right 10 stays", {1920 - 174 - 10, 200}, {1920 - 174 - 10, 200}},
        {"bottom 5", {500, 1050 - 639 - 5}, {500, 1050 - 639}},
        {"corner", {1920 - 170, 4}, {1920 - 174, 0}},
        {"origin is never snapped", {0, 0}, {0, 0}},
        {"hidden at the top", {500, 3 - 639}, {500, 3 - 639}},
    };
    for (const SnapCase &c : cases)
        EXPECT_EQ(Platform::SnapToWorkArea(c.from, size, work), c.expected) << c.name;
}

TEST(ScreenSnap, WorkAreaWithAnOffsetAndRightOverrulesLeft)
{
    // A window as wide as the area: the left edge snaps first, the right edge then wins.
    const QRect work(100, 50, 180, 700);
    // Left edge 103 is 3 from 100 and snaps to 100; the right edge is then 274, 6 short of 280, so
    // x becomes 106. Top 55 is 5 from 50 and snaps to 50.
    EXPECT_EQ(Platform::SnapToWorkArea(QPoint(103, 55), QSize(174, 100), work), QPoint(106, 50));
}

} // namespace
