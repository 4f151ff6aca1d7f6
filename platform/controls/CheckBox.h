#pragma once

#include <QCheckBox>

namespace Platform {

// A check box with the classic metrics (a 13-pixel box, 4 pixels before the caption), so a
// caption fits the width the form gives it.
class TCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit TCheckBox(const QString &caption, QWidget *parent = nullptr);
};

} // namespace Platform
