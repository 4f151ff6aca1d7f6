/*
 * Implements a small picture button for use inside an edit box. Hover and press flags choose which
 * of three pictures is painted. Enter and leave set the hover flag, and while a left press is
 * held, moves keep it in step with the pointer. The clicked signal fires when a left press is
 * released over the button.
 */
#include "platform/controls/EditImageButton.h"

#include <QMouseEvent>
#include <QPainter>

namespace Platform {

EditImageButton::EditImageButton(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::ArrowCursor);
    setAttribute(Qt::WA_Hover);
}

void EditImageButton::setImages(const QPixmap &normal, const QPixmap &hot, const QPixmap &pressed)
{
    m_normal = normal;
    m_hot = hot;
    m_pressed = pressed;
    update();
}

EditImageButton::State EditImageButton::state() const
{
    if (m_down && m_hover)
        return State::Pressed;
    if (m_hover)
        return State::Hot;
    return State::Normal;
}

QSize EditImageButton::sizeHint() const
{
    // With no normal picture the button takes 16 by 16; a 32-pixel picture at pixel ratio 2 gives
    // 16.
    return m_normal.isNull() ? QSize(16, 16) : m_normal.deviceIndependentSize().toSize();
}

void EditImageButton::paintEvent(QPaintEvent *)
{
    // A missing hot or pressed picture falls back to the normal one.
    const QPixmap *picture = &m_normal;
    if (state() == State::Pressed && !m_pressed.isNull())
        picture = &m_pressed;
    else if (state() == State::Hot && !m_hot.isNull())
        picture = &m_hot;
    if (picture->isNull())
        return;
    QPainter painter(this);
    const QSize size = picture->deviceIndependentSize().toSize();
    painter.drawPixmap(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2),
                             size),
                       *picture);
}

void EditImageButton::enterEvent(QEnterEvent *)
{
    m_hover = true;
    update();
}

void EditImageButton::leaveEvent(QEvent *)
{
    m_hover = false;
    update();
}

void EditImageButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_down = true;
    m_hover = rect().contains(event->position().toPoint());
    update();
}

void EditImageButton::mouseMoveEvent(QMouseEvent *event)
{
    const bool inside = rect().contains(event->position().toPoint());
    if (inside != m_hover) {
        m_hover = inside;
        update();
    }
}

void EditImageButton::mouseReleaseEvent(QMouseEvent *event)
{
    // A release with no press recorded here does nothing; one off the button gives no click.
    if (event->button() != Qt::LeftButton || !m_down)
        return;
    m_down = false;
    m_hover = rect().contains(event->position().toPoint());
    update();
    if (m_hover)
        emit clicked();
}

} // namespace Platform
