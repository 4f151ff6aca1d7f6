#pragma once

#include "platform/controls/Edit.h"

#include <QPixmap>

namespace Platform {

class EditImageButton;

// TButtonedEdit: an edit box with an image button at each end, both visible. The text keeps
// clear of the buttons.
class TButtonedEdit : public TEdit
{
    Q_OBJECT
public:
    explicit TButtonedEdit(QWidget *parent = nullptr);

    void setLeftImages(const QPixmap &normal, const QPixmap &hot, const QPixmap &pressed);
    void setRightImages(const QPixmap &normal, const QPixmap &hot, const QPixmap &pressed);
    EditImageButton *leftButton() const { return m_left; }
    EditImageButton *rightButton() const { return m_right; }

signals:
    void leftButtonClicked();
    void rightButtonClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutButtons();

    EditImageButton *m_left;
    EditImageButton *m_right;
};

} // namespace Platform
