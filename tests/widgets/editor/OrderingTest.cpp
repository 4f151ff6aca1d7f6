#include "EditorTestSupport.h"

#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QPushButton>

#include <functional>

namespace {

// n categories C0…Cn-1 in that order; C0 holds the entries E0…En-1, C1 one entry E0 of its own
// (a namesake of C0's first).
QString Fixture(int n)
{
    QString sql;
    for (int i = 0; i < n; ++i) {
        sql += QStringLiteral("INSERT INTO 分类 VALUES (%1, 'C%2');").arg(i + 1).arg(i);
        sql += QStringLiteral("INSERT INTO 软件 VALUES (%1, 'E%2', 'p%2', '', 'C0');").arg(i + 1).arg(i);
    }
    if (n > 1)
        sql += QStringLiteral("INSERT INTO 软件 VALUES (7, 'E0', 'q', '', 'C1');");
    return sql;
}

QStringList Names(const QString &prefix, std::initializer_list<int> order)
{
    QStringList names;
    for (int i : order)
        names << prefix + QString::number(i);
    return names;
}

QByteArray FileBytes()
{
    QFile file(QStringLiteral("data.db"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A drag of a list item arriving over `list` at the centre of item `row` (or below the last
// item for -1), as the framework delivers it: enter, move, then the drop when `drop` is set.
// Returns whether the move was accepted (false: the no-drop cursor).
bool DragOver(Platform::TListBox *list, int row, bool drop)
{
    const QPoint point = row >= 0 ? list->visualItemRect(list->item(row)).center()
                                  : QPoint(5, list->viewport()->height() - 3);
    QMimeData data;
    data.setData(Platform::TListBox::dragFormat(), "0");
    QDragEnterEvent enter(point, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &enter);
    QDragMoveEvent move(point, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &move);
    const bool accepted = move.isAccepted();
    if (drop) {
        QDropEvent dropped(QPointF(point), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &dropped);
    } else {
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(list->viewport(), &leave);
    }
    return accepted;
}

} // namespace

// Moving the items of the two lists by buttons and by dragging, and writing the shown order.
class OrderingTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<EditorTest::Session> m_session;
    std::unique_ptr<TForm1> m_form;

    // Opens the editor on Fixture(n) and selects C0 and, when asked, entry `entry`.
    void Open(int n, int category = 0, int entry = -1, const QString &extra = QString())
    {
        EditorTest::MakeStandardDatabase(Fixture(n) + extra);
        m_form = EditorTest::OpenForm();
        if (category >= 0)
            EditorTest::ClickItem(m_form->ListBox1, category);
        if (entry >= 0)
            EditorTest::ClickItem(m_form->ListBox2, entry);
        QVERIFY(m_session->messages.shown.empty());
    }

    static QStringList Order(const QString &sql)
    {
        return EditorTest::Rows(sql);
    }

private slots:
    void init()
    {
        m_session = std::make_unique<EditorTest::Session>();
    }
    void cleanup()
    {
        m_form.reset();
        m_session.reset();
    }

    // Up and down on either list: every move keeps the database as it was and runs no click
    // handler, so the other list and the boxes keep what they show.
    void upAndDown_data()
    {
        QTest::addColumn<bool>("entries");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<int>("selectedAfter");
        for (const bool entries : {false, true}) {
            const QByteArray list = entries ? "entries: " : "categories: ";
            QTest::newRow(list + "up the middle") << entries << 5 << 2 << true << QList<int>{0, 2, 1, 3, 4} << 1;
            QTest::newRow(list + "down the middle") << entries << 5 << 2 << false << QList<int>{0, 1, 3, 2, 4} << 3;
            QTest::newRow(list + "up the first") << entries << 5 << 0 << true << QList<int>{0, 1, 2, 3, 4} << 0;
            QTest::newRow(list + "down the last") << entries << 5 << 4 << false << QList<int>{0, 1, 2, 3, 4} << 4;
            QTest::newRow(list + "up the last") << entries << 5 << 4 << true << QList<int>{0, 1, 2, 4, 3} << 3;
            QTest::newRow(list + "down the first") << entries << 5 << 0 << false << QList<int>{1, 0, 2, 3, 4} << 1;
            QTest::newRow(list + "up the only") << entries << 1 << 0 << true << QList<int>{0} << 0;
            QTest::newRow(list + "down the only") << entries << 1 << 0 << false << QList<int>{0} << 0;
            QTest::newRow(list + "up, none selected") << entries << 5 << -1 << true << QList<int>{0, 1, 2, 3, 4} << -1;
            QTest::newRow(list + "down, none selected") << entries << 5 << -1 << false << QList<int>{0, 1, 2, 3, 4} << -1;
        }
    }
    void upAndDown()
    {
        QFETCH(bool, entries);
        QFETCH(int, n);
        QFETCH(int, selected);
        QFETCH(bool, up);
        QFETCH(QList<int>, order);
        QFETCH(int, selectedAfter);

        // Categories: the moved one is C0 only when selected is 0; select it first so that its
        // entries are listed, then the one to move.
        Open(n, 0, entries ? 0 : -1);
        TForm1 &f = *m_form;
        Platform::TListBox *list = entries ? f.ListBox2 : f.ListBox1;
        const QString prefix = entries ? QStringLiteral("E") : QStringLiteral("C");
        if (selected >= 0)
            EditorTest::ClickItem(list, selected);
        else
            list->setItemIndex(-1); // buttons stay enabled, as after a delete
        const QStringList entriesBefore = EditorTest::Items(f.ListBox2);
        const QString boxesBefore = f.Edit4->text() + "|" + f.Edit5->text() + "|" + f.ButtonedEdit1->text();
        const QByteArray bytes = FileBytes();

        QPushButton *button = entries ? (up ? f.Button9 : f.Button10) : (up ? f.Button4 : f.Button3);
        QVERIFY(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);

        QStringList expected;
        for (int i : order)
            expected << prefix + QString::number(i);
        QCOMPARE(EditorTest::Items(list), expected);
        QCOMPARE(list->itemIndex(), selectedAfter);
        QCOMPARE(EditorTest::Items(f.ListBox2).size(), entriesBefore.size());
        if (!entries)
            QCOMPARE(EditorTest::Items(f.ListBox2), entriesBefore);
        QCOMPARE(f.Edit4->text() + "|" + f.Edit5->text() + "|" + f.ButtonedEdit1->text(), boxesBefore);
        QVERIFY(m_session->messages.shown.empty());
        QCOMPARE(FileBytes(), bytes);
    }

    // Dragging inside a list, onto refused places, and from the other list.
    void drag_data()
    {
        QTest::addColumn<bool>("entries");
        QTest::addColumn<int>("selected");
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QList<int>>("order");
        QTest::addColumn<int>("selectedAfter");
        for (const bool entries : {false, true}) {
            const QByteArray list = entries ? "entries: " : "categories: ";
            QTest::newRow(list + "third onto the first") << entries << 2 << 0 << true << QList<int>{2, 0, 1, 3, 4} << 0;
            QTest::newRow(list + "first onto the third") << entries << 0 << 2 << true << QList<int>{1, 2, 0, 3, 4} << 2;
            QTest::newRow(list + "last onto the first") << entries << 4 << 0 << true << QList<int>{4, 0, 1, 2, 3} << 0;
            QTest::newRow(list + "onto itself") << entries << 3 << 3 << false << QList<int>{0, 1, 2, 3, 4} << 3;
            QTest::newRow(list + "below the last") << entries << 1 << -1 << false << QList<int>{0, 1, 2, 3, 4} << 1;
        }
    }
    void drag()
    {
        QFETCH(bool, entries);
        QFETCH(int, selected);
        QFETCH(int, target);
        QFETCH(bool, accepted);
        QFETCH(QList<int>, order);
        QFETCH(int, selectedAfter);

        Open(5, 0, entries ? 0 : -1);
        TForm1 &f = *m_form;
        Platform::TListBox *list = entries ? f.ListBox2 : f.ListBox1;
        EditorTest::ClickItem(list, selected);
        const QStringList entriesBefore = EditorTest::Items(f.ListBox2);
        const QByteArray bytes = FileBytes();

        QCOMPARE(DragOver(list, target, true), accepted);

        QStringList expected;
        for (int i : order)
            expected << (entries ? QStringLiteral("E") : QStringLiteral("C")) + QString::number(i);
        QCOMPARE(EditorTest::Items(list), expected);
        QCOMPARE(list->itemIndex(), selectedAfter);
        if (!entries)
            QCOMPARE(EditorTest::Items(f.ListBox2), entriesBefore); // no click ran
        QVERIFY(m_session->messages.shown.empty());
        QCOMPARE(FileBytes(), bytes);
    }

    // A drag from the other list is asked and dropped like one of its own: the selected item
    // of the list under the pointer moves; nothing passes between the lists.
    void dragFromTheOtherList()
    {
        Open(5, 0, 1);
        TForm1 &f = *m_form;
        // Categories: C0 is selected; dropping onto C3 moves C0 there.
        QVERIFY(DragOver(f.ListBox1, 3, true));
        QCOMPARE(EditorTest::Items(f.ListBox1), Names("C", {1, 2, 3, 0, 4}));
        QCOMPARE(EditorTest::Items(f.ListBox2), Names("E", {0, 1, 2, 3, 4}));
        QCOMPARE(f.ListBox2->itemIndex(), 1);

        // Entries with nothing selected: accepted over any item, and the drop does nothing on
        // screen; whoever runs the editor from a terminal reads why.
        f.ListBox2->setItemIndex(-1);
        QTest::ignoreMessage(QtWarningMsg, "The drop failed: List index out of bounds");
        QVERIFY(DragOver(f.ListBox2, 0, true));
        QCOMPARE(EditorTest::Items(f.ListBox2), Names("E", {0, 1, 2, 3, 4}));
        QCOMPARE(f.ListBox2->itemIndex(), -1);
        QVERIFY(m_session->messages.shown.empty());
    }

    // The accept test while the pointer moves: the no-drop cursor over the dragged item and
    // below the items, the drop cursor elsewhere; a drag that ends without a drop moves nothing.
    void acceptWhileMoving()
    {
        Open(5, 2);
        TForm1 &f = *m_form;
        QVERIFY(!DragOver(f.ListBox1, 2, false));
        QVERIFY(!DragOver(f.ListBox1, -1, false));
        QVERIFY(DragOver(f.ListBox1, 4, false));
        QCOMPARE(EditorTest::Items(f.ListBox1), Names("C", {0, 1, 2, 3, 4}));
    }

    // "分类排序" writes each position as its number; an add afterwards sorts last, and a list
    // of more than ten keeps its order as numbers, not as text.
    void sortCategories()
    {
        Open(12, 11);
        TForm1 &f = *m_form;
        QTest::mouseClick(f.Button4, Qt::LeftButton); // C11 up before C10
        for (int i = 0; i < 10; ++i)
            QTest::mouseClick(f.Button4, Qt::LeftButton); // …and on to the top
        QCOMPARE(f.ListBox1->itemText(0), QStringLiteral("C11"));
        QTest::mouseClick(f.Button7, Qt::LeftButton);
        QCOMPARE(m_session->messages.texts(), QStringList{"所有分类按列表中顺序排序成功!"});
        QCOMPARE(m_session->messages.shown.front().caption, QStringLiteral("Vornex 配置"));
        QCOMPARE(Order("select 分类, 排序, typeof(排序) from 分类 where 分类 in ('C11','C0','C1') order by rowid;"),
                 (QStringList{"C0|1|integer", "C1|2|integer", "C11|0|integer"}));

        EditorTest::Enter(f.Edit3, QStringLiteral("New"));
        QTest::mouseClick(f.Button5, Qt::LeftButton);
        QStringList expected = Names("C", {11, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        expected << "New";
        QCOMPARE(Order("select 分类 from 分类 order by 排序;"), expected);
        QCOMPARE(Order("select 排序 from 分类 where 分类='New';"), QStringList{"13"});

        // The next start shows the written order.
        m_form.reset();
        m_form = EditorTest::OpenForm();
        QCOMPARE(EditorTest::Items(m_form->ListBox1), expected);
    }

    void sortCategoriesWritesEachPosition()
    {
        EditorTest::MakeStandardDatabase("INSERT INTO 分类 VALUES (9, 'A'), (12, 'B'), (30, 'C');");
        m_form = EditorTest::OpenForm();
        QTest::mouseClick(m_form->Button7, Qt::LeftButton);
        QCOMPARE(Order("select 分类, 排序 from 分类 order by rowid;"), (QStringList{"A|0", "B|1", "C|2"}));
        EditorTest::Enter(m_form->Edit3, QStringLiteral("D"));
        QTest::mouseClick(m_form->Button5, Qt::LeftButton);
        QCOMPARE(Order("select 分类, 排序 from 分类 order by rowid;"), (QStringList{"A|0", "B|1", "C|2", "D|4"}));
    }

    // "软件排序" writes the listed category's entries only: C1's own E0 keeps its place.
    void sortEntriesLeavesANamesakeAlone()
    {
        Open(3, 0, 0);
        TForm1 &f = *m_form;
        QTest::mouseClick(f.Button10, Qt::LeftButton);
        QTest::mouseClick(f.Button10, Qt::LeftButton);
        QCOMPARE(EditorTest::Items(f.ListBox2), Names("E", {1, 2, 0}));
        QTest::mouseClick(f.Button11, Qt::LeftButton);
        QCOMPARE(m_session->messages.texts(), QStringList{"分类下所有软件按列表中顺序排序成功!"});
        QCOMPARE(Order("select 名称, 分类, 排序 from 软件 order by rowid;"),
                 (QStringList{"E0|C0|2", "E1|C0|0", "E2|C0|1", "E0|C1|7"}));
    }

    // Two items of one text: every row of that name ends with the later item's position.
    void sortWithTwoItemsOfOneName()
    {
        Open(3, 0, -1, "INSERT INTO 软件 VALUES (9, 'E1', 'again', '', 'C0');");
        QCOMPARE(EditorTest::Items(m_form->ListBox2), (QStringList{"E0", "E1", "E2", "E1"}));
        QTest::mouseClick(m_form->Button11, Qt::LeftButton);
        QCOMPARE(Order("select 名称, 排序 from 软件 where 分类='C0' order by rowid;"),
                 (QStringList{"E0|0", "E1|3", "E2|2", "E1|3"}));
    }

    // A write that fails at its third row takes back the two before it: every 排序 stays, the
    // error box shows and the success message does not.
    void failingWriteChangesNothing_data()
    {
        QTest::addColumn<bool>("entries");
        QTest::newRow("分类排序") << false;
        QTest::newRow("软件排序") << true;
    }
    void failingWriteChangesNothing()
    {
        QFETCH(bool, entries);
        const QString table = entries ? QStringLiteral("软件") : QStringLiteral("分类");
        Open(5, 0, -1,
             QStringLiteral("CREATE TRIGGER stop BEFORE UPDATE ON %1 WHEN NEW.排序 = 2 "
                            "BEGIN SELECT RAISE(ABORT, 'third row refused'); END;")
                 .arg(table));
        TForm1 &f = *m_form;
        const QString all = QStringLiteral("select * from %1 order by rowid;").arg(table);
        const QStringList before = Order(all);
        Platform::TListBox *list = entries ? f.ListBox2 : f.ListBox1;
        EditorTest::ClickItem(list, 4);
        QTest::mouseClick(entries ? f.Button9 : f.Button4, Qt::LeftButton);
        const QStringList shown = EditorTest::Items(list);

        QTest::mouseClick(entries ? f.Button11 : f.Button7, Qt::LeftButton);
        QCOMPARE(m_session->messages.texts(), QStringList{"SQLite3 error: third row refused."});
        QCOMPARE(m_session->messages.errors().size(), 1);
        QCOMPARE(Order(all), before);
        QCOMPARE(EditorTest::Items(list), shown);

        // No transaction is left open: once the trigger is gone the same press writes.
        f.Database()->Execute(QStringLiteral("DROP TRIGGER stop;"));
        m_session->messages.clear();
        QTest::mouseClick(entries ? f.Button11 : f.Button7, Qt::LeftButton);
        QCOMPARE(m_session->messages.errors().size(), 0);
        QCOMPARE(Order(QStringLiteral("select 排序 from %1 where %2='%3';")
                           .arg(table, entries ? "名称" : "分类", shown[3])),
                 QStringList{"3"});
    }

    void emptyListsWriteNothing()
    {
        EditorTest::MakeStandardDatabase("INSERT INTO 分类 VALUES (1, 'Empty');");
        m_form = EditorTest::OpenForm();
        QByteArray bytes = FileBytes();
        EditorTest::ClickItem(m_form->ListBox1, 0);
        QTest::mouseClick(m_form->Button11, Qt::LeftButton);
        QCOMPARE(m_session->messages.texts(), QStringList{"分类下所有软件按列表中顺序排序成功!"});
        m_form.reset();
        QCOMPARE(FileBytes(), bytes);

        QFile::remove(QStringLiteral("data.db"));
        EditorTest::MakeStandardDatabase();
        m_form = EditorTest::OpenForm();
        bytes = FileBytes();
        m_session->messages.clear();
        QTest::mouseClick(m_form->Button7, Qt::LeftButton);
        QCOMPARE(m_session->messages.texts(), QStringList{"所有分类按列表中顺序排序成功!"});
        m_form.reset();
        QCOMPARE(FileBytes(), bytes);
    }

    // Moves and drags without a sort leave data.db as it was, through the close.
    void movesWithoutAWriteAreLost()
    {
        Open(5, 0, 0);
        const QByteArray bytes = FileBytes();
        TForm1 &f = *m_form;
        QTest::mouseClick(f.Button10, Qt::LeftButton);
        QVERIFY(DragOver(f.ListBox1, 4, true));
        QTest::mouseClick(f.Button3, Qt::LeftButton);
        f.close();
        m_form.reset();
        QCOMPARE(FileBytes(), bytes);
        m_form = EditorTest::OpenForm();
        QCOMPARE(EditorTest::Items(m_form->ListBox1), Names("C", {0, 1, 2, 3, 4}));
    }

    // Deleting a category whose name is listed twice: both rows go and so do both items.
    void deleteCategoryListedTwice()
    {
        EditorTest::MakeStandardDatabase(
            "INSERT INTO 分类 VALUES (1, 'X'), (2, 'Y'), (3, 'X');"
            "INSERT INTO 软件 VALUES (1, 'A', 'pa', '', 'X'), (1, 'B', 'pb', '', 'Y');");
        m_form = EditorTest::OpenForm();
        QCOMPARE(EditorTest::Items(m_form->ListBox1), (QStringList{"X", "Y", "X"}));
        EditorTest::ClickItem(m_form->ListBox1, 2);
        QTest::mouseClick(m_form->Button6, Qt::LeftButton);
        QCOMPARE(EditorTest::Items(m_form->ListBox1), QStringList{"Y"});
        QCOMPARE(m_form->ListBox1->itemIndex(), -1);
        QCOMPARE(Order("select 分类 from 分类;"), QStringList{"Y"});
        QCOMPARE(Order("select 名称 from 软件;"), QStringList{"B"});
    }
};

QTEST_MAIN(OrderingTest)
#include "OrderingTest.moc"
