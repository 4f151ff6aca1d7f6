#pragma once

#include "platform/controls/Edit.h"

#include <QLabel>
#include <QPointer>

namespace Platform {

// TLabeledEdit with its label on the left (lpLeft): the label is a sibling in the same
// parent, its right edge `spacing` pixels before the box, centred on the box's height.
class TLabeledEdit : public TEdit
{
    Q_OBJECT
public:
    explicit TLabeledEdit(QWidget *parent, int spacing = 3);
    ~TLabeledEdit() override;

    QLabel *editLabel() const { return m_label; }
    // The label's own size (an auto-sized label of the form's font).
    void setLabel(const QString &caption, const QSize &size);

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void placeLabel();

    QPointer<QLabel> m_label;
    int m_spacing;
};

} // namespace Platform
