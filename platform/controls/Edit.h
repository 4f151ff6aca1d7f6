#pragma once

#include <QLineEdit>

#include <functional>

namespace Platform {

// A one-line edit box with the keyboard filter, mouse-move and double-click events of the
// classic edit control.
class TEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TEdit(QWidget *parent = nullptr);

    // OnKeyPress: called with every typed character (backspace, control characters from
    // Ctrl+letter and Enter included, one call per UTF-16 unit); setting it to the null
    // character drops it. Keys that type nothing (arrows, Delete, Home) never reach it.
    using KeyPressFilter = std::function<void(QChar &key)>;
    void setKeyPressFilter(KeyPressFilter filter) { m_keyFilter = std::move(filter); }

signals:
    void mouseMoved(Qt::KeyboardModifiers modifiers, const QPoint &position);
    void doubleClicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString filtered(const QString &typed) const;

    KeyPressFilter m_keyFilter;
};

} // namespace Platform
