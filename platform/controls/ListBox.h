#pragma once

#include <QListWidget>
#include <QPoint>

#include <functional>

namespace Platform {

enum class TDragMode { dmManual, dmAutomatic };
enum class TDragState { dsDragEnter, dsDragLeave, dsDragMove };

// TListBox: single selection, fixed item height. Click() is the user's choice (a mouse press
// on an item, or a keyboard move of the selection); a selection made by code sends nothing.
//
// In the automatic drag mode a press selects as a click does, and a move with the left button
// held begins a drag of the pressed item. Over a list box, a drag begun in a list box asks the
// list's OnDragOver while the pointer moves and once more at the drop point; the drag shows
// the no-drop cursor where the answer is no, and OnDragDrop runs only when the answer at the
// drop point is yes. Other drags (files from the desktop) pass on to the window.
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
    // Takes the item out of its place and inserts it at `to`; the items between shift one
    // place toward `from`. The selection is left to the caller. Raises std::out_of_range
    // for an index outside the list.
    void moveItem(int from, int to);
    // The index of the item at a point of the client area, -1 where there is none.
    int itemAtPos(const QPoint &point) const;

    void setDragMode(TDragMode mode) { m_dragMode = mode; }
    TDragMode dragMode() const { return m_dragMode; }

    // OnDragOver: the list under the pointer, the list the drag began in, the point in this
    // list's client area, the drag state and the answer to set.
    using DragOverHandler = std::function<void(TListBox *sender, QObject *source, int x, int y,
                                               TDragState state, bool &accept)>;
    // OnDragDrop: the list dropped on, the list the drag began in, the drop point.
    using DragDropHandler = std::function<void(TListBox *sender, QObject *source, int x, int y)>;
    void setOnDragOver(DragOverHandler handler) { m_onDragOver = std::move(handler); }
    void setOnDragDrop(DragDropHandler handler) { m_onDragDrop = std::move(handler); }

    // The MIME type a list box's drag carries (the dragged row as text).
    static QString dragFormat();

signals:
    void Click();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool askDragOver(QDropEvent *event, TDragState state);
    void beginDrag(int row);

    int m_itemHeight = 12;
    TDragMode m_dragMode = TDragMode::dmManual;
    DragOverHandler m_onDragOver;
    DragDropHandler m_onDragDrop;
    int m_pressRow = -1;
    QPoint m_pressPoint;
};

} // namespace Platform
