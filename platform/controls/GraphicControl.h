#pragma once

// Stands in for the class library's windowless control base: a widget that draws only from
// its state in paintEvent, with the base's bounds, enabling, events and click rules.
//
// - Bounds change through SetBounds (or SetWidth/SetHeight/SetLeft/SetTop); every change calls
//   the resize notification at once, also while the control is hidden or has no parent.
// - "Draw now" (Repaint, then draw over it) is DrawOverRepaint: the extra drawing is done by
//   the paint that Repaint causes, and what it leaves stays until the next paint.
// - OnClick comes on a left release inside 0 <= X < Width, 0 <= Y < Height after a left press
//   on the control, before MouseUp runs; on a double-click the second press raises
//   OnDblClick before MouseDown, and its release raises no OnClick.
// - MouseEnter and MouseLeave come when the control becomes, or stops being, the control
//   under the pointer, also while it is disabled; while a left press holds the pointer
//   neither comes, and after a release off the control the leave comes with the next move.

#include <QWidget>

#include <functional>

class QPainter;

namespace Platform {

// "Control '%s' has no parent window", for drawing outside a paint without a parent.
QString NoParentWindowText(const QString &name);

} // namespace Platform

class TGraphicControl : public QWidget
{
    Q_OBJECT
public:
    explicit TGraphicControl(QWidget *parent = nullptr);
    ~TGraphicControl() override;

    QString Name() const { return objectName(); }
    void SetName(const QString &name) { setObjectName(name); }

    int Left() const { return x(); }
    int Top() const { return y(); }
    int Width() const { return width(); }
    int Height() const { return height(); }
    void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
    void SetBounds(int left, int top, int width, int height);
    QRect ClientRect() const { return QRect(0, 0, width(), height()); }

    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool enabled) { setEnabled(enabled); }

    void Invalidate() { update(); }
    // The control's area repainted at once: the parent's background, then Paint.
    void Repaint() { repaint(); }

signals:
    void OnClick();
    void OnDblClick();
    // The mouse events carry their sender first, as the class library's do.
    void OnMouseDown(QWidget *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                     int y);
    void OnMouseMove(QWidget *sender, Qt::KeyboardModifiers shift, int x, int y);
    void OnMouseUp(QWidget *sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                   int y);

protected:
    // The control's drawing, called for every paint of its area.
    virtual void Paint(QPainter &canvas) = 0;
    // The base's dynamic methods: each raises its event.
    virtual void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    virtual void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    virtual void MouseMove(Qt::KeyboardModifiers shift, int x, int y);
    // The enter and leave messages; the base does nothing with them.
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}

    // The base's resize notification, after every change of bounds.
    void SetOnResize(std::function<void()> handler) { m_onResize = std::move(handler); }

    // Raises "Control '%s' has no parent window" when the control sits in no parent.
    void RequireParentWindow() const;
    // Repaint, then `drawing` over it, as a handler that draws at once; raises when the
    // control has no parent window. Nothing shows while the control is hidden.
    void DrawOverRepaint(const std::function<void(QPainter &)> &drawing);

    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Press(QMouseEvent *event, bool doubleClick);
    void EndDeferredLeave();

    std::function<void()> m_onResize;
    std::function<void(QPainter &)> m_drawAfterPaint;
    bool m_leftPressed = false;      // a left press on the control holds the pointer
    bool m_doubleClickPress = false; // the held press was a double-click's second one
    bool m_underPointer = false;
    bool m_leaveDeferred = false;    // released off the control: leave at the next move
};
