#pragma once

#include <QListWidget>

namespace Platform {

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
