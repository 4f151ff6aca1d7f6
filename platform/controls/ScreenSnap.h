#pragma once

// The form's screen snap: a window moved close to an edge of the work area lands on it.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace Platform {

// The form's screen snap: each edge closer than `distance` to the same edge of the work area
// is put on it, left, top, right, bottom in that order. (0, 0) is never snapped.
QPoint SnapToWorkArea(const QPoint &topLeft, const QSize &size, const QRect &workArea,
                      int distance = 10);

// Applies SnapToWorkArea to every move of `window` that keeps its size, by the user or by
// code. The filter is owned by the window.
void InstallScreenSnap(QWidget *window, int distance = 10);

} // namespace Platform
