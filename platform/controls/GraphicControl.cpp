/*
 * Implements the windowless control base. The subclass's Paint draws in paintEvent, and mouse
 * input goes through the overridable MouseDown, MouseUp and MouseMove to the matching signals.
 * Click, double-click, enter and leave come from four flags: m_leftPressed and m_doubleClickPress
 * follow a left press until its release, while m_underPointer and m_leaveDeferred decide when
 * MouseEnter and MouseLeave run. A release off the control defers the leave by installing an
 * application-wide event filter, which the next mouse move anywhere, a re-entry or destruction
 * removes.
 */
#include "platform/controls/GraphicControl.h"

#include "platform/controls/Exceptions.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

namespace Platform {

QString NoParentWindowText(const QString &name)
{
    return QStringLiteral("Control '%1' has no parent window").arg(name);
}

} // namespace Platform

TGraphicControl::TGraphicControl(QWidget *parent) : QWidget(parent)
{
    // Windowless: the parent's background shows wherever the control draws nothing.
    setAutoFillBackground(false);
    // Moves are reported with no button held too.
    setMouseTracking(true);
}

TGraphicControl::~TGraphicControl()
{
    // A deferred leave still pending at destruction leaves an application-wide filter that must be
    // removed.
    if (m_leaveDeferred)
        QCoreApplication::instance()->removeEventFilter(this);
}

void TGraphicControl::SetBounds(int left, int top, int width, int height)
{
    // Unchanged bounds return early, so the resize notification runs only on a real change.
    if (QRect(left, top, width, height) == geometry())
        return;
    setGeometry(left, top, width, height);
    if (m_onResize)
        m_onResize();
}

void TGraphicControl::RequireParentWindow() const
{
    if (!parentWidget())
        throw Platform::Exception(Platform::NoParentWindowText(Name()));
}

void TGraphicControl::DrawOverRepaint(const std::function<void(QPainter &)> &drawing)
{
    RequireParentWindow();
    // repaint paints synchronously, so the extra drawing is used only by the paint it causes.
    m_drawAfterPaint = drawing;
    repaint();
    // A hidden control paints nothing now; a later paint must not draw it either.
    m_drawAfterPaint = nullptr;
}

void TGraphicControl::paintEvent(QPaintEvent *)
{
    QPainter canvas(this);
    Paint(canvas);
    if (m_drawAfterPaint)
        m_drawAfterPaint(canvas);
}

void TGraphicControl::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    emit OnMouseDown(this, button, shift, x, y);
}

void TGraphicControl::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    emit OnMouseUp(this, button, shift, x, y);
}

void TGraphicControl::MouseMove(Qt::KeyboardModifiers shift, int x, int y)
{
    emit OnMouseMove(this, shift, x, y);
}

void TGraphicControl::Press(QMouseEvent *event, bool doubleClick)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        m_leftPressed = true;
        // Remembered so the matching release raises no OnClick.
        m_doubleClickPress = doubleClick;
        if (doubleClick)
            emit OnDblClick();
    }
    MouseDown(event->button(), event->modifiers(), at.x(), at.y());
    event->accept();
}

void TGraphicControl::mousePressEvent(QMouseEvent *event)
{
    Press(event, false);
}

void TGraphicControl::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Only a left double-click counts as one; other buttons' double-clicks are plain presses.
    Press(event, event->button() == Qt::LeftButton);
}

void TGraphicControl::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton && m_leftPressed) {
        m_leftPressed = false;
        // Half-open bounds: for a 20-pixel-wide control, x 19 is inside and x 20 is not.
        const bool inside = at.x() >= 0 && at.x() < width() && at.y() >= 0 && at.y() < height();
        if (inside && !m_doubleClickPress)
            emit OnClick();
        m_doubleClickPress = false;
        if (!inside && m_underPointer) {
            // Qt sends the leave right after this release; the class library sends it with
            // the next pointer move, so the pressed picture stays until then.
            m_leaveDeferred = true;
            QCoreApplication::instance()->installEventFilter(this);
        }
    }
    MouseUp(event->button(), event->modifiers(), at.x(), at.y());
    event->accept();
}

void TGraphicControl::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    MouseMove(event->modifiers(), at.x(), at.y());
    event->accept();
}

void TGraphicControl::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (m_leaveDeferred) {
        // Back on the control before the leave came: it never stopped being under the pointer.
        EndDeferredLeave();
        return;
    }
    // No enter while a left press is held, and none repeated while already under the pointer.
    if (m_leftPressed || m_underPointer)
        return;
    m_underPointer = true;
    MouseEnter();
}

void TGraphicControl::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (m_leftPressed || m_leaveDeferred || !m_underPointer)
        return;
    m_underPointer = false;
    MouseLeave();
}

void TGraphicControl::EndDeferredLeave()
{
    m_leaveDeferred = false;
    QCoreApplication::instance()->removeEventFilter(this);
}

bool TGraphicControl::eventFilter(QObject *watched, QEvent *event)
{
    // Any mouse move in the application ends the deferral; the leave runs only if that move lies
    // outside the control, judged in its own coordinates.
    if (m_leaveDeferred && event->type() == QEvent::MouseMove) {
        EndDeferredLeave();
        const QPoint global = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
        if (!rect().contains(mapFromGlobal(global))) {
            m_underPointer = false;
            MouseLeave();
        }
    }
    return QWidget::eventFilter(watched, event);
}
