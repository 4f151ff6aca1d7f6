/*
 * An edit box with an image button at each end. Both buttons are sized from their size hints and
 * placed again after construction, after each image change and after each resize. Text margins
 * keep typing clear of the buttons, and each button's click is forwarded as this edit's own
 * signal.
 */
#include "platform/controls/ButtonedEdit.h"

#include "platform/controls/EditImageButton.h"

namespace Platform {

TButtonedEdit::TButtonedEdit(QWidget *parent)
    : TEdit(parent), m_left(new EditImageButton(this)), m_right(new EditImageButton(this))
{
    m_left->setObjectName(QStringLiteral("LeftButton"));
    m_right->setObjectName(QStringLiteral("RightButton"));
    connect(m_left, &EditImageButton::clicked, this, &TButtonedEdit::leftButtonClicked);
    connect(m_right, &EditImageButton::clicked, this, &TButtonedEdit::rightButtonClicked);
    layoutButtons();
}

void TButtonedEdit::setLeftImages(const QPixmap &normal, const QPixmap &hot,
                                  const QPixmap &pressed)
{
    m_left->setImages(normal, hot, pressed);
    layoutButtons();
}

void TButtonedEdit::setRightImages(const QPixmap &normal, const QPixmap &hot,
                                   const QPixmap &pressed)
{
    m_right->setImages(normal, hot, pressed);
    layoutButtons();
}

void TButtonedEdit::resizeEvent(QResizeEvent *event)
{
    TEdit::resizeEvent(event);
    layoutButtons();
}

void TButtonedEdit::layoutButtons()
{
    // Inside the frame, one pixel from each end, centred on the height.
    constexpr int frame = 2;
    const QSize left = m_left->sizeHint();
    const QSize right = m_right->sizeHint();
    // Centred vertically: height 21 with a 16-pixel button gives y = 2.
    m_left->setGeometry(frame, (height() - left.height()) / 2, left.width(), left.height());
    m_right->setGeometry(width() - frame - right.width(), (height() - right.height()) / 2,
                         right.width(), right.height());
    // Each margin is the button's width plus one pixel, so the text stops just short of the
    // button.
    setTextMargins(left.width() + 1, 0, right.width() + 1, 0);
}

} // namespace Platform
