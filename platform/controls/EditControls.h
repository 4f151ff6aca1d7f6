#pragma once

// Edit boxes and the list box of a classic form: what the editor's controls do beyond Qt's
// own widgets. A change of text made by code reports itself like one made by the user
// (QLineEdit::textChanged); a list box tells the user's selection (Click) from a selection
// made by code (none).

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>

#include <functional>

#include <QLabel>

namespace Platform {

// A check box with the classic metrics (a 13-pixel box, 4 pixels before the caption), so a
// caption fits the width the form gives it.
class TCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    explicit TCheckBox(const QString &caption, QWidget *parent = nullptr);
};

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

private:
    QString filtered(const QString &typed) const;

    KeyPressFilter m_keyFilter;
};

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

// TButtonedEdit: an edit box with an image button at each end, both visible. The text keeps
// clear of the buttons.
class TButtonedEdit : public TEdit
{
    Q_OBJECT
public:
    explicit TButtonedEdit(QWidget *parent = nullptr);

    void setLeftImages(const QPixmap &normal, const QPixmap &hot, const QPixmap &pressed);
    void setRightImages(const QPixmap &normal, const QPixmap &hot, const QPixmap &pressed);
    EditImageButton *leftButton() const { return m_left; }
    EditImageButton *rightButton() const { return m_right; }

signals:
    void leftButtonClicked();
    void rightButtonClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutButtons();

    EditImageButton *m_left;
    EditImageButton *m_right;
};

// TLabeledEdit with its label on the left (lpLeft): the label is a sibling in the same
// parent, its right edge `spacing` pixels before the box, centred on the box's height.
class TLabeledEdit : public TEdit
{
    Q_OBJECT
public:
    explicit TLabeledEdit(QWidget *parent, int spacing = 3);
    ~TLabeledEdit() override;

    QLabel *editLabel() const { return m_label; }
    // The label's own size (an auto-sized label of the form's font).
    void setLabel(const QString &caption, const QSize &size);

protected:
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void placeLabel();

    QPointer<QLabel> m_label;
    int m_spacing;
};

// TListBox: single selection, fixed item height. Click() is the user's choice (a mouse press
// on an item, or a keyboard move of the selection); a selection made by code sends nothing.
class TListBox : public QListWidget
{
    Q_OBJECT
public:
    explicit TListBox(QWidget *parent = nullptr);

    void setItemHeight(int height);
    int itemHeight() const { return m_itemHeight; }

    // The selected index, -1 when nothing is selected.
    int itemIndex() const;
    // Selects by code (no Click); -1 selects nothing.
    void setItemIndex(int index);
    QString itemText(int index) const;
    void setItemText(int index, const QString &text);
    // Removes the item; nothing is selected afterwards.
    void deleteItem(int index);

signals:
    void Click();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_itemHeight = 12;
};

} // namespace Platform
