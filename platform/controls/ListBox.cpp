#include "platform/controls/ListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyledItemDelegate>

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

void TListBox::mousePressEvent(QMouseEvent *event)
{
    // A press on an item selects it, as a click does; a press below the items, or with Ctrl,
    // never takes the selection away.
    const QModelIndex under = indexAt(event->position().toPoint());
    if (!under.isValid() || event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    setItemIndex(under.row());
    emit Click();
}

void TListBox::mouseMoveEvent(QMouseEvent *event)
{
    // No selection by sweeping with the button held: a move with the button down belongs to
    // dragging.
    if (event->buttons() != Qt::NoButton) {
        event->accept();
        return;
    }
    QListWidget::mouseMoveEvent(event);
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
