#include "platform/controls/Edit.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <limits>

namespace Platform {

TEdit::TEdit(QWidget *parent) : QLineEdit(parent)
{
    // OnMouseMove fires without a button held, as the classic control's does.
    setMouseTracking(true);
    // No length limit: Qt's default of 32,767 would cut a longer stored text on its way in,
    // and a save would write the cut text back.
    setMaxLength(std::numeric_limits<int>::max());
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
