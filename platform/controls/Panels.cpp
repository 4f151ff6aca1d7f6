/*
 * Keeps each widget's alignment as a property on the widget, and lays out a parent's aligned
 * children whenever an alignment is set or a panel is resized. AlignChildren shrinks one free
 * rectangle child by child, recursing so nested panels follow. TPanel fills its colour and centres
 * its caption. TImage paints its picture and repaints when the picture changes. TLabel sizes
 * itself to its text once polished and re-emits its mouse events with itself as sender.
 */
#include "platform/controls/Panels.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVariant>

#include <algorithm>

namespace Platform {

namespace {
// A dynamic property lets any QWidget carry an alignment without a subclass.
constexpr char kAlignProperty[] = "vornexAlign";
}

void SetAlign(QWidget *control, TAlign align)
{
    control->setProperty(kAlignProperty, int(align));
    // Setting an alignment re-lays out every sibling at once, so earlier children make room for
    // this one.
    if (control->parentWidget())
        AlignChildren(control->parentWidget());
}

TAlign Align(const QWidget *control)
{
    const QVariant value = control->property(kAlignProperty);
    // A widget never given an alignment has no such property and counts as alNone.
    return value.isValid() ? TAlign(value.toInt()) : TAlign::alNone;
}

void AlignChildren(QWidget *parent)
{
    // Each aligned child takes a strip off this rectangle; a 200x100 parent with a 20-high top
    // child leaves y 20, height 80 for the rest.
    QRect free = parent->rect();
    for (TAlign kind : {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight,
                        TAlign::alClient}) {
        for (QObject *object : parent->children()) {
            auto *child = qobject_cast<QWidget *>(object);
            if (!child || Align(child) != kind)
                continue;
            // Clamped at zero, so children placed after the space runs out get empty sizes rather
            // than negative ones.
            const int w = std::max(0, free.width());
            const int h = std::max(0, free.height());
            switch (kind) {
            case TAlign::alTop:
                child->setGeometry(free.x(), free.y(), w, child->height());
                free.setTop(free.top() + child->height());
                break;
            case TAlign::alBottom:
                // Free y 20, height 80 and a 30-high child put it at y 70 and leave height 50.
                child->setGeometry(free.x(), free.y() + h - child->height(), w, child->height());
                free.setHeight(h - child->height());
                break;
            case TAlign::alLeft:
                child->setGeometry(free.x(), free.y(), child->width(), h);
                free.setLeft(free.left() + child->width());
                break;
            case TAlign::alRight:
                child->setGeometry(free.x() + w - child->width(), free.y(), child->width(), h);
                free.setWidth(w - child->width());
                break;
            case TAlign::alClient:
                // Client does not shrink the free rectangle, so several client children overlap on
                // the same area.
                child->setGeometry(free.x(), free.y(), w, h);
                break;
            case TAlign::alNone:
                break;
            }
            // A hidden widget gets its resize event only when shown: align its children now.
            AlignChildren(child);
        }
    }
}

} // namespace Platform

TPanel::TPanel(QWidget *parent) : QWidget(parent) {}

void TPanel::SetCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void TPanel::SetColor(TColor color)
{
    m_color = color;
    update();
}

void TPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Platform::ToQColor(m_color));
    if (m_caption.isEmpty())
        return;
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_caption);
}

void TPanel::resizeEvent(QResizeEvent *event)
{
    // The base handler runs first; the children are placed in the new size afterwards.
    QWidget::resizeEvent(event);
    Platform::AlignChildren(this);
}

TImage::TImage(QWidget *parent) : TGraphicControl(parent)
{
    // Any change to the picture repaints the control.
    m_picture.SetOnChange([this] { Invalidate(); });
}

void TImage::SetStretch(bool stretch)
{
    m_stretch = stretch;
    Invalidate();
}

void TImage::Paint(QPainter &canvas)
{
    if (m_picture.Empty())
        return;
    if (m_stretch)
        canvas.drawImage(ClientRect(), m_picture.Image());
    else
        canvas.drawImage(0, 0, m_picture.Image());
}

TLabel::TLabel(const QString &caption, QWidget *parent) : QLabel(caption, parent)
{
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    setMouseTracking(true);
    SetFontColor(m_fontColor);
}

void TLabel::SetFontColor(TColor color)
{
    m_fontColor = color;
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Platform::ToQColor(color));
    setPalette(palette);
}

void TLabel::SetCaption(const QString &caption)
{
    setText(caption);
    // Before polishing, the resize is left to the Polish branch of event().
    if (testAttribute(Qt::WA_WState_Polished))
        adjustSize();
}

bool TLabel::event(QEvent *event)
{
    const bool handled = QLabel::event(event);
    // The base handles Polish first, so the font and style are in place before the text is
    // measured.
    if (event->type() == QEvent::Polish)
        adjustSize();
    return handled;
}

void TLabel::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    emit OnMouseDown(this, event->button(), event->modifiers(), at.x(), at.y());
    // Accepted, so the press does not also reach the parent widget.
    event->accept();
}

void TLabel::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    emit OnMouseMove(this, event->modifiers(), at.x(), at.y());
    event->accept();
}
