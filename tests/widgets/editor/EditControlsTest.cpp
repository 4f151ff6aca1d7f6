#include "platform/controls/ButtonedEdit.h"
#include "platform/controls/EditImageButton.h"
#include "platform/controls/LabeledEdit.h"
#include "platform/controls/ListBox.h"

#include <QSignalSpy>
#include <QDrag>
#include <QTest>

#include <stdexcept>
#include <utility>

// The edit controls on their own: the list box's Click, the buttoned edit's two buttons, the
// labelled edit's label and the edit box's events.
class EditControlsTest : public QObject
{
    Q_OBJECT
private slots:
    void listBoxClickIsTheUsersOnly()
    {
        QWidget window;
        window.resize(200, 200);
        Platform::TListBox list(&window);
        list.setGeometry(0, 0, 150, 150);
        list.addItems({"a", "b", "c"});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy clicks(&list, &Platform::TListBox::Click);

        list.setItemIndex(2);
        QCOMPARE(list.itemIndex(), 2);
        QCOMPARE(clicks.count(), 0);

        const auto centre = [&](int row) { return list.visualItemRect(list.item(row)).center(); };
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, centre(1));
        QCOMPARE(list.itemIndex(), 1);
        QCOMPARE(clicks.count(), 1);
        // Clicking the selected item again is a click too; Ctrl does not take it away.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, centre(1));
        QCOMPARE(list.itemIndex(), 1);
        QCOMPARE(clicks.count(), 2);
        // Below the last item: nothing is chosen, nothing is lost.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(10, 140));
        QCOMPARE(list.itemIndex(), 1);
        QCOMPARE(clicks.count(), 2);
        // The keyboard moves the selection as the user's choice.
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_Down);
        QCOMPARE(list.itemIndex(), 2);
        QCOMPARE(clicks.count(), 3);
        QTest::keyClick(&list, Qt::Key_Down); // already last: no change, no click
        QCOMPARE(clicks.count(), 3);
        // A sweep with the button held does not select.
        QTest::mousePress(list.viewport(), Qt::LeftButton, Qt::NoModifier, centre(2));
        QMouseEvent sweep(QEvent::MouseMove, QPointF(centre(0)), list.viewport()->mapToGlobal(QPointF(centre(0))),
                          Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &sweep);
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::NoModifier, centre(0));
        QCOMPARE(list.itemIndex(), 2);

        list.deleteItem(2);
        QCOMPARE(list.itemIndex(), -1);
        QCOMPARE(list.count(), 2);
        list.setItemIndex(-1);
        QCOMPARE(list.itemIndex(), -1);
        QCOMPARE(list.itemText(5), QString());
        QCOMPARE(clicks.count(), 4); // the press on item 2 above
    }

    // moveItem's places and bounds, and itemAtPos over items and below them.
    void listBoxMoveAndHitTest()
    {
        Platform::TListBox list;
        list.resize(150, 150);
        list.addItems({"a", "b", "c", "d"});
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        const auto texts = [&] {
            QStringList t;
            for (int i = 0; i < list.count(); ++i)
                t << list.itemText(i);
            return t.join("");
        };
        list.moveItem(0, 2);
        QCOMPARE(texts(), QStringLiteral("bcad"));
        list.moveItem(3, 0);
        QCOMPARE(texts(), QStringLiteral("dbca"));
        list.moveItem(1, 1);
        QCOMPARE(texts(), QStringLiteral("dbca"));
        for (const auto &[from, to] : {std::pair{-1, 0}, {0, 4}, {4, 0}, {0, -1}})
            QVERIFY_THROWS_EXCEPTION(std::out_of_range, list.moveItem(from, to));
        QCOMPARE(texts(), QStringLiteral("dbca"));

        QCOMPARE(list.itemAtPos(list.visualItemRect(list.item(2)).center()), 2);
        QCOMPARE(list.itemAtPos(QPoint(5, 140)), -1);
    }

    // The automatic drag mode: a press selects and clicks, a move with the button held past
    // the drag distance begins a drag of the pressed item.
    void listBoxAutomaticDrag()
    {
        QWidget window;
        window.resize(200, 200);
        Platform::TListBox list(&window);
        list.setGeometry(0, 0, 150, 150);
        list.addItems({"a", "b", "c"});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy clicks(&list, &Platform::TListBox::Click);
        list.setDragMode(Platform::TDragMode::dmAutomatic);
        const auto centre = [&](int row) { return list.visualItemRect(list.item(row)).center(); };

        // Each drag is a QDrag the list makes as its child; the platform here ends it at once,
        // and the drag is freed later.
        const auto dragsBegun = [&] {
            const qsizetype n = list.findChildren<QDrag *>().size();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return n;
        };
        QTest::mousePress(list.viewport(), Qt::LeftButton, Qt::NoModifier, centre(0));
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(list.itemIndex(), 0);
        QMouseEvent hold(QEvent::MouseMove, QPointF(centre(2)), list.viewport()->mapToGlobal(QPointF(centre(2))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &hold);
        QCOMPARE(dragsBegun(), 1);
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::NoModifier, centre(2));
        QCOMPARE(list.findChildren<QDrag *>().size(), 0);
        QCOMPARE(list.itemIndex(), 0); // a drag never selects by sweeping
        QCOMPARE(clicks.count(), 1);
        // A move that stays within the drag distance begins nothing.
        QTest::mousePress(list.viewport(), Qt::LeftButton, Qt::NoModifier, centre(1));
        QMouseEvent nudge(QEvent::MouseMove, QPointF(centre(1) + QPoint(1, 1)),
                          list.viewport()->mapToGlobal(QPointF(centre(1) + QPoint(1, 1))), Qt::NoButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list.viewport(), &nudge);
        QCOMPARE(dragsBegun(), 0);
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::NoModifier, centre(1));
        // Nor does a press below the items.
        QTest::mousePress(list.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 140));
        QApplication::sendEvent(list.viewport(), &hold);
        QCOMPARE(dragsBegun(), 0);
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::NoModifier, centre(2));

        // In the manual mode the same move begins nothing.
        list.setDragMode(Platform::TDragMode::dmManual);
        QTest::mousePress(list.viewport(), Qt::LeftButton, Qt::NoModifier, centre(0));
        QApplication::sendEvent(list.viewport(), &hold);
        QCOMPARE(dragsBegun(), 0);
        QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::NoModifier, centre(2));
    }

    void buttonedEditButtons()
    {
        QWidget window;
        window.resize(300, 100);
        Platform::TButtonedEdit edit(&window);
        edit.setGeometry(10, 10, 240, 20);
        QPixmap normal(16, 16), hot(16, 16), pressed(16, 16);
        normal.fill(Qt::red);
        hot.fill(Qt::green);
        pressed.fill(Qt::blue);
        edit.setLeftImages(normal, hot, pressed);
        edit.setRightImages(normal, hot, pressed);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QSignalSpy left(&edit, &Platform::TButtonedEdit::leftButtonClicked);
        QSignalSpy right(&edit, &Platform::TButtonedEdit::rightButtonClicked);

        QCOMPARE(edit.leftButton()->geometry(), QRect(2, 2, 16, 16));
        QCOMPARE(edit.rightButton()->geometry(), QRect(222, 2, 16, 16));
        QVERIFY(edit.textMargins().left() >= 16);
        QVERIFY(edit.textMargins().right() >= 16);

        QTest::mouseClick(edit.rightButton(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
        QCOMPARE(right.count(), 1);
        QCOMPARE(left.count(), 0);
        QTest::mouseClick(edit.leftButton(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
        QCOMPARE(left.count(), 1);
        // Released away from the button: no click.
        QTest::mousePress(edit.leftButton(), Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
        QCOMPARE(edit.leftButton()->state(), Platform::EditImageButton::State::Pressed);
        QTest::mouseRelease(edit.leftButton(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 8));
        QCOMPARE(left.count(), 1);
        // The picture follows the state.
        QEnterEvent enter(QPointF(8, 8), QPointF(8, 8), QPointF(8, 8));
        QApplication::sendEvent(edit.rightButton(), &enter);
        QCOMPARE(edit.rightButton()->state(), Platform::EditImageButton::State::Hot);
        QCOMPARE(edit.rightButton()->grab().toImage().pixelColor(8, 8), QColor(Qt::green));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(edit.rightButton(), &leave);
        QCOMPARE(edit.rightButton()->grab().toImage().pixelColor(8, 8), QColor(Qt::red));
        QCOMPARE(edit.text(), QString());
    }

    void labelOnTheLeft()
    {
        QWidget window;
        Platform::TLabeledEdit edit(&window);
        edit.setGeometry(57, 385, 200, 20);
        edit.setLabel(QStringLiteral("参数："), QSize(36, 12));
        QCOMPARE(edit.editLabel()->parentWidget(), &window);
        QCOMPARE(edit.editLabel()->geometry(), QRect(18, 389, 36, 12));
        window.show(); // a hidden box hears of its moves when it is shown
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        edit.move(100, 10);
        QCOMPARE(edit.editLabel()->pos(), QPoint(61, 14));
        edit.setEnabled(false);
        QVERIFY(!edit.editLabel()->isEnabled());
    }

    void editEvents()
    {
        Platform::TEdit edit;
        edit.resize(200, 20);
        edit.setText(QStringLiteral("one two"));
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QSignalSpy moves(&edit, &Platform::TEdit::mouseMoved);
        QSignalSpy doubles(&edit, &Platform::TEdit::doubleClicked);
        QTest::mouseMove(&edit, QPoint(5, 5));
        QVERIFY(moves.count() >= 1);
        QTest::mouseDClick(&edit, Qt::LeftButton, Qt::NoModifier, QPoint(5, 10));
        QCOMPARE(doubles.count(), 1);

        // Without a filter every key types as usual.
        edit.setText(QString());
        QTest::keyClicks(&edit, "a-1");
        QCOMPARE(edit.text(), QStringLiteral("a-1"));
        // The filter may replace a character as well as drop it.
        edit.setKeyPressFilter([](QChar &key) {
            if (key == u'x')
                key = u'y';
        });
        QTest::keyClicks(&edit, "x");
        QCOMPARE(edit.text(), QStringLiteral("a-1y"));
    }
};

QTEST_MAIN(EditControlsTest)
#include "EditControlsTest.moc"
