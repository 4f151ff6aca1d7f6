/*
 * Draws a button from stretched bitmaps with an optional caption centred in the configured font.
 * Paint draws the normal picture, or the disabled one when the control is disabled and that
 * picture is loaded, and each paint resets m_current that way. The mouse handlers draw the hover
 * and press pictures through DrawOverRepaint without changing m_current. The control's size
 * follows the normal picture, both when it is set and on every resize.
 */
#include "ImgButton.h"

#include "platform/controls/Colors.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

TImgButton::TImgButton(QWidget *owner) : TGraphicControl(owner)
{
    // Keeps the current position and starts at 100 by 100 until a normal picture sets the size.
    SetBounds(Left(), Top(), 100, 100);
    m_normal = std::make_unique<TBitmap>();
    m_down = std::make_unique<TBitmap>();
    m_enter = std::make_unique<TBitmap>();
    m_disable = std::make_unique<TBitmap>();
    // Every resize snaps back to the normal picture's size; with no picture the new size stands.
    SetOnResize([this] { ResizeToPicture(); });

    // 9 points: 12 pixels at 96 pixels per inch, as the size is what the font keeps.
    m_font.Font = QFont(QStringLiteral("宋体"));
    m_font.Font.setPointSize(9);
    m_font.Color = Colors::clWindowText;
    setFont(m_font.Font);
}

TImgButton::~TImgButton()
{
    m_normal.reset();
    m_down.reset();
    m_enter.reset();
    m_disable.reset();
    // m_current only points into the owned bitmaps, so it is cleared with them.
    m_current = nullptr;
}

// Example: width 100 and text 45 give 27.5, rounded to 28; text 47 gives 26.5, rounded to 26.
QPoint TImgButton::CaptionPlace(int width, int height, int textWidth, int textHeight)
{
    // std::nearbyint in the default rounding mode rounds halves to the even integer.
    return QPoint(int(std::nearbyint((width - textWidth) / 2.0)),
                  int(std::nearbyint((height - textHeight) / 2.0)));
}

void TImgButton::Paint(QPainter &canvas)
{
    m_current = m_normal.get();
    // A disabled button with no disabled picture keeps showing the normal one.
    if (!Enabled() && !m_disable->Empty())
        m_current = m_disable.get();
    m_current->StretchDraw(canvas, ClientRect());
    DrawCaption(canvas);
}

void TImgButton::DrawCaption(QPainter &canvas) const
{
    if (!m_showCaption)
        return;
    const QFontMetrics metrics(m_font.Font);
    const QPoint at = CaptionPlace(Width(), Height(), metrics.horizontalAdvance(m_caption),
                                   metrics.height());
    canvas.save();
    canvas.setFont(m_font.Font);
    canvas.setPen(Platform::ToQColor(m_font.Color));
    canvas.setBrush(Qt::NoBrush);
    // drawText takes the baseline, so the ascent is added to the top of the centred text box.
    canvas.drawText(at.x(), at.y() + metrics.ascent(), m_caption);
    canvas.restore();
}

void TImgButton::PaintCaption()
{
    if (!m_showCaption)
        return;
    RequireParentWindow();
    // Drawn by the next paint: Qt draws nowhere else.
    Invalidate();
}

void TImgButton::DrawPicture(const TBitmap *picture)
{
    DrawOverRepaint([this, picture](QPainter &canvas) {
        picture->StretchDraw(canvas, ClientRect());
        DrawCaption(canvas);
    });
}

void TImgButton::ResizeToPicture()
{
    if (m_normal->Empty())
        return;
    SetWidth(m_normal->Width());
    SetHeight(m_normal->Height());
    PaintCaption();
}

void TImgButton::SetPictureEnter(const TBitmap *picture)
{
    m_enter->Assign(picture);
    Invalidate();
}

void TImgButton::SetPictureDown(const TBitmap *picture)
{
    m_down->Assign(picture);
    Invalidate();
}

void TImgButton::SetPictureDisable(const TBitmap *picture)
{
    m_disable->Assign(picture);
    Invalidate();
}

void TImgButton::SetPictureNormal(const TBitmap *picture)
{
    m_normal->Assign(picture);
    m_current = m_normal.get();
    SetWidth(m_normal->Width());
    SetHeight(m_normal->Height());
    DrawPicture(m_normal.get());
    Invalidate();
}

void TImgButton::SetCaption(const QString &caption)
{
    m_caption = caption;
    PaintCaption();
    Invalidate();
}

void TImgButton::SetShowCaption(bool show)
{
    m_showCaption = show;
    Invalidate();
}

void TImgButton::SetFont(const TFont &font)
{
    m_font = font;
    setFont(m_font.Font);
    Invalidate();
}

void TImgButton::MouseEnter()
{
    // Disabled buttons ignore hover, so the picture from Paint stays.
    if (Enabled())
        DrawPicture(m_enter.get());
}

void TImgButton::MouseLeave()
{
    if (Enabled())
        DrawPicture(m_normal.get());
}

void TImgButton::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    // Only a left press inside the bounds shows the down picture; the base handler runs for every
    // press.
    if (button == Qt::LeftButton && InStrictBounds(x, y))
        DrawPicture(m_down.get());
    TGraphicControl::MouseDown(button, shift, x, y);
}

void TImgButton::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    // A left release anywhere else ends the press too: the pressed picture must not outlive
    // it, also where no leave follows (the pointer released outside the window).
    if (button == Qt::LeftButton)
        DrawPicture(InStrictBounds(x, y) ? m_enter.get() : m_normal.get());
    TGraphicControl::MouseUp(button, shift, x, y);
}
