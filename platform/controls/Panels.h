#pragma once

// Stand-ins for the class library's panel, picture and label, and its alignment pass: a
// child aligned top or bottom spans the free width, left or right the free height between
// them, client takes what is left; top, bottom, left, right, client in that order, each kind
// in creation order. A panel's caption shows wherever its children leave it uncovered.

#include "platform/controls/Colors.h"
#include "platform/controls/GraphicControl.h"
#include "platform/controls/Graphics.h"

#include <QLabel>
#include <QWidget>

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };

namespace Platform {

void SetAlign(QWidget *control, TAlign align);
TAlign Align(const QWidget *control);
// Places the aligned children of `parent` inside its client area.
void AlignChildren(QWidget *parent);

} // namespace Platform

// A panel with no bevel: its colour, its caption centred, its aligned children.
class TPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TPanel(QWidget *parent = nullptr);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    TColor Color() const { return m_color; }
    void SetColor(TColor color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_caption;
    TColor m_color = Colors::clBtnFace;
};

// A picture: at its natural size from the top-left corner (cut where it is larger), or
// stretched over the whole control. An empty picture draws nothing.
class TImage : public TGraphicControl
{
    Q_OBJECT
public:
    explicit TImage(QWidget *parent = nullptr);

    // Loading into the picture repaints the control.
    TPicture *Picture() { return &m_picture; }
    bool Stretch() const { return m_stretch; }
    void SetStretch(bool stretch);

protected:
    void Paint(QPainter &canvas) override;

private:
    TPicture m_picture;
    bool m_stretch = false;
};

// A transparent label sized to its text, in its parent's font; its mouse events carry the
// label as sender, as the pictures' do. The size is taken when the label is first polished
// (shown or drawn), not when it is made: measuring text loads the font database, which a
// start would otherwise wait for before its first picture is on screen.
class TLabel : public QLabel
{
    Q_OBJECT
public:
    explicit TLabel(const QString &caption, QWidget *parent = nullptr);

    TColor FontColor() const { return m_fontColor; }
    void SetFontColor(TColor color);

    // The caption, the label resized to it (at once once polished, else when it is).
    void SetCaption(const QString &caption);

signals:
    void OnMouseDown(QWidget *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                     int y);
    void OnMouseMove(QWidget *sender, Qt::KeyboardModifiers shift, int x, int y);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    TColor m_fontColor = Colors::clWindowText;
};
