#pragma once

#include <QPoint>
#include <QRect>

#include <functional>
#include <optional>

class QWidget;

namespace Platform {

// Switches the topmost state in place: the native window, its shape and its place stay.
void SetStayOnTop(QWidget *window, bool onTop);
bool IsStayOnTop(const QWidget *window);

// No taskbar (or pager) button for this window. Call before every show: the window manager
// drops the state when the window is unmapped.
void KeepOffTaskbar(QWidget *window);
// Gives a mapped window its taskbar button back (for a minimised window that must stay
// reachable); KeepOffTaskbar takes it away again.
void ShowOnTaskbar(QWidget *window);
// Lets the program's own moves put the window mostly beyond the top or right screen edge. A
// window manager may keep part of a window on screen when the program moves it (openbox keeps
// a tenth of it there) unless the window claims that edge; the claim is a partial strut of
// one pixel on the top and right edges over an empty range, which reserves no work area.
void AllowPlacesBeyondEdges(QWidget *window);
// Where the X server has the window's top-left corner now, or none (not on X11, no native
// window). Qt's own idea can lag behind: openbox takes a window on in a frame made at 0, 0
// and moves that frame, and on a loaded machine Qt may keep the 0, 0 it read in between.
std::optional<QPoint> NativeWindowPos(const QWidget *window);
// Runs `show` (the window's own QWidget::setVisible(true)) so that the window manager and any
// taskbar see the window with the skip-taskbar state from its first map on.
void ShowKeptOffTaskbar(QWidget *window, const std::function<void()> &show);

// Whether the left mouse button is held now, as the window system knows it. Qt's own idea
// goes stale after a window manager's move, which takes the release for itself; on xcb the
// server is asked, elsewhere Qt's state is the answer.
bool LeftButtonHeld();

// The primary screen at its full size, and the work area of the screen nearest to a rectangle.
QRect PrimaryScreenRect();
QRect WorkAreaNear(const QRect &window);

} // namespace Platform
