/*
 * TsuiPopupMenu paints every item itself in paintEvent. SuiMenuStyle is a proxy style installed on
 * each menu that gives QMenu the same item sizes, frame width and zero margins. Because of that,
 * actionGeometry, hovering and submenu placement match what is painted. Submenus made with
 * addSuiMenu point at the top menu and read its Style through style(). Sizing and painting both
 * split an item's text at its first tab: the label comes before it and the shortcut after.
 */
#include "platform/controls/SuiPopupMenu.h"

#include <QActionGroup>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace {

// Used by both sizeFromContents and paintEvent; changing them for only one side makes the hover
// areas disagree with the painting.
constexpr int kTextGap = 8;       // between the bar and an item's text
constexpr int kShortcutGap = 16;  // between an item's text and its shortcut
constexpr int kRightMargin = 20;  // room for a submenu's arrow
constexpr int kMinimumWidth = 100;

// Gives the menu the sizes of its Style, so QMenu's own layout (hover, keyboard, submenu
// placement) agrees with what the menu paints.
class SuiMenuStyle : public QProxyStyle
{
public:
    explicit SuiMenuStyle(const TsuiPopupMenu *menu) : m_menu(menu) {}

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        switch (metric) {
        // The panel width matches the 1-pixel border paintEvent draws, so item rectangles start
        // inside it.
        case PM_MenuPanelWidth: return TsuiPopupMenu::kFrameWidth;
        case PM_MenuHMargin:
        case PM_MenuVMargin:
        case PM_MenuDesktopFrameWidth: return 0;
        default: return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override
    {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (type != CT_MenuItem || !item)
            return QProxyStyle::sizeFromContents(type, option, size, widget);
        const TsuiPopupMenu::Style &s = m_menu->style();
        if (item->menuItemType == QStyleOptionMenuItem::Separator)
            return QSize(kMinimumWidth, s.SeparatorHeight);

        const QFontMetrics metrics(m_menu->itemFont());
        QString text = item->text;
        QString shortcut;
        if (const qsizetype tab = text.indexOf(QLatin1Char('\t')); tab >= 0) {
            shortcut = text.mid(tab + 1);
            text.truncate(tab);
        }
        // For a 60-pixel label: 26 + 8 + 60 + 20 = 114. A 30-pixel shortcut adds 16 + 30, giving
        // 160. Widths under 100 are raised to 100.
        int width = s.BarWidth + kTextGap + metrics.horizontalAdvance(text) + kRightMargin;
        if (!shortcut.isEmpty())
            width += kShortcutGap + metrics.horizontalAdvance(shortcut);
        // Height comes from the Style alone, whatever the font's own height.
        return QSize(qMax(width, kMinimumWidth), s.MenuItemHeight);
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *data) const override
    {
        if (hint == SH_Menu_Mask)
            return 0; // a plain rectangle: the frame is painted, not cut
        return QProxyStyle::styleHint(hint, option, widget, data);
    }

private:
    const TsuiPopupMenu *m_menu;
};

QColor ToQ(TColor color)
{
    return Platform::ToQColor(color);
}

void DrawCheck(QPainter &p, const QPointF &centre, const QColor &color)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // A tick of two strokes, about 8 pixels wide, centred on the bar.
    p.drawPolyline(QPolygonF({centre + QPointF(-4, 0), centre + QPointF(-1.5, 3),
                              centre + QPointF(4, -3.5)}));
    p.restore();
}

void DrawRadio(QPainter &p, const QPointF &centre, const QColor &color)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(centre, 3.0, 3.0);
    p.restore();
}

void DrawSubmenuArrow(QPainter &p, const QRect &item, const QColor &color)
{
    // A right-pointing triangle 4 pixels deep and 8 tall, with its tip 7 pixels from the right
    // edge, inside the 20-pixel right margin.
    const QPointF tip(item.right() - 7, item.center().y() + 0.5);
    QPainterPath arrow;
    arrow.moveTo(tip);
    arrow.lineTo(tip + QPointF(-4, -4));
    arrow.lineTo(tip + QPointF(-4, 4));
    arrow.closeSubpath();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(arrow, color);
    p.restore();
}

bool IsRadio(const QAction *action)
{
    const QActionGroup *group = action->actionGroup();
    // Checked actions in an exclusive group get a dot; ungrouped actions, or actions in a group
    // with policy None, get a tick.
    return group && group->exclusionPolicy() != QActionGroup::ExclusionPolicy::None;
}

} // namespace

TsuiPopupMenu::TsuiPopupMenu(QWidget *parent) : QMenu(parent)
{
    installMenuStyle();
}

// Only for submenus: `top` supplies the Style, and `parent` owns the widget.
TsuiPopupMenu::TsuiPopupMenu(TsuiPopupMenu *top, QWidget *parent) : QMenu(parent), m_top(top)
{
    installMenuStyle();
}

void TsuiPopupMenu::installMenuStyle()
{
    // Owned by the menu; QWidget::setStyle keeps only a guarded pointer.
    auto *menuStyle = new SuiMenuStyle(this);
    menuStyle->setParent(this);
    setStyle(menuStyle);
    // The widget font is taken from the Style once, here. Sizing and painting call itemFont()
    // again each time, so later Style changes reach them.
    setFont(itemFont());
}

TsuiPopupMenu::Style &TsuiPopupMenu::style()
{
    // m_top is always the root menu (see addSuiMenu), so this goes at most one level up.
    return m_top ? m_top->style() : m_style;
}

const TsuiPopupMenu::Style &TsuiPopupMenu::style() const
{
    return m_top ? m_top->style() : m_style;
}

QFont TsuiPopupMenu::itemFont() const
{
    const Style &s = style();
    QFont font(s.FontName);
    // 9 points × 96 / 72 = 12 pixels.
    font.setPixelSize(qRound(s.FontSize * 96.0 / 72.0));
    return font;
}

TsuiPopupMenu *TsuiPopupMenu::addSuiMenu(const QString &title)
{
    // Passing the root rather than this makes submenus at every depth share one Style; `this` owns
    // the widget.
    auto *menu = new TsuiPopupMenu(m_top ? m_top : this, this);
    menu->setTitle(title);
    addMenu(menu);
    return menu;
}

void TsuiPopupMenu::paintEvent(QPaintEvent *event)
{
    const Style &s = style();
    QPainter p(this);
    p.setClipRegion(event->region());
    // Everything but the outer border is painted inside this rectangle.
    const QRect inner = rect().adjusted(kFrameWidth, kFrameWidth, -kFrameWidth, -kFrameWidth);

    p.fillRect(inner, ToQ(s.Color));
    // A horizontal gradient from BarColor to BarToColor across the bar's width.
    QLinearGradient bar(inner.left(), 0, inner.left() + s.BarWidth, 0);
    bar.setColorAt(0, ToQ(s.BarColor));
    bar.setColorAt(1, ToQ(s.BarToColor));
    p.fillRect(QRect(inner.left(), inner.top(), s.BarWidth, inner.height()), bar);

    const QFont font = itemFont();
    p.setFont(font);
    const QColor grey = ToQ(Colors::clGrayText);
    for (QAction *action : actions()) {
        const QRect r = actionGeometry(action);
        // Skips hidden items and items outside the area being repainted.
        if (!action->isVisible() || r.isEmpty() || !event->region().intersects(r))
            continue;
        if (action->isSeparator()) {
            p.setPen(ToQ(s.SeparatorColor));
            const int y = r.top() + r.height() / 2;
            // The line starts past the bar and gap, at mid-height: a 5-pixel separator puts it at
            // top + 2.
            p.drawLine(r.left() + s.BarWidth + kTextGap, y, r.right(), y);
            continue;
        }

        const bool enabled = action->isEnabled();
        // A disabled item is never highlighted, even while it is the active action.
        const bool selected = enabled && action == activeAction();
        if (selected) {
            p.fillRect(r, ToQ(s.SelectedColor));
            p.setPen(ToQ(s.SelectedBorderColor));
            p.setBrush(Qt::NoBrush);
            // Shrunk by one so the 1-pixel pen stays inside the item.
            p.drawRect(r.adjusted(0, 0, -1, -1));
        }
        const QColor textColor = !enabled ? grey : ToQ(selected ? s.SelectedFontColor : s.FontColor);

        // Marks and icons sit on the bar.
        const QPointF markCentre(r.left() + s.BarWidth / 2.0, r.top() + r.height() / 2.0);
        // A checked mark takes the bar's place in preference to the icon.
        if (action->isCheckable() && action->isChecked()) {
            if (IsRadio(action))
                DrawRadio(p, markCentre, textColor);
            else
                DrawCheck(p, markCentre, textColor);
        } else if (!action->icon().isNull()) {
            // A 16×16 icon centred on the bar.
            const QRect iconRect(int(markCentre.x()) - 8, int(markCentre.y()) - 8, 16, 16);
            action->icon().paint(&p, iconRect, Qt::AlignCenter, enabled ? QIcon::Normal : QIcon::Disabled);
        }

        QString text = action->text();
        QString shortcut;
        if (const qsizetype tab = text.indexOf(QLatin1Char('\t')); tab >= 0) {
            shortcut = text.mid(tab + 1);
            text.truncate(tab);
        }
        // If the text has no tab, the action's own key sequence is shown as the shortcut.
        if (shortcut.isEmpty() && !action->shortcut().isEmpty())
            shortcut = action->shortcut().toString(QKeySequence::NativeText);
        // The shortcut is right-aligned in the same rectangle, so it ends 20 pixels short of the
        // edge, clear of the submenu arrow.
        const QRect textRect = r.adjusted(s.BarWidth + kTextGap, 0, -kRightMargin, 0);
        p.setPen(textColor);
        constexpr int kLine = Qt::AlignVCenter | Qt::TextSingleLine;
        p.drawText(textRect, Qt::AlignLeft | Qt::TextHideMnemonic | kLine, text);
        if (!shortcut.isEmpty())
            p.drawText(textRect, Qt::AlignRight | kLine, shortcut);
        if (action->menu())
            DrawSubmenuArrow(p, r, textColor);
    }

    // Drawn last, over the fill's edges, as the kFrameWidth border.
    p.setPen(ToQ(s.BorderColor));
    p.setBrush(Qt::NoBrush);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
