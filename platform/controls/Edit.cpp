#include "platform/controls/Edit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QImage>
#include <QPainter>
#include <QPaintEvent>

#include <limits>
#include <optional>

namespace Platform {

TEdit::TEdit(QWidget *parent) : QLineEdit(parent)
{
    // OnMouseMove fires without a button held, as the classic control's does.
    setMouseTracking(true);
    // No length limit: Qt's default of 32,767 would cut a longer stored text on its way in,
    // and a save would write the cut text back.
    setMaxLength(std::numeric_limits<int>::max());
    // The box paints every pixel of its own (see paintEvent), so the text cursor's blink
    // repaints the box alone; otherwise the group box under it redraws its frame at every
    // blink, and the style looks up its frame picture's file time (a time zone lookup) each
    // time.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TEdit::paintEvent(QPaintEvent *event)
{
    // The frame's rounded corners let what lies under the box show through. Those few pixels
    // are painted by the widgets under it, from the window down to the parent, as they would
    // be under a box that is not opaque; the blinking cursor never reaches them.
    constexpr int kCorner = 3;
    if (!isWindow()) {
        QList<QWidget *> under;
        for (QWidget *w = parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget())
            under.prepend(w);
        const qreal ratio = devicePixelRatioF();
        std::optional<QPainter> painter; // none for a blink, which reaches no corner
        for (const QPoint &at : {QPoint(0, 0), QPoint(width() - kCorner, 0),
                                 QPoint(0, height() - kCorner),
                                 QPoint(width() - kCorner, height() - kCorner)}) {
            const QRect corner(at, QSize(kCorner, kCorner));
            if (!event->region().intersects(corner))
                continue;
            if (!painter)
                painter.emplace(this);
            QImage behind(corner.size() * ratio, QImage::Format_ARGB32_Premultiplied);
            behind.setDevicePixelRatio(ratio);
            behind.fill(Qt::transparent);
            for (QWidget *w : under)
                w->render(&behind, QPoint(), QRegion(QRect(mapTo(w, at), corner.size())),
                          QWidget::DrawWindowBackground);
            painter->drawImage(at, behind);
        }
    }
    QLineEdit::paintEvent(event);
}

QString TEdit::filtered(const QString &typed) const
{
    QString passed;
    for (QChar c : typed) {
        m_keyFilter(c);
        if (!c.isNull())
            passed.append(c);
    }
    return passed;
}

void TEdit::keyPressEvent(QKeyEvent *event)
{
    // Delete types DEL (127) here; the classic control has it as a key that types nothing.
    if (!m_keyFilter || event->text().isEmpty() || event->key() == Qt::Key_Delete) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString passed = filtered(event->text());
    if (passed == event->text()) {
        QLineEdit::keyPressEvent(event);
    } else if (!passed.isEmpty()) {
        QKeyEvent changed(event->type(), event->key(), event->modifiers(), passed,
                          event->isAutoRepeat(), ushort(event->count()));
        QLineEdit::keyPressEvent(&changed);
    }
    // Dropped altogether: the box ignores the keystroke (Ctrl+V included, as with the classic
    // control, whose paste key arrives as a character).
}

void TEdit::inputMethodEvent(QInputMethodEvent *event)
{
    // Characters from an input method are typed characters too.
    if (!m_keyFilter || event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent changed(event->preeditString(), event->attributes());
    changed.setCommitString(filtered(event->commitString()), event->replacementStart(),
                            event->replacementLength());
    QLineEdit::inputMethodEvent(&changed);
}

void TEdit::mouseMoveEvent(QMouseEvent *event)
{
    QLineEdit::mouseMoveEvent(event);
    emit mouseMoved(event->modifiers(), event->position().toPoint());
}

void TEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

} // namespace Platform
