/*
 * Checks that Platform::CreateRoundRectRgn keeps its rectangle and corner ellipse size, and that
 * toRegion turns them into a QRegion with rounded corners. The cases cover a window-sized region,
 * the shape of one corner, and degenerate sizes.
 */
#include "platform/os/WindowRegion.h"

#include <gtest/gtest.h>

TEST(WindowRegion, WindowOf639PixelsGetsItsRegion)
{
    const int width = 174, height = 639;
    // The region reaches one column and five rows past the window. The bounds show the right and
    // bottom arguments as exclusive: (0, 0, 175, 644) becomes a 175 by 644 rectangle.
    const auto r = Platform::CreateRoundRectRgn(0, 0, width + 1, height + 5, 9, 9);
    EXPECT_EQ(r.bounds(), QRect(0, 0, 175, 644));
    EXPECT_EQ(r.ellipseWidth, 9);
    EXPECT_EQ(r.ellipseHeight, 9);

    const QRegion region = r.toRegion();
    EXPECT_EQ(region.boundingRect(), QRect(0, 0, 175, 644));
    // Top corners cut, the middle and the bottom edge (which lies below the window) whole.
    EXPECT_FALSE(region.contains(QPoint(0, 0)));
    EXPECT_FALSE(region.contains(QPoint(174, 0)));
    EXPECT_TRUE(region.contains(QPoint(4, 0)));
    EXPECT_TRUE(region.contains(QPoint(0, 5)));
    EXPECT_TRUE(region.contains(QPoint(173, 5)));
    // Row 638 is five rows above the region's last row, 643. That puts it past the bottom corner
    // arcs, so both ends of the window's last row are covered.
    EXPECT_TRUE(region.contains(QPoint(0, 638)));   // the window's last row, bottom-left
    EXPECT_TRUE(region.contains(QPoint(173, 638))); // and bottom-right: square
    EXPECT_FALSE(region.contains(QPoint(175, 10))); // right edge exclusive
}

TEST(WindowRegion, CornerIsSymmetricAndShrinksTowardTheEdge)
{
    const QRegion region = Platform::CreateRoundRectRgn(0, 0, 100, 100, 9, 9).toRegion();
    auto firstInRow = [&](int y) {
        for (int x = 0; x < 100; ++x)
            if (region.contains(QPoint(x, y)))
                return x;
        return -1;
    };
    // The first covered column moves right as the row nears the top edge, so the corner cuts
    // deepest at row 0.
    EXPECT_GT(firstInRow(0), firstInRow(2));
    EXPECT_GE(firstInRow(2), firstInRow(4));
    EXPECT_EQ(firstInRow(50), 0);
    for (int y = 0; y < 5; ++y) {
        const int left = firstInRow(y);
        // If row y starts at column left, it must end at column 99 - left and leave 100 - left
        // uncovered. This makes each row symmetric about the centre.
        EXPECT_TRUE(region.contains(QPoint(99 - left, y))) << y;
        EXPECT_FALSE(region.contains(QPoint(100 - left, y))) << y;
        EXPECT_EQ(firstInRow(99 - y), left) << y; // bottom mirrors top
    }
}

TEST(WindowRegion, DegenerateInputs)
{
    // A zero-width rectangle yields an empty region.
    EXPECT_TRUE(Platform::CreateRoundRectRgn(0, 0, 0, 10, 9, 9).toRegion().isEmpty());
    // A zero ellipse gives a plain rectangle with no cut corners.
    EXPECT_EQ(Platform::CreateRoundRectRgn(0, 0, 10, 10, 0, 0).toRegion(), QRegion(0, 0, 10, 10));
    // Swapped corners are put in order by bounds().
    EXPECT_EQ(Platform::CreateRoundRectRgn(10, 10, 0, 0, 0, 0).bounds(), QRect(0, 0, 10, 10));
}
