/*
 * Drives the editor's entry group end to end: each test builds a fresh data.db from kRows plus
 * optional extra SQL, opens the form, clicks and types through EditorTest helpers, then checks the
 * boxes, the list, the buttons, the recorded message boxes and the rows in 软件. The session is made
 * in init and outlives the form, which cleanup drops first. Entries and Boxes flatten state into
 * '|'-joined strings so one QCOMPARE checks a whole row or all three boxes.
 */
#include "EditorTestSupport.h"

#include <QPushButton>

namespace {

// X holds A, B and C; Y holds another A, inserted after X's so that an unordered lookup by
// name alone would return Y's last.
const QString kRows = QStringLiteral(
    "INSERT INTO 分类 VALUES (1, 'X'), (2, 'Y');"
    "INSERT INTO 软件 VALUES (1, 'A', 'p1', '-a', 'X'), (2, 'B', 'pb', '-b', 'X'),"
    "                        (3, 'C', 'pc', '', 'X'), (1, 'A', 'p2', '-y', 'Y');");

// Rows come back in rowid order, which is insertion order, so Y's A follows X's C; the first field
// is 排序, not the rowid.
QStringList Entries()
{
    return EditorTest::Rows(QStringLiteral("select * from 软件 order by rowid;"));
}

// Name, path and parameters in that order; an empty box shows as two adjacent bars, as in
// "B|pb2|".
QString Boxes(const TForm1 &f)
{
    return QStringList{f.Edit5->text(), f.ButtonedEdit1->text(), f.LEdit1->text()}.join('|');
}

} // namespace

// The group "软件设置": selecting, adding, changing and deleting entries through its controls.
class ProgramEntryTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<EditorTest::Session> m_session;
    std::unique_ptr<TForm1> m_form;

    // An empty category leaves both lists unselected, which addWithoutCategory needs.
    void Open(const QString &category, const QString &extra = QString())
    {
        EditorTest::MakeStandardDatabase(kRows + extra);
        m_form = EditorTest::OpenForm();
        if (!category.isEmpty())
            EditorTest::ClickItem(m_form->ListBox1, category);
        // Any box raised by the load or the category click fails here, so later message checks see
        // only the test's own.
        QVERIFY(m_session->messages.shown.empty());
    }

private slots:
    // Runs before every test function and every data row, so recorded messages and queued answers
    // never carry over.
    void init()
    {
        m_session = std::make_unique<EditorTest::Session>();
    }
    void cleanup()
    {
        // The form goes before the session, the reverse of their creation.
        m_form.reset();
        m_session.reset();
    }

    void selectEntry()
    {
        Open("X");
        // Selecting B must overwrite this typed parameter text, proving all three boxes are
        // refilled.
        EditorTest::Enter(m_form->LEdit1, QStringLiteral("typed"));
        EditorTest::ClickItem(m_form->ListBox2, "B");
        QCOMPARE(Boxes(*m_form), QStringLiteral("B|pb|-b"));
        for (QPushButton *b : {m_form->Button9, m_form->Button10, m_form->Button12, m_form->Button14})
            QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        // The selection's query must leave no prepared statement open on the connection.
        QCOMPARE(m_form->Database()->LiveStatementCount(), 0);
    }

    // An entry is its name within the selected category.
    void sameNameInAnotherCategoryIsAnotherEntry()
    {
        Open("X");
        EditorTest::ClickItem(m_form->ListBox2, "A");
        QCOMPARE(Boxes(*m_form), QStringLiteral("A|p1|-a"));

        // Only X's A (first in rowid order) is changed; Y's row of the same name keeps p2 and -y,
        // and the renamed item stays selected at index 0.
        EditorTest::Enter(m_form->Edit5, QStringLiteral("A2"));
        EditorTest::Enter(m_form->ButtonedEdit1, QStringLiteral("p3"));
        EditorTest::Enter(m_form->LEdit1, QString());
        QTest::mouseClick(m_form->Button14, Qt::LeftButton);
        QCOMPARE(m_session->messages.texts(), QStringList{"软件 A2 参数修改成功!"});
        QCOMPARE(EditorTest::Items(m_form->ListBox2), (QStringList{"A2", "B", "C"}));
        QCOMPARE(m_form->ListBox2->itemIndex(), 0);
        QCOMPARE(Entries(), (QStringList{"1|A2|p3||X", "2|B|pb|-b|X", "3|C|pc||X", "1|A|p2|-y|Y"}));

        // Reselecting Y reloads ListBox2 from the file, so its A is looked up within Y.
        EditorTest::ClickItem(m_form->ListBox1, "Y");
        EditorTest::ClickItem(m_form->ListBox2, "A");
        QCOMPARE(Boxes(*m_form), QStringLiteral("A|p2|-y"));
        QTest::mouseClick(m_form->Button12, Qt::LeftButton);
        QCOMPARE(Entries(), (QStringList{"1|A2|p3||X", "2|B|pb|-b|X", "3|C|pc||X"}));
    }

    // Two rows of one name inside one category still go together: the list cannot tell them
    // apart. Both items go with them, or the one left would stand for no row.
    void sameNameTwiceInOneCategory()
    {
        // Rowid-ordered listing puts the extra B last, after C.
        Open("X", "INSERT INTO 软件 VALUES (4, 'B', 'pb2', '', 'X');");
        QCOMPARE(EditorTest::Items(m_form->ListBox2), (QStringList{"A", "B", "C", "B"}));
        // Index 1 is the first B, yet the boxes show pb2: the lookup by name keeps the last
        // matching row.
        EditorTest::ClickItem(m_form->ListBox2, 1);
        QCOMPARE(Boxes(*m_form), QStringLiteral("B|pb2|")); // the last row returned
        // No answer is queued, so the question is answered Yes, as deleteEntry's second click
        // relies on.
        QTest::mouseClick(m_form->Button12, Qt::LeftButton);
        QCOMPARE(EditorTest::Items(m_form->ListBox2), (QStringList{"A", "C"}));
        QCOMPARE(m_form->ListBox2->itemIndex(), -1);
        QCOMPARE(Entries(), (QStringList{"1|A|p1|-a|X", "3|C|pc||X", "1|A|p2|-y|Y"}));
    }

    // A change of one of two same-named entries reaches both rows, and both items take the
    // new name: neither is left naming an entry that is gone.
    void renameReachesEveryItemOfTheName()
    {
        Open("X", "INSERT INTO 软件 VALUES (4, 'B', 'pb2', '', 'X');");
        // Index 3 is the second B; the update by name reaches both rows, so both get B2 and p3
        // while the selection stays at 3.
        EditorTest::ClickItem(m_form->ListBox2, 3);
        EditorTest::Enter(m_form->Edit5, QStringLiteral("B2"));
        EditorTest::Enter(m_form->ButtonedEdit1, QStringLiteral("p3"));
        QTest::mouseClick(m_form->Button14, Qt::LeftButton);
        QCOMPARE(m_session->messages.texts(), QStringList{"软件 B2 参数修改成功!"});
        QCOMPARE(EditorTest::Items(m_form->ListBox2), (QStringList{"A", "B2", "C", "B2"}));
        QCOMPARE(m_form->ListBox2->itemIndex(), 3);
        QCOMPARE(Entries(), (QStringList{"1|A|p1|-a|X", "2|B2|p3||X", "3|C|pc||X", "1|A|p2|-y|Y",
                                         "4|B2|p3||X"}));

        EditorTest::ClickItem(m_form->ListBox2, 1);
        QCOMPARE(Boxes(*m_form), QStringLiteral("B2|p3|"));
    }

    void deleteEntry()
    {
        Open("X");
        EditorTest::ClickItem(m_form->ListBox2, "B");
        // One queued No: the first delete is refused and nothing changes; the queue is then empty.
        m_session->messages.answers = {Platform::MessageResult::No};
        QTest::mouseClick(m_form->Button12, Qt::LeftButton);
        QCOMPARE(Entries().size(), 4);
        QCOMPARE(EditorTest::Items(m_form->ListBox2), (QStringList{"A", "B", "C"}));
        QCOMPARE(Boxes(*m_form), QStringLiteral("B|pb|-b"));

        QTest::mouseClick(m_form->Button12, Qt::LeftButton); // Yes this time
        QCOMPARE(m_session->messages.shown.size(), size_t(2));
        for (const auto &question : m_session->messages.shown) {
            QCOMPARE(question.text, QStringLiteral("你确定要删除软件?\n\nB"));
            QCOMPARE(question.caption, QStringLiteral("删除软件"));
            QCOMPARE(question.buttons, Platform::MessageButtons::YesNo);
            QCOMPARE(question.icon, Platform::MessageIcon::Question);
        }
        QCOMPARE(EditorTest::Items(m_form->ListBox2), (QStringList{"A", "C"}));
        QCOMPARE(m_form->ListBox2->itemIndex(), -1);
        // After a delete the name and path boxes are emptied, so Add and Change, which need both,
        // turn off while Delete stays on.
        QCOMPARE(Boxes(*m_form), QStringLiteral("||-b")); // the parameters stay
        QVERIFY(m_form->Button12->isEnabled());
        QVERIFY(!m_form->Button13->isEnabled());
        QVERIFY(!m_form->Button14->isEnabled());
        QCOMPARE(Entries(), (QStringList{"1|A|p1|-a|X", "3|C|pc||X", "1|A|p2|-y|Y"}));

        // With nothing selected the delete asks nothing.
        m_session->messages.clear();
        // ListBox2 has index -1 here, so no question is shown and nothing is deleted.
        QTest::mouseClick(m_form->Button12, Qt::LeftButton);
        QVERIFY(m_session->messages.shown.empty());
    }

    // The question names the entry that goes, not what the name box holds.
    void questionNamesTheSelectedItem()
    {
        Open("X");
        EditorTest::ClickItem(m_form->ListBox2, "C");
        EditorTest::Enter(m_form->Edit5, QStringLiteral("Something else"));
        m_session->messages.answers = {Platform::MessageResult::No};
        QTest::mouseClick(m_form->Button12, Qt::LeftButton);
        QCOMPARE(m_session->messages.texts(), QStringList{"你确定要删除软件?\n\nC"});
    }

    // The item goes from the list only when its row went from the file.
    void failingDeleteChangesNothing()
    {
        // The trigger aborts every delete, so the statement fails with the message 'kept'.
        Open("X", "CREATE TRIGGER keep BEFORE DELETE ON 软件 BEGIN SELECT RAISE(ABORT, 'kept'); END;");
        EditorTest::ClickItem(m_form->ListBox2, "B");
        QTest::mouseClick(m_form->Button12, Qt::LeftButton);
        // The error box shows SQLite's message after a fixed prefix and a trailing full stop.
        QCOMPARE(m_session->messages.errors(), QStringList{"SQLite3 error: kept."});
        QCOMPARE(EditorTest::Items(m_form->ListBox2), (QStringList{"A", "B", "C"}));
        QCOMPARE(m_form->ListBox2->itemIndex(), 1);
        QCOMPARE(Boxes(*m_form), QStringLiteral("B|pb|-b"));
        QVERIFY(m_form->Button13->isEnabled());
        QVERIFY(m_form->Button14->isEnabled());
        QCOMPARE(Entries().size(), 4);
    }

    void add()
    {
        Open("X");
        EditorTest::Enter(m_form->Edit5, QStringLiteral("New"));
        EditorTest::Enter(m_form->ButtonedEdit1, QStringLiteral("/usr/bin/new"));
        // Clicking twice adds two rows of the same name; each gets its own success box naming the
        // category X.
        QTest::mouseClick(m_form->Button13, Qt::LeftButton);
        QTest::mouseClick(m_form->Button13, Qt::LeftButton);
        QCOMPARE(m_session->messages.texts(), QStringList(2, "添加软件 New 成功!  该软件位于 X 分类!"));
        // Success boxes carry the application caption.
        QCOMPARE(m_session->messages.shown.front().caption, QStringLiteral("Vornex 配置"));
        QCOMPARE(EditorTest::Items(m_form->ListBox2), (QStringList{"A", "B", "C", "New", "New"}));
        QCOMPARE(m_form->ListBox2->itemIndex(), -1);
        QCOMPARE(Boxes(*m_form), QStringLiteral("New|/usr/bin/new|"));
        // Three listed: 排序 4, then 5; an empty parameters box stores an empty text, not NULL.
        QCOMPARE(EditorTest::Rows("select 排序, typeof(说明) from 软件 where 名称='New' order by rowid;"),
                 (QStringList{"4|text", "5|text"}));
        // mid(4) skips the four seeded rows.
        QCOMPARE(Entries().mid(4), (QStringList{"4|New|/usr/bin/new||X", "5|New|/usr/bin/new||X"}));
    }

    void addWithoutCategory()
    {
        Open(QString());
        // Typing a category name in Edit4 is not a selection: Add is enabled yet refuses with a
        // box, writes no row and leaves ListBox2 empty.
        EditorTest::Enter(m_form->Edit4, QStringLiteral("X"));
        EditorTest::Enter(m_form->Edit5, QStringLiteral("New"));
        EditorTest::Enter(m_form->ButtonedEdit1, QStringLiteral("/usr/bin/new"));
        QVERIFY(m_form->Button13->isEnabled());
        QTest::mouseClick(m_form->Button13, Qt::LeftButton);
        QCOMPARE(m_session->messages.texts(), QStringList{"添加失败，请选择分类 !"});
        QCOMPARE(Entries().size(), 4);
        QCOMPARE(m_form->ListBox2->count(), 0);
    }

    void failingAddShowsOnlyTheError()
    {
        // Y is selected so the expected list is just its A; the trigger aborts the insert.
        Open("Y", "CREATE TRIGGER no_add BEFORE INSERT ON 软件 BEGIN SELECT RAISE(ABORT, 'read only'); END;");
        EditorTest::Enter(m_form->Edit5, QStringLiteral("New"));
        EditorTest::Enter(m_form->ButtonedEdit1, QStringLiteral("/usr/bin/new"));
        QTest::mouseClick(m_form->Button13, Qt::LeftButton);
        // Only the error is shown, no success box, and the list gains no item.
        QCOMPARE(m_session->messages.texts(), QStringList{"SQLite3 error: read only."});
        QCOMPARE(EditorTest::Items(m_form->ListBox2), QStringList{"A"});
        QCOMPARE(m_form->Database()->LiveStatementCount(), 0);
    }

    void punctuationRoundTrip()
    {
        Open("Y");
        // Quotes, percent signs, pipes and semicolons must survive insert, select, update and
        // delete unchanged.
        const QString name = QStringLiteral("it's \"q\" 100%|x");
        const QString path = QStringLiteral("/opt/a b/it's|x\".sh");
        const QString parameters = QStringLiteral("--x='1' \"%PATH%\" | y; rm -rf");
        EditorTest::Enter(m_form->Edit5, name);
        EditorTest::Enter(m_form->ButtonedEdit1, path);
        EditorTest::Enter(m_form->LEdit1, parameters);
        QTest::mouseClick(m_form->Button13, Qt::LeftButton);
        // Y already holds one entry, so the new one gets 排序 2.
        QCOMPARE(Entries().last(), QStringList({"2", name, path, parameters, "Y"}).join('|'));

        EditorTest::ClickItem(m_form->ListBox1, "Y");
        QCOMPARE(EditorTest::Items(m_form->ListBox2), (QStringList{"A", name}));
        EditorTest::ClickItem(m_form->ListBox2, name);
        QCOMPARE(Boxes(*m_form), QStringList({name, path, parameters}).join('|'));

        const QString renamed = name + QStringLiteral("'%");
        EditorTest::Enter(m_form->Edit5, renamed);
        QTest::mouseClick(m_form->Button14, Qt::LeftButton);
        QCOMPARE(Entries().last(), QStringList({"2", renamed, path, parameters, "Y"}).join('|'));
        QCOMPARE(EditorTest::Items(m_form->ListBox2), (QStringList{"A", renamed}));
        // No answer queued, so the delete goes ahead and the file is back to its four seeded rows.
        QTest::mouseClick(m_form->Button12, Qt::LeftButton);
        QCOMPARE(Entries().size(), 4);
        QCOMPARE(m_session->messages.errors(), QStringList());
    }

    // Add needs a non-empty name and path; Change needs those and a selected entry; a single space
    // counts as text.
    void enablingRules_data()
    {
        QTest::addColumn<bool>("entrySelected");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("add");
        QTest::addColumn<bool>("change");
        QTest::newRow("both, no entry") << false << "n" << "p" << true << false;
        QTest::newRow("both, entry") << true << "n" << "p" << true << true;
        QTest::newRow("blanks count") << true << " " << " " << true << true;
        QTest::newRow("no name") << true << "" << "p" << false << false;
        QTest::newRow("no path") << true << "n" << "" << false << false;
        QTest::newRow("neither, no entry") << false << "" << "" << false << false;
    }
    void enablingRules()
    {
        QFETCH(bool, entrySelected);
        QFETCH(QString, name);
        QFETCH(QString, path);
        QFETCH(bool, add);
        QFETCH(bool, change);
        Open("X");
        if (entrySelected)
            EditorTest::ClickItem(m_form->ListBox2, "A");
        EditorTest::Enter(m_form->Edit5, name);
        EditorTest::Enter(m_form->ButtonedEdit1, path);
        QCOMPARE(m_form->Button13->isEnabled(), add);
        QCOMPARE(m_form->Button14->isEnabled(), change);
    }

    // The tooltip is not set on selection; it is taken from the box's text when the pointer moves
    // over the box, and is empty again once the box is cleared.
    void nameBoxHintIsItsText()
    {
        Open("X");
        EditorTest::ClickItem(m_form->ListBox2, "B");
        QVERIFY(m_form->Edit5->toolTip().isEmpty());
        QTest::mouseMove(m_form->Edit5, QPoint(10, 10));
        QCOMPARE(m_form->Edit5->toolTip(), QStringLiteral("B"));
        EditorTest::Enter(m_form->Edit5, QString());
        QTest::mouseMove(m_form->Edit5, QPoint(12, 10));
        QCOMPARE(m_form->Edit5->toolTip(), QString());
    }
};

// Needs a full application object, since the form's widgets are created, shown and clicked.
QTEST_MAIN(ProgramEntryTest)
#include "ProgramEntryTest.moc"
