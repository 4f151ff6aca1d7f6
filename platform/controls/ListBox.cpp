#include "platform/controls/ListBox.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyledItemDelegate>

#include <stdexcept>
#include <utility>

namespace Platform {

namespace {
class FixedHeightDelegate : public QStyledItemDelegate
{
public:
    explicit FixedHeightDelegate(TListBox *list) : QStyledItemDelegate(list), m_list(list) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(m_list->itemHeight());
        return size;
    }

private:
    const TListBox *m_list;
};
} // namespace

TListBox::TListBox(QWidget *parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setItemDelegate(new FixedHeightDelegate(this));
    // Drag events arrive at the viewport; drags that are not ours go on to the window.
    viewport()->setAcceptDrops(true);
}

void TListBox::setItemHeight(int height)
{
    m_itemHeight = height;
    doItemsLayout();
}

int TListBox::itemIndex() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

void TListBox::setItemIndex(int index)
{
    if (index < 0 || index >= count()) {
        clearSelection();
        setCurrentIndex(QModelIndex());
        return;
    }
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

QString TListBox::itemText(int index) const
{
    const QListWidgetItem *entry = item(index);
    return entry ? entry->text() : QString();
}

void TListBox::setItemText(int index, const QString &text)
{
    if (QListWidgetItem *entry = item(index))
        entry->setText(text);
}

void TListBox::deleteItem(int index)
{
    delete takeItem(index);
    setItemIndex(-1);
}

void TListBox::moveItem(int from, int to)
{
    if (from < 0 || from >= count() || to < 0 || to >= count())
        throw std::out_of_range("List index out of bounds");
    if (from == to)
        return;
    QListWidgetItem *entry = takeItem(from);
    insertItem(to, entry);
}

int TListBox::itemAtPos(const QPoint &point) const
{
    const QModelIndex under = indexAt(point);
    return under.isValid() ? under.row() : -1;
}

QString TListBox::dragFormat()
{
    return QStringLiteral("application/x-classic-listbox-item");
}

void TListBox::mousePressEvent(QMouseEvent *event)
{
    m_pressRow = -1;
    // A press on an item selects it, as a click does; a press below the items, or with Ctrl,
    // never takes the selection away.
    const QModelIndex under = indexAt(event->position().toPoint());
    if (!under.isValid() || event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    setItemIndex(under.row());
    m_pressRow = under.row();
    m_pressPoint = event->position().toPoint();
    emit Click();
}

void TListBox::mouseMoveEvent(QMouseEvent *event)
{
    // No selection by sweeping with the button held: a move with the button down belongs to
    // dragging.
    if (event->buttons() != Qt::NoButton) {
        event->accept();
        if (m_dragMode == TDragMode::dmAutomatic && (event->buttons() & Qt::LeftButton) &&
            m_pressRow >= 0 && m_pressRow < count() &&
            (event->position().toPoint() - m_pressPoint).manhattanLength() >=
                QApplication::startDragDistance())
            beginDrag(std::exchange(m_pressRow, -1));
        return;
    }
    m_pressRow = -1;
    QListWidget::mouseMoveEvent(event);
}

void TListBox::beginDrag(int row)
{
    auto *data = new QMimeData;
    data->setData(dragFormat(), QByteArray::number(row));
    auto *drag = new QDrag(this); // freed by Qt when the drag ends
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction, Qt::MoveAction);
}

bool TListBox::askDragOver(QDropEvent *event, TDragState state)
{
    bool accept = false;
    if (m_onDragOver) {
        const QPoint point = event->position().toPoint();
        m_onDragOver(this, event->source(), point.x(), point.y(), state, accept);
    }
    return accept;
}

void TListBox::dragEnterEvent(QDragEnterEvent *event)
{
    if (!event->mimeData()->hasFormat(dragFormat())) {
        event->ignore(); // the window takes it, or nobody
        return;
    }
    // Entered either way, so that the moves that follow are asked; the move right after
    // the enter sets the cursor.
    askDragOver(event, TDragState::dsDragEnter);
    event->setDropAction(Qt::MoveAction);
    event->accept();
}

void TListBox::dragMoveEvent(QDragMoveEvent *event)
{
    if (!event->mimeData()->hasFormat(dragFormat())) {
        event->ignore();
        return;
    }
    if (askDragOver(event, TDragState::dsDragMove)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void TListBox::dragLeaveEvent(QDragLeaveEvent *event)
{
    event->accept();
}

void TListBox::dropEvent(QDropEvent *event)
{
    if (!event->mimeData()->hasFormat(dragFormat()) ||
        !askDragOver(event, TDragState::dsDragMove)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    if (m_onDragDrop) {
        const QPoint point = event->position().toPoint();
        m_onDragDrop(this, event->source(), point.x(), point.y());
    }
}

void TListBox::keyPressEvent(QKeyEvent *event)
{
    const int before = itemIndex();
    QListWidget::keyPressEvent(event);
    // Keyboard moves may leave the current row unselected; the selection follows it.
    const int row = currentRow();
    if (row >= 0 && itemIndex() != row)
        setItemIndex(row);
    if (itemIndex() != before)
        emit Click();
}

} // namespace Platform
