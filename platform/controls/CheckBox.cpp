/*
 * A check box that applies one shared proxy style, changing only the indicator size and the label
 * gap; every other metric comes from the base style.
 */
#include "platform/controls/CheckBox.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>

namespace Platform {

namespace {
class ClassicCheckBoxStyle : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
            return 13;
        case PM_CheckBoxLabelSpacing:
            return 4;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

QStyle *classicCheckBoxStyle()
{
    // A single style is shared by all TCheckBoxes. QPointer lets a new one be made if the old one
    // has been destroyed, and qApp owns it.
    static QPointer<QStyle> style;
    if (!style) {
        style = new ClassicCheckBoxStyle;
        style->setParent(qApp); // lives as long as the application, like its own style
    }
    return style;
}
} // namespace

TCheckBox::TCheckBox(const QString &caption, QWidget *parent) : QCheckBox(caption, parent)
{
    setStyle(classicCheckBoxStyle());
}

} // namespace Platform
