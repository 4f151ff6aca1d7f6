/*
 * Keeps a QLabel beside a TEdit. The label is created in the edit's parent and set as its buddy.
 * placeLabel moves it whenever the edit moves or resizes or the caption is set, and the label's
 * enabled state follows the edit's.
 */
#include "platform/controls/LabeledEdit.h"

#include <QEvent>
#include <QLabel>

namespace Platform {

TLabeledEdit::TLabeledEdit(QWidget *parent, int spacing)
    : TEdit(parent), m_label(new QLabel(parent)), m_spacing(spacing)
{
    m_label->setBuddy(this);
    placeLabel();
}

TLabeledEdit::~TLabeledEdit()
{
    delete m_label; // a sibling: the parent would free it later, after this box is gone
}

void TLabeledEdit::setLabel(const QString &caption, const QSize &size)
{
    m_label->setText(caption);
    m_label->resize(size);
    placeLabel();
}

void TLabeledEdit::moveEvent(QMoveEvent *event)
{
    TEdit::moveEvent(event);
    placeLabel();
}

void TLabeledEdit::resizeEvent(QResizeEvent *event)
{
    TEdit::resizeEvent(event);
    placeLabel();
}

void TLabeledEdit::changeEvent(QEvent *event)
{
    TEdit::changeEvent(event);
    if (m_label && event->type() == QEvent::EnabledChange)
        m_label->setEnabled(isEnabled());
}

void TLabeledEdit::placeLabel()
{
    if (!m_label)
        return;
    const QSize size = m_label->size();
    // A 40×13 label with spacing 3, beside a box at (100, 20) that is 21 high, goes to (57, 24).
    m_label->move(x() - size.width() - m_spacing, y() + (height() - size.height()) / 2);
}

} // namespace Platform
