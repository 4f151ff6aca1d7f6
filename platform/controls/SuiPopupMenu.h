#pragma once

// Stands in for the skinned owner-drawn popup menu: a QMenu that paints its items with the
// colours and sizes it is given (item height, separator height, a left bar of its own colour).

#include "platform/controls/ClassicFont.h"
#include "platform/controls/Colors.h"

#include <QFont>
#include <QMenu>

class TsuiPopupMenu : public QMenu
{
    Q_OBJECT
public:
    struct Style
    {
        TColor BarColor = 0xFFEFC1;
        TColor BarToColor = 0xFFEFC1;
        TColor Color = Colors::clWhite;
        TColor SeparatorColor = 0xFFEFC1;
        TColor SelectedBorderColor = 0xFBDB75;
        TColor SelectedColor = 0xFFEFC1;
        TColor SelectedFontColor = 0xD38F19;
        TColor FontColor = 0xD38F19;
        TColor BorderColor = Colors::clBlack;
        int MenuItemHeight = 21;
        int SeparatorHeight = 5;
        int BarWidth = 26;
        QString FontName = Platform::kClassicFontFamily;
        int FontSize = 9;
    };

    explicit TsuiPopupMenu(QWidget *parent = nullptr);

    // Read whenever the menu draws, so a change shows the next time it opens. Submenus made
    // with addSuiMenu share the style of their top menu. (This hides QWidget::style(); the
    // menu's QStyle is QMenu::style().)
    Style &style();
    const Style &style() const;

    TsuiPopupMenu *addSuiMenu(const QString &title);

    // The items' font: FontName at FontSize points, as pixels at the design's 96 dots per inch
    // (9 points are 12 pixels).
    QFont itemFont() const;

    static constexpr int kFrameWidth = 1; // the BorderColor frame around all items

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TsuiPopupMenu(TsuiPopupMenu *top, QWidget *parent);
    void installMenuStyle();

    TsuiPopupMenu *m_top = nullptr; // the menu whose style this one uses
    Style m_style;
};
