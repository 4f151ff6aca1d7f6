/*
 * SnapToWorkArea computes where a window's top-left should go when its edges come near the work
 * area's edges. ScreenSnapFilter is owned by the window and watches its Move and Resize events. It
 * applies the snap when a move keeps the size, then moves the window there itself.
 */
#include "platform/controls/ScreenSnap.h"

#include "platform/os/WindowTraits.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <cstdlib>

namespace Platform {

QPoint SnapToWorkArea(const QPoint &topLeft, const QSize &size, const QRect &workArea, int distance)
{
    // (0, 0) comes back unchanged even when the work area starts elsewhere.
    if (topLeft == QPoint(0, 0))
        return topLeft;
    int left = topLeft.x();
    int top = topLeft.y();
    const int areaRight = workArea.x() + workArea.width();
    const int areaBottom = workArea.y() + workArea.height();
    // Later checks win: for area (0,0,1920,1040), distance 10, a 300×200 window at (5,835) becomes
    // (0,840).
    if (std::abs(left - workArea.x()) < distance)
        left = workArea.x();
    if (std::abs(top - workArea.y()) < distance)
        top = workArea.y();
    if (std::abs(left + size.width() - areaRight) < distance)
        left = areaRight - size.width();
    if (std::abs(top + size.height() - areaBottom) < distance)
        top = areaBottom - size.height();
    return QPoint(left, top);
}

namespace {

class ScreenSnapFilter : public QObject
{
public:
    ScreenSnapFilter(QWidget *window, int distance) : QObject(window), m_window(window), m_distance(distance) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Move && !m_snapping) {
            const QSize size = m_window->size();
            // A move that changes the size, such as dragging a top or left edge, is not snapped.
            // The first move, before any size is known, is snapped.
            if (size == m_lastSize || !m_lastSize.isValid()) {
                const QPoint pos = m_window->pos();
                const QPoint snapped = SnapToWorkArea(pos, size, WorkAreaNear(QRect(pos, size)), m_distance);
                if (snapped != pos) {
                    // Stops the Move caused by this move() call from being snapped a second time.
                    m_snapping = true;
                    m_window->move(snapped);
                    m_snapping = false;
                }
            }
            m_lastSize = size;
        } else if (watched == m_window && event->type() == QEvent::Resize) {
            m_lastSize = m_window->size();
        }
        // Returns false, so the window still receives every Move and Resize.
        return false;
    }

private:
    QPointer<QWidget> m_window;
    int m_distance;
    QSize m_lastSize;
    bool m_snapping = false;
};

} // namespace

void InstallScreenSnap(QWidget *window, int distance)
{
    window->installEventFilter(new ScreenSnapFilter(window, distance));
}

} // namespace Platform
