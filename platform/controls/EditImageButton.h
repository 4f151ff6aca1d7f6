#pragma once

#include <QPixmap>
#include <QWidget>

namespace Platform {

// A small picture button inside an edit box: normal, hot (pointer over it) and pressed
// pictures; a click is a press and a release over it.
class EditImageButton : public QWidget
{
    Q_OBJECT
public:
    enum class State { Normal, Hot, Pressed };

    explicit EditImageButton(QWidget *parent);
    void setImages(const QPixmap &normal, const QPixmap &hot, const QPixmap &pressed);
    State state() const;
    QSize sizeHint() const override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QPixmap m_normal, m_hot, m_pressed;
    bool m_hover = false;
    bool m_down = false;
};

} // namespace Platform
