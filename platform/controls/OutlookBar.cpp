/*
 * Draws and drives a bar of stacked headers, at most one of them open, with its buttons shown
 * below it. Every geometry question goes through ComputeLayout: header and button rectangles,
 * scroll arrows and hit tests. ComputeLayout works from the widget size, the border, the settings
 * and the two scroll positions m_topButton and m_barOffset, so no rectangles are stored. Most
 * setters on a header or button call the bar's Changed. The mouse handlers keep two targets,
 * m_pressed and m_hot, which decide the button looks and whether a release counts as a click.
 * ClampScroll runs after each change of layout to keep the scroll positions in range.
 */
#include "platform/controls/OutlookBar.h"

#include "platform/controls/ImageList.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr int kIconMargin = 3;   // left of the icon
constexpr int kTextGap = 4;      // between icon and caption
// Both arrows are kArrowSize squares set kArrowInset pixels in from the content's right edge and
// from its top or bottom.
constexpr int kArrowSize = 16;   // the two scroll buttons
constexpr int kArrowInset = 2;

// The header strip's look when no picture has been given.
constexpr TColor kPlainHeaderColor = 0xF0D8B8;

} // namespace

// Height -12 and 12 both give a 12-pixel font; a Height of 0 keeps QFont's default size.
QFont TmxFont::toQFont() const
{
    QFont font(Name);
    if (Height < 0)
        font.setPixelSize(-Height);
    else if (Height > 0)
        font.setPixelSize(Height); // the cell height; close enough for a bar of one size
    return font;
}

// --- TmxButton ---------------------------------------------------------------------------------

void TmxButton::SetCaption(const QString &caption)
{
    m_caption = caption;
    // The button paints only as part of the bar, so the change is passed to the bar through its
    // header.
    m_header->m_bar->Changed();
}

void TmxButton::SetImageIndex(int index)
{
    m_imageIndex = index;
    m_header->m_bar->Changed();
}

void TmxButton::Paint(QPainter &painter, const QRect &rect, State state) const
{
    const TmxSettings &settings = m_header->m_bar->Settings();
    const TmxXPColors &xp = settings.XPColors;
    painter.save();
    // A normal button draws no background or border, so the content's fill shows through; hot uses
    // Background and pressed uses PressedBackground, both with the XP border.
    if (state != State::Normal) {
        painter.fillRect(rect, Platform::ToQColor(state == State::Pressed ? xp.PressedBackground
                                                                          : xp.Background));
        painter.setPen(Platform::ToQColor(xp.BorderColor));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect.adjusted(0, 0, -1, -1));
    }

    int textLeft = rect.left() + kIconMargin;
    // Without a small-image list the caption starts at the margin. With one, the icon is centred
    // vertically and the caption moves right by its width plus kTextGap, e.g. 3 + 16 + 4 = 23
    // pixels in for 16-pixel images. An m_imageIndex outside the list draws no icon but still
    // leaves its space.
    if (const TImageList *images = m_header->SmallImages()) {
        images->Draw(painter, rect.left() + kIconMargin,
                     rect.top() + (rect.height() - images->Height()) / 2, m_imageIndex);
        textLeft += images->Width() + kTextGap;
    }

    const TmxFont &font = state == State::Hot ? settings.ButtonHighlightFont : settings.ButtonFont;
    const QFont qfont = font.toQFont();
    painter.setFont(qfont);
    painter.setPen(Platform::ToQColor(font.Color));
    // std::max keeps the width at zero when the icon already fills a narrow button; elision then
    // cuts the caption to that width.
    const QRect textRect(textLeft, rect.top(), std::max(0, rect.right() - textLeft), rect.height());
    const QString text = QFontMetrics(qfont).elidedText(m_caption, Qt::ElideRight, textRect.width());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter.restore();
}

// --- TmxHeader ---------------------------------------------------------------------------------

void TmxHeader::SetCaption(const QString &caption)
{
    m_caption = caption;
    m_bar->Changed();
}

void TmxHeader::SetSmallImages(TImageList *images)
{
    m_smallImages = images;
    m_bar->Changed();
}

void TmxHeader::SetBackgroundStyle(TmxBackgroundStyle style)
{
    m_backgroundStyle = style;
    m_bar->Changed();
}

// Turning marking on starts with no button marked. Turning it off leaves m_selectedIndex as it
// was, and ButtonState ignores it while marking is off.
void TmxHeader::SetAllowSelected(bool allow)
{
    if (allow == m_allowSelected)
        return;
    m_allowSelected = allow;
    if (allow) {
        m_selectedIndex = -1;
        m_bar->Changed();
    }
}

void TmxHeader::SetSelectedIndex(int index)
{
    // Any index out of range, e.g. 5 in a header of 3 buttons or -2, becomes -1, meaning no mark.
    if (index < -1 || index >= ButtonCount())
        index = -1;
    if (index == m_selectedIndex)
        return;
    m_selectedIndex = index;
    m_bar->Changed();
}

TmxButton *TmxHeader::AddButton()
{
    // The button is given ButtonCount before the push, that is, its position; targets, ButtonRect
    // and ButtonState use it as its row.
    m_buttons.push_back(std::unique_ptr<TmxButton>(new TmxButton(this, ButtonCount())));
    m_bar->Changed();
    return m_buttons.back().get();
}

TmxButton *TmxHeader::Button(int index) const
{
    if (index < 0 || index >= ButtonCount())
        return nullptr;
    return m_buttons[size_t(index)].get();
}

void TmxHeader::Paint(QPainter &painter, const QRect &rect) const
{
    const TmxSettings &settings = m_bar->Settings();
    painter.save();
    // A ButtonUp bitmap is tiled across the strip; without one the strip is filled with the plain
    // colour.
    if (!settings.ButtonUp.Bitmap.isNull())
        painter.drawTiledPixmap(rect, settings.ButtonUp.Bitmap);
    else
        painter.fillRect(rect, Platform::ToQColor(kPlainHeaderColor));

    const QFont qfont = settings.Font.toQFont();
    painter.setFont(qfont);
    painter.setPen(Platform::ToQColor(settings.Font.Color));
    const QRect textRect = rect.adjusted(kIconMargin, 0, -kIconMargin, 0);
    const QString text = QFontMetrics(qfont).elidedText(m_caption, Qt::ElideRight, textRect.width());
    painter.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, text);
    painter.restore();
}

// --- TmxOutlookBarPro --------------------------------------------------------------------------

TmxOutlookBarPro::TmxOutlookBarPro(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true); // the highlighted button follows the pointer
    setFocusPolicy(Qt::StrongFocus);
}

TmxOutlookBarPro::~TmxOutlookBarPro() = default;

TmxHeader *TmxOutlookBarPro::AddHeader()
{
    // As with buttons, the header's index is its position at the time it is added, which layouts
    // and targets rely on.
    m_headers.push_back(std::unique_ptr<TmxHeader>(new TmxHeader(this, HeaderCount())));
    Changed();
    return m_headers.back().get();
}

void TmxOutlookBarPro::RemoveHeadersFrom(int index)
{
    // A negative index drops every header.
    index = std::max(0, index);
    if (index >= HeaderCount())
        return;
    // The open header is closed if it goes, since m_active would otherwise point at a destroyed
    // header.
    if (m_active && m_active->m_index >= index)
        m_active = nullptr;
    m_headers.resize(size_t(index));
    // Both targets are reset because their header or button indexes may no longer exist, and the
    // button scroll starts over at the top.
    m_hot = Target();
    m_pressed = Target();
    m_topButton = 0;
    ClampScroll();
    Changed();
}

TmxHeader *TmxOutlookBarPro::Header(int index) const
{
    if (index < 0 || index >= HeaderCount())
        return nullptr;
    return m_headers[size_t(index)].get();
}

void TmxOutlookBarPro::SetActiveHeader(TmxHeader *header)
{
    // A header of another bar is refused and the open header stays; a null header closes them all.
    if (header && header->m_bar != this)
        return;
    if (header == m_active)
        return;
    m_active = header;
    // A newly opened header shows its first button, and a press begun on the old layout can no
    // longer complete as a click.
    m_topButton = 0;
    m_pressed = Target();
    ClampScroll();
    Changed();
}

void TmxOutlookBarPro::SetBackgroundStyle(TmxBackgroundStyle style)
{
    m_backgroundStyle = style;
    Changed();
}

TmxOutlookBarPro::Layout TmxOutlookBarPro::ComputeLayout() const
{
    Layout layout;
    const QRect inner = rect().adjusted(m_border.Left, m_border.Top, -m_border.Right, -m_border.Bottom);
    const int count = HeaderCount();
    const int headerHeight = m_settings.Height;
    const int gap = m_border.Separator;
    const int buttonHeight = std::max(1, m_settings.SmallHeight);
    const int active = m_active ? m_active->m_index : -1;
    const int activeButtons = m_active ? m_active->ButtonCount() : 0;
    const int headersHeight = count * headerHeight + std::max(0, count - 1) * gap;
    // E.g. an inner height of 300 with 4 headers of 24 and separators of 2: the headers take 4 *
    // 24 + 3 * 2 = 102, leaving a room of 198 for the open header's buttons.
    const int room = inner.height() - headersHeight;

    // The open header's buttons take the room the headers leave; with less room than one
    // button the bar lists everything in one column that scrolls as a whole.
    layout.overflow = active >= 0 ? room < std::min(buttonHeight, activeButtons * buttonHeight)
                                  : room < 0;
    // With overflow the content is as tall as all the buttons and the whole column scrolls by
    // m_barOffset. Otherwise the content takes exactly the room left and the buttons scroll inside
    // it by m_topButton. E.g. an inner height of 110, headers of 102 and five 20-pixel buttons:
    // room 8 < 20, so the content is 100 and maxBarOffset = 102 + 100 - 110 = 92.
    const int contentHeight = layout.overflow ? activeButtons * buttonHeight : std::max(0, room);
    if (layout.overflow)
        layout.maxBarOffset = std::max(0, headersHeight + contentHeight - inner.height());

    // m_barOffset may exceed the current maximum until ClampScroll runs, so it is capped here as
    // well.
    int y = inner.top() - (layout.overflow ? std::min(m_barOffset, layout.maxBarOffset) : 0);
    layout.headers.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            y += gap;
        layout.headers.emplace_back(inner.left(), y, inner.width(), headerHeight);
        y += headerHeight;
        if (i == active) {
            // The separator below the open header's buttons is the one before the next header.
            layout.content = QRect(inner.left(), y, inner.width(), contentHeight);
            y += contentHeight;
        }
    }

    if (active >= 0) {
        if (layout.overflow) {
            // In overflow the whole column moves instead, so neither arrow is offered.
            layout.buttonsTop = layout.content.top();
        } else {
            // The buttons start m_topButton rows above the content top; e.g. m_topButton 2 with
            // 20-pixel buttons puts button 0 at 40 above it, so button 2 is the first visible.
            layout.buttonsTop = layout.content.top() - m_topButton * buttonHeight;
            layout.canScrollUp = m_topButton > 0;
            // Scrolling down is offered while the last button's bottom lies past the content's
            // last pixel row; bottom() + 1 is the first row below the content.
            layout.canScrollDown =
                layout.buttonsTop + activeButtons * buttonHeight > layout.content.bottom() + 1;
        }
    }
    return layout;
}

QRect TmxOutlookBarPro::HeaderRect(int header) const
{
    if (header < 0 || header >= HeaderCount())
        return QRect();
    return ComputeLayout().headers[size_t(header)];
}

QRect TmxOutlookBarPro::ButtonRect(const TmxButton *button) const
{
    if (!button || button->m_header != m_active)
        return QRect();
    const Layout layout = ComputeLayout();
    const int h = m_settings.SmallHeight;
    const QRect r(layout.content.left(), layout.buttonsTop + button->m_index * h,
                  layout.content.width(), h);
    // A button scrolled fully out of the content gives an empty rectangle; a partly visible one
    // keeps its full, unclipped rectangle.
    return r.intersects(layout.content) ? r : QRect();
}

QRect TmxOutlookBarPro::ScrollUpRect() const
{
    const Layout layout = ComputeLayout();
    if (!layout.canScrollUp)
        return QRect();
    // right() is the last pixel column, so the arrow ends kArrowInset pixels inside it: a content
    // right of 199 gives x = 199 - 2 - 16 + 1 = 182, covering 182 to 197.
    return QRect(layout.content.right() - kArrowInset - kArrowSize + 1,
                 layout.content.top() + kArrowInset, kArrowSize, kArrowSize);
}

QRect TmxOutlookBarPro::ScrollDownRect() const
{
    const Layout layout = ComputeLayout();
    if (!layout.canScrollDown)
        return QRect();
    return QRect(layout.content.right() - kArrowInset - kArrowSize + 1,
                 layout.content.bottom() - kArrowInset - kArrowSize + 1, kArrowSize, kArrowSize);
}

void TmxOutlookBarPro::ClampScroll()
{
    const Layout layout = ComputeLayout();
    const int buttons = m_active ? m_active->ButtonCount() : 0;
    // fits is the number of whole buttons the content holds, and m_topButton may reach the count
    // that does not fit: 10 buttons and a 70-pixel content of 20-pixel rows give fits 3 and a
    // limit of 7. In overflow fits equals the count, which pins m_topButton at 0.
    const int fits = layout.overflow ? buttons : layout.content.height() / std::max(1, m_settings.SmallHeight);
    m_topButton = std::clamp(m_topButton, 0, std::max(0, buttons - fits));
    // maxBarOffset is 0 unless overflowing, so outside overflow this returns m_barOffset to 0.
    m_barOffset = std::clamp(m_barOffset, 0, layout.maxBarOffset);
}

void TmxOutlookBarPro::ScrollButtons(int steps)
{
    const int before = m_topButton;
    m_topButton += steps;
    ClampScroll();
    // The repaint happens only when the clamp left a real change, so scrolling past an end does
    // nothing.
    if (m_topButton != before) {
        m_hot = Target(); // the next move finds the button now under the pointer
        Changed();
    }
}

TmxOutlookBarPro::Target TmxOutlookBarPro::TargetAt(const QPoint &pos) const
{
    Target target;
    const Layout layout = ComputeLayout();
    // The arrows are tested first because they lie over the buttons; headers come next, then the
    // open header's buttons.
    if (layout.canScrollUp && ScrollUpRect().contains(pos)) {
        target.kind = Target::ScrollUp;
        return target;
    }
    if (layout.canScrollDown && ScrollDownRect().contains(pos)) {
        target.kind = Target::ScrollDown;
        return target;
    }
    for (size_t i = 0; i < layout.headers.size(); ++i) {
        if (layout.headers[i].contains(pos)) {
            target.kind = Target::Header;
            target.header = int(i);
            return target;
        }
    }
    if (m_active && layout.content.contains(pos)) {
        // Integer division by the button height picks the row. The pos.y() >= buttonsTop test is
        // needed because division rounds toward zero, so a point just above buttonsTop would also
        // give row 0. A point inside the content but below the last button is no target.
        const int index = (pos.y() - layout.buttonsTop) / std::max(1, m_settings.SmallHeight);
        if (pos.y() >= layout.buttonsTop && index < m_active->ButtonCount()) {
            target.kind = Target::Button;
            target.header = m_active->m_index;
            target.button = index;
        }
    }
    return target;
}

const TmxButton *TmxOutlookBarPro::HotButton() const
{
    // The button is looked up by index each time, so a hot target whose header or button is gone
    // gives null.
    if (m_hot.kind != Target::Button)
        return nullptr;
    const TmxHeader *header = Header(m_hot.header);
    return header ? header->Button(m_hot.button) : nullptr;
}

TmxButton::State TmxOutlookBarPro::ButtonState(const TmxButton *button) const
{
    // The order matters. The pressed look needs the pointer still over the pressed button, and the
    // marked button looks pressed wherever the pointer is. The hot look shows only while no press
    // is in progress, so dragging from one button over another highlights neither.
    const Target self{Target::Button, button->m_header->m_index, button->m_index};
    if (m_pressed == self && m_hot == self)
        return TmxButton::State::Pressed;
    const TmxHeader *header = button->m_header;
    if (header->m_allowSelected && header->m_selectedIndex == button->m_index)
        return TmxButton::State::Pressed; // the marked button keeps its pressed look
    if (m_hot == self && m_pressed.kind == Target::None)
        return TmxButton::State::Hot;
    return TmxButton::State::Normal;
}

void TmxOutlookBarPro::SetHot(const Target &target)
{
    // Moves within one target ask no repaint.
    if (target == m_hot)
        return;
    m_hot = target;
    Changed();
}

void TmxOutlookBarPro::MarkButton(TmxButton *button)
{
    TmxHeader *header = button->m_header;
    if (!header->m_allowSelected)
        return;
    // Unless each header keeps its own mark, the marks of all other headers are cleared first, so
    // at most one button in the bar is marked.
    if (!m_eachHeaderSelection)
        for (const auto &other : m_headers)
            if (other.get() != header)
                other->SetSelectedIndex(-1);
    header->SetSelectedIndex(button->m_index);
}

void TmxOutlookBarPro::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const Layout layout = ComputeLayout();
    const QRect dirty = event->rect();

    // Other styles leave the widget's background unpainted here.
    if (m_backgroundStyle == TmxBackgroundStyle::btSolid)
        painter.fillRect(rect(), Platform::ToQColor(Colors::clBtnFace));

    // Only headers that meet the dirty rectangle are painted.
    for (size_t i = 0; i < layout.headers.size(); ++i)
        if (layout.headers[i].intersects(dirty))
            m_headers[i]->Paint(painter, layout.headers[i]);

    // The arrows lie inside the content, so returning here skips none that the dirty area needs.
    if (!m_active || layout.content.isEmpty() || !layout.content.intersects(dirty))
        return;

    painter.save();
    painter.setClipRect(layout.content);
    if (m_active->m_backgroundStyle == TmxBackgroundStyle::btSolid)
        painter.fillRect(layout.content, Platform::ToQColor(Colors::clBtnFace));
    const int h = std::max(1, m_settings.SmallHeight);
    const int visibleTop = std::max(layout.content.top(), dirty.top());
    const int visibleBottom = std::min(layout.content.bottom(), dirty.bottom());
    // Only rows meeting both the content and the dirty area are painted: buttonsTop 100, 20-pixel
    // rows and a span of 130 to 175 give rows 1 to 3. When last ends below first, the loop paints
    // nothing.
    const int first = std::max(0, (visibleTop - layout.buttonsTop) / h);
    const int last = std::min(m_active->ButtonCount() - 1, (visibleBottom - layout.buttonsTop) / h);
    for (int j = first; j <= last; ++j) {
        const TmxButton *button = m_active->m_buttons[size_t(j)].get();
        const QRect r(layout.content.left(), layout.buttonsTop + j * h, layout.content.width(), h);
        button->Paint(painter, r, ButtonState(button));
    }
    painter.restore();

    // The two scroll buttons: raised squares with an arrow, over the buttons.
    auto drawArrow = [&](const QRect &r, bool up) {
        const bool hot = m_hot.kind == (up ? Target::ScrollUp : Target::ScrollDown);
        painter.fillRect(r, Platform::ToQColor(hot ? m_settings.XPColors.Background : Colors::clBtnFace));
        painter.setPen(Platform::ToQColor(hot ? m_settings.XPColors.BorderColor : Colors::clBtnShadow));
        painter.drawRect(r.adjusted(0, 0, -1, -1));
        painter.setBrush(Platform::ToQColor(Colors::clBtnText));
        painter.setPen(Qt::NoPen);
        const QPoint c = r.center();
        // The triangle is 8 pixels wide and 4 high about the square's centre, pointing up or down.
        const QPolygon triangle = up ? QPolygon({QPoint(c.x() - 4, c.y() + 2), QPoint(c.x() + 4, c.y() + 2),
                                                 QPoint(c.x(), c.y() - 2)})
                                     : QPolygon({QPoint(c.x() - 4, c.y() - 2), QPoint(c.x() + 4, c.y() - 2),
                                                 QPoint(c.x(), c.y() + 2)});
        painter.drawPolygon(triangle);
        painter.setBrush(Qt::NoBrush);
    };
    if (layout.canScrollUp)
        drawArrow(ScrollUpRect(), true);
    if (layout.canScrollDown)
        drawArrow(ScrollDownRect(), false);
}

void TmxOutlookBarPro::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore(); // the right button belongs to the window's menu
        return;
    }
    // The pressed target is also made hot so the pressed look shows at once; a press on empty
    // space records a None target.
    m_pressed = TargetAt(event->position().toPoint());
    m_hot = m_pressed;
    Changed();
}

void TmxOutlookBarPro::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // A MouseMove handler may destroy the bar; the QPointer then turns null and the method stops
    // before touching any member.
    QPointer<TmxOutlookBarPro> self(this);
    emit MouseMove(event->modifiers(), pos.x(), pos.y());
    if (!self)
        return;

    const Target target = TargetAt(pos);
    // Dragging over a closed header opens it.
    if ((event->buttons() & Qt::LeftButton) && target.kind == Target::Header
        && Header(target.header) != m_active) {
        SetActiveHeader(Header(target.header));
        // The press is dropped so that the release ending this drag clicks nothing.
        m_pressed = Target();
        // Opening the header changed the layout, so the hot target is looked up again at the same
        // point.
        m_hot = TargetAt(pos);
        Changed();
        return;
    }
    SetHot(target);
}

void TmxOutlookBarPro::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPoint pos = event->position().toPoint();
    const Target pressed = m_pressed;
    // The press ends before anything else, so the pressed look goes even when the release is
    // outside or a Click handler destroys the bar.
    m_pressed = Target();
    Changed();
    if (!rect().contains(pos))
        return; // released outside: no click

    QPointer<TmxOutlookBarPro> self(this);
    // Click goes out for every left release inside the bar, on a target or not, before the
    // release's own action.
    emit Click();
    if (!self)
        return;

    // The target is looked up again after Click, whose handler may have changed the bar. The
    // release acts only on the same target the press hit, so pressing button 2 and releasing on
    // button 3 does nothing.
    const Target target = TargetAt(pos);
    m_hot = target;
    if (!(target == pressed))
        return;
    switch (target.kind) {
    case Target::Header:
        SetActiveHeader(Header(target.header));
        break;
    case Target::ScrollUp:
        ScrollButtons(-1);
        break;
    case Target::ScrollDown:
        ScrollButtons(1);
        break;
    case Target::Button: {
        TmxButton *button = Header(target.header)->Button(target.button);
        // The mark is set before OnClick, so the handler finds this button already marked.
        MarkButton(button);
        // A copy of the handler is called, so a handler that replaces its button's OnClick still
        // runs to its end; an empty handler is skipped.
        if (const TmxButton::ClickHandler handler = button->OnClick())
            handler(button);
        break;
    }
    case Target::None:
        break;
    }
}

void TmxOutlookBarPro::leaveEvent(QEvent *event)
{
    // Leaving clears only the highlight; a press in progress keeps m_pressed until the release.
    SetHot(Target());
    QWidget::leaveEvent(event);
}

void TmxOutlookBarPro::wheelEvent(QWheelEvent *event)
{
    // One wheel notch is 120 units; smaller deltas from fine-grained devices round to 0 steps (60
    // gives 0) and are dropped.
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0) {
        event->accept();
        return;
    }
    const Layout layout = ComputeLayout();
    if (layout.overflow) {
        const int before = m_barOffset;
        // A positive delta lowers the offset toward the top: two notches up move the column 2 *
        // SmallHeight pixels.
        m_barOffset -= steps * m_settings.SmallHeight;
        ClampScroll();
        if (m_barOffset != before) {
            m_hot = Target();
            Changed();
        }
    } else {
        // Outside overflow each notch scrolls one button, upward for a positive delta.
        ScrollButtons(-steps);
    }
    event->accept();
}

void TmxOutlookBarPro::keyPressEvent(QKeyEvent *event)
{
    // A page is the number of whole buttons the content shows, at least 1; e.g. a 70-pixel content
    // of 20-pixel buttons gives 3.
    const int page = std::max(1, ComputeLayout().content.height() / std::max(1, m_settings.SmallHeight));
    switch (event->key()) {
    case Qt::Key_Up: ScrollButtons(-1); break;
    case Qt::Key_Down: ScrollButtons(1); break;
    case Qt::Key_PageUp: ScrollButtons(-page); break;
    case Qt::Key_PageDown: ScrollButtons(page); break;
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void TmxOutlookBarPro::resizeEvent(QResizeEvent *event)
{
    // rect() already has the new size when resizeEvent runs, so the scroll positions are clamped
    // to it before the base handler.
    ClampScroll();
    QWidget::resizeEvent(event);
}
