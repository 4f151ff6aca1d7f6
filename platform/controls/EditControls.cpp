/*
 * Implements the classic-form controls on Qt widgets: a check box with fixed indicator metrics, an
 * edit box whose typed characters pass through a per-character filter, a small hover-aware picture
 * button, edit boxes that host two such buttons or a sibling label, and a single-selection list
 * box. TEdit sends both key presses and input-method commits through filtered(), so the filter
 * sees characters from either path. TButtonedEdit and TLabeledEdit place their buttons or label
 * again on every resize or move. TListBox raises Click only from its mouse and key handlers, never
 * from setItemIndex.
 */
#include "platform/controls/EditControls.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyledItemDelegate>

namespace Platform {

// --- TCheckBox ------------------------------------------------------------------------------

namespace {
// Changes only the indicator size and the gap before the caption; every other metric, and all
// drawing, comes from the style it proxies.
class ClassicCheckBoxStyle : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
            return 13;
        case PM_CheckBoxLabelSpacing:
            return 4;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
};

// One style object shared by every TCheckBox, built on first use; the QPointer turns null if that
// object is destroyed, and the next call then builds a new one.
QStyle *classicCheckBoxStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new ClassicCheckBoxStyle;
        style->setParent(qApp); // lives as long as the application, like its own style
    }
    return style;
}
} // namespace

TCheckBox::TCheckBox(const QString &caption, QWidget *parent) : QCheckBox(caption, parent)
{
    // setStyle does not take ownership, so the style stays owned by the application and outlives
    // every box using it.
    setStyle(classicCheckBoxStyle());
}

// --- TEdit ----------------------------------------------------------------------------------

TEdit::TEdit(QWidget *parent) : QLineEdit(parent)
{
    // OnMouseMove fires without a button held, as the classic control's does.
    setMouseTracking(true);
}

// Passes a copy of each UTF-16 unit through the filter in turn and keeps, in order, the units it
// leaves non-null; with a filter that nulls digits, "a1b" gives "ab". The filter is called
// unconditionally, so callers check m_keyFilter first.
QString TEdit::filtered(const QString &typed) const
{
    QString passed;
    for (QChar c : typed) {
        m_keyFilter(c);
        if (!c.isNull())
            passed.append(c);
    }
    return passed;
}

// Three outcomes: text the filter leaves unchanged goes on as the original event, partly kept text
// goes on as a copy of the event carrying only the kept characters, and text filtered to nothing
// is swallowed.
void TEdit::keyPressEvent(QKeyEvent *event)
{
    // Delete types DEL (127) here; the classic control has it as a key that types nothing.
    if (!m_keyFilter || event->text().isEmpty() || event->key() == Qt::Key_Delete) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const QString passed = filtered(event->text());
    // Comparing the whole string means a filter that changes nothing costs no event copy, and the
    // base sees exactly the key it would have seen.
    if (passed == event->text()) {
        QLineEdit::keyPressEvent(event);
    } else if (!passed.isEmpty()) {
        // Same key code, modifiers, auto-repeat flag and count as the original; only the text is
        // replaced.
        QKeyEvent changed(event->type(), event->key(), event->modifiers(), passed,
                          event->isAutoRepeat(), ushort(event->count()));
        QLineEdit::keyPressEvent(&changed);
    }
    // Dropped altogether: the box ignores the keystroke (Ctrl+V included, as with the classic
    // control, whose paste key arrives as a character).
}

void TEdit::inputMethodEvent(QInputMethodEvent *event)
{
    // Characters from an input method are typed characters too.
    if (!m_keyFilter || event->commitString().isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    // The preedit text and its attributes pass through untouched; only the committed string is
    // filtered, keeping the original replacement start and length.
    QInputMethodEvent changed(event->preeditString(), event->attributes());
    changed.setCommitString(filtered(event->commitString()), event->replacementStart(),
                            event->replacementLength());
    QLineEdit::inputMethodEvent(&changed);
}

void TEdit::mouseMoveEvent(QMouseEvent *event)
{
    QLineEdit::mouseMoveEvent(event);
    // The base handles selection dragging first; the position is in the box's own coordinates,
    // truncated to whole pixels, and comes on every move because mouse tracking is on.
    emit mouseMoved(event->modifiers(), event->position().toPoint());
}

void TEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base selects the word under the pointer before the signal, so a doubleClicked handler
    // sees that selection.
    QLineEdit::mouseDoubleClickEvent(event);
    emit doubleClicked();
}

// --- EditImageButton ------------------------------------------------------------------------

EditImageButton::EditImageButton(QWidget *parent) : QWidget(parent)
{
    // An arrow cursor over the button, instead of the I-beam it would inherit from the edit box.
    setCursor(Qt::ArrowCursor);
    setAttribute(Qt::WA_Hover);
}

void EditImageButton::setImages(const QPixmap &normal, const QPixmap &hot, const QPixmap &pressed)
{
    m_normal = normal;
    m_hot = hot;
    m_pressed = pressed;
    update();
}

// Pressed needs the held left press and the pointer inside; a held press dragged off the button
// shows Normal.
EditImageButton::State EditImageButton::state() const
{
    if (m_down && m_hover)
        return State::Pressed;
    if (m_hover)
        return State::Hot;
    return State::Normal;
}

QSize EditImageButton::sizeHint() const
{
    // Without a normal picture the button still takes 16 by 16; otherwise it takes the picture's
    // device-independent size, so a 32-pixel picture at pixel ratio 2 gives 16.
    return m_normal.isNull() ? QSize(16, 16) : m_normal.deviceIndependentSize().toSize();
}

void EditImageButton::paintEvent(QPaintEvent *)
{
    // The state's own picture is used only when set; otherwise the normal one, and with no normal
    // picture nothing is drawn.
    const QPixmap *picture = &m_normal;
    if (state() == State::Pressed && !m_pressed.isNull())
        picture = &m_pressed;
    else if (state() == State::Hot && !m_hot.isNull())
        picture = &m_hot;
    if (picture->isNull())
        return;
    QPainter painter(this);
    const QSize size = picture->deviceIndependentSize().toSize();
    // Drawn at its own size, never scaled, centred: a 16-pixel picture in a 20-pixel-wide button
    // starts at x 2.
    painter.drawPixmap(QRect(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2),
                             size),
                       *picture);
}

void EditImageButton::enterEvent(QEnterEvent *)
{
    m_hover = true;
    update();
}

void EditImageButton::leaveEvent(QEvent *)
{
    m_hover = false;
    update();
}

void EditImageButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_down = true;
    // Hover is read from the press position rather than trusted from the last enter or leave.
    m_hover = rect().contains(event->position().toPoint());
    update();
}

void EditImageButton::mouseMoveEvent(QMouseEvent *event)
{
    // Without mouse tracking, moves arrive only while a button is held, so this follows whether a
    // held press is still over the button; it repaints only on a change.
    const bool inside = rect().contains(event->position().toPoint());
    if (inside != m_hover) {
        m_hover = inside;
        update();
    }
}

void EditImageButton::mouseReleaseEvent(QMouseEvent *event)
{
    // A release with no press recorded here, such as one that began elsewhere, does nothing.
    if (event->button() != Qt::LeftButton || !m_down)
        return;
    m_down = false;
    m_hover = rect().contains(event->position().toPoint());
    update();
    // A click needs the release inside; releasing off the button cancels it.
    if (m_hover)
        emit clicked();
}

// --- TButtonedEdit --------------------------------------------------------------------------

TButtonedEdit::TButtonedEdit(QWidget *parent)
    : TEdit(parent), m_left(new EditImageButton(this)), m_right(new EditImageButton(this))
{
    m_left->setObjectName(QStringLiteral("LeftButton"));
    m_right->setObjectName(QStringLiteral("RightButton"));
    connect(m_left, &EditImageButton::clicked, this, &TButtonedEdit::leftButtonClicked);
    connect(m_right, &EditImageButton::clicked, this, &TButtonedEdit::rightButtonClicked);
    // Laid out once with the 16-pixel default sizes, then again whenever pictures or the box size
    // change.
    layoutButtons();
}

void TButtonedEdit::setLeftImages(const QPixmap &normal, const QPixmap &hot,
                                  const QPixmap &pressed)
{
    m_left->setImages(normal, hot, pressed);
    layoutButtons();
}

void TButtonedEdit::setRightImages(const QPixmap &normal, const QPixmap &hot,
                                   const QPixmap &pressed)
{
    m_right->setImages(normal, hot, pressed);
    layoutButtons();
}

void TButtonedEdit::resizeEvent(QResizeEvent *event)
{
    TEdit::resizeEvent(event);
    layoutButtons();
}

void TButtonedEdit::layoutButtons()
{
    // Inside the frame, one pixel from each end, centred on the height.
    constexpr int frame = 2;
    const QSize left = m_left->sizeHint();
    const QSize right = m_right->sizeHint();
    // In a 100 by 21 box with two 16-pixel buttons, the left one goes to x 2 and the right one to
    // x 82, both at y 2.
    m_left->setGeometry(frame, (height() - left.height()) / 2, left.width(), left.height());
    m_right->setGeometry(width() - frame - right.width(), (height() - right.height()) / 2,
                         right.width(), right.height());
    // Margins of button width plus one (17 in that example) keep typed text from running under
    // either button.
    setTextMargins(left.width() + 1, 0, right.width() + 1, 0);
}

// --- TLabeledEdit ---------------------------------------------------------------------------

TLabeledEdit::TLabeledEdit(QWidget *parent, int spacing)
    : TEdit(parent), m_label(new QLabel(parent)), m_spacing(spacing)
{
    // The label is a sibling under the same parent, so it sits beside the box rather than inside
    // it; setBuddy sends focus to the box on the label's mnemonic.
    m_label->setBuddy(this);
    placeLabel();
}

TLabeledEdit::~TLabeledEdit()
{
    delete m_label; // a sibling: the parent would free it later, after this box is gone
}

void TLabeledEdit::setLabel(const QString &caption, const QSize &size)
{
    m_label->setText(caption);
    // The size is taken as given, not computed from the caption; placing again keeps the right
    // edge spacing pixels before the box.
    m_label->resize(size);
    placeLabel();
}

void TLabeledEdit::moveEvent(QMoveEvent *event)
{
    TEdit::moveEvent(event);
    // Only the box moves the label; moving the label never moves the box.
    placeLabel();
}

void TLabeledEdit::resizeEvent(QResizeEvent *event)
{
    TEdit::resizeEvent(event);
    placeLabel();
}

void TLabeledEdit::changeEvent(QEvent *event)
{
    TEdit::changeEvent(event);
    // The QPointer is null once the parent has destroyed the label, and the label is then skipped;
    // enabling follows the box, so a disabled box shows a greyed caption.
    if (m_label && event->type() == QEvent::EnabledChange)
        m_label->setEnabled(isEnabled());
}

void TLabeledEdit::placeLabel()
{
    if (!m_label)
        return;
    const QSize size = m_label->size();
    // With the box at x 100, y 40, height 21, a 50 by 13 label and spacing 3, the label goes to x
    // 47, y 44.
    m_label->move(x() - size.width() - m_spacing, y() + (height() - size.height()) / 2);
}

// --- TListBox -------------------------------------------------------------------------------

namespace {
// Every row takes the list's current itemHeight whatever its font or contents; only the width
// comes from the default delegate.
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
    // Uniform sizes let the view take one row's size for all rows.
    setUniformItemSizes(true);
    setItemDelegate(new FixedHeightDelegate(this));
}

void TListBox::setItemHeight(int height)
{
    m_itemHeight = height;
    // Lays rows out again so the new height applies to items already in the list.
    doItemsLayout();
}

int TListBox::itemIndex() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    // Single selection leaves at most one selected index; its row is the result.
    return selected.isEmpty() ? -1 : selected.first().row();
}

void TListBox::setItemIndex(int index)
{
    // Any out-of-range index, not only -1, clears both the selection and the current item.
    if (index < 0 || index >= count()) {
        clearSelection();
        setCurrentIndex(QModelIndex());
        return;
    }
    // Makes the row current and replaces the selection with it, sending no Click.
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

QString TListBox::itemText(int index) const
{
    const QListWidgetItem *entry = item(index);
    // An out-of-range index gives an empty string.
    return entry ? entry->text() : QString();
}

void TListBox::setItemText(int index, const QString &text)
{
    if (QListWidgetItem *entry = item(index))
        entry->setText(text);
}

void TListBox::deleteItem(int index)
{
    // takeItem gives the item to the caller, so it is deleted here; an invalid index gives null,
    // which delete ignores. The selection is cleared either way.
    delete takeItem(index);
    setItemIndex(-1);
}

void TListBox::mousePressEvent(QMouseEvent *event)
{
    // A press on an item selects it, as a click does; a press below the items, or with Ctrl,
    // never takes the selection away.
    const QModelIndex under = indexAt(event->position().toPoint());
    // Presses on empty space and non-left presses are consumed without reaching the list, so they
    // neither select nor clear.
    if (!under.isValid() || event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    setFocus(Qt::MouseFocusReason);
    setItemIndex(under.row());
    // Click follows every left press on an item, even one on the row already selected.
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
    // Click comes only when the key changed the selection: with rows 0 to 4 and row 2 selected,
    // Down selects 3 and sends Click, while Down on the last row sends none.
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
