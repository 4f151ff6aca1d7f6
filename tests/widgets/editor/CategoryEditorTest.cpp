/*
 * Drives the editor form's category group through its controls. ListBox1 lists categories,
 * ListBox2 lists the selected category's entries, Edit3 with Button5 adds, Edit4 with Button2
 * renames, Button6 deletes, and Edit5 with ButtonedEdit1 and Button13 add an entry. Each test
 * builds data.db from the kRows fixture, often with a trigger that makes one statement fail. It
 * then compares the 分类 and 软件 tables, the lists on screen and the boxes the Session recorded.
 * Questions are answered from the Session's queued answers.
 */
#include "EditorTestSupport.h"
#include "CorruptPages.h"

#include <QPushButton>

#include <functional>

namespace {

// X holds A and B; Y holds another A.
const QString kRows = QStringLiteral(
    "INSERT INTO 分类 VALUES (1, 'X'), (2, 'Y'), (3, 'Z');"
    "INSERT INTO 软件 VALUES (1, 'A', 'p1', '-a', 'X'), (2, 'B', 'pb', '', 'X'),"
    "                        (1, 'A', 'p2', '-y', 'Y');");

QStringList Categories()
{
    // Ties in 排序 fall back to rowid, which keeps equal sort values in insertion order.
    return EditorTest::Rows(QStringLiteral("select * from 分类 order by 排序, rowid;"));
}
QStringList Entries()
{
    // rowid order puts entries added during a test last.
    return EditorTest::Rows(QStringLiteral("select 名称, 分类 from 软件 order by rowid;"));
}

QString State(const TForm1 &f)
{
    // Folds the enabled state of the buttons, Edit4's text and ListBox1's selection into one
    // string, so each step compares in one line and a failure prints the actual state. The
    // nine-argument arg fills %1 to %9, the next call fills %10 and %11, and the last fills %12.
    const auto on = [](const QWidget *w) { return w->isEnabled() ? QStringLiteral("1") : QStringLiteral("0"); };
    return QStringLiteral("up%1 down%2 del%3 sort%4 esort%5 ren%6 add%7 | e-up%8 e-down%9 e-del%10 | "
                          "Edit4=%11 sel=%12")
        .arg(on(f.Button4), on(f.Button3), on(f.Button6), on(f.Button7), on(f.Button11),
             on(f.Button2), on(f.Button5), on(f.Button9), on(f.Button10))
        .arg(on(f.Button12), f.Edit4->text())
        .arg(f.ListBox1->itemIndex());
}

} // namespace

// The group "分类设置", driven through its controls.
class CategoryEditorTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<EditorTest::Session> m_session;
    // cleanup resets the form before the session, so the form never outlives the session it was
    // opened under.
    std::unique_ptr<TForm1> m_form;

    // extra is appended to kRows, which is how tests add triggers or rows. Opening the form must
    // raise no box.
    void Open(const QString &extra = QString())
    {
        EditorTest::MakeStandardDatabase(kRows + extra);
        m_form = EditorTest::OpenForm();
        QVERIFY(m_session->messages.shown.empty());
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

    void buttonStates()
    {
        Open();
        TForm1 &f = *m_form;
        // The steps run in order and each expected state depends on the ones before it.
        const struct
        {
            const char *step;
            std::function<void()> action;
            QString expected;
        } steps[] = {
            {"start", [] {}, "up0 down0 del0 sort1 esort0 ren0 add0 | e-up0 e-down0 e-del0 | Edit4= sel=-1"},
            {"select X", [&] { EditorTest::ClickItem(f.ListBox1, "X"); },
             "up1 down1 del1 sort1 esort1 ren1 add0 | e-up0 e-down0 e-del0 | Edit4=X sel=0"},
            {"select an entry", [&] { EditorTest::ClickItem(f.ListBox2, "B"); },
             "up1 down1 del1 sort1 esort1 ren1 add0 | e-up1 e-down1 e-del1 | Edit4=X sel=0"},
            {"select Y", [&] { EditorTest::ClickItem(f.ListBox1, "Y"); },
             "up1 down1 del1 sort1 esort1 ren1 add0 | e-up0 e-down0 e-del0 | Edit4=Y sel=1"},
            {"empty the rename box", [&] { EditorTest::Enter(f.Edit4, ""); },
             "up1 down1 del1 sort1 esort1 ren0 add0 | e-up0 e-down0 e-del0 | Edit4= sel=1"},
            {"type a new name", [&] { QTest::keyClicks(f.Edit4, "Q"); },
             "up1 down1 del1 sort1 esort1 ren1 add0 | e-up0 e-down0 e-del0 | Edit4=Q sel=1"},
            {"a blank to add", [&] { QTest::keyClicks(f.Edit3, " "); },
             "up1 down1 del1 sort1 esort1 ren1 add1 | e-up0 e-down0 e-del0 | Edit4=Q sel=1"},
            {"add", [&] { QTest::mouseClick(f.Button5, Qt::LeftButton); },
             "up1 down1 del1 sort1 esort1 ren1 add0 | e-up0 e-down0 e-del0 | Edit4=Q sel=1"},
            {"rename", [&] { QTest::mouseClick(f.Button2, Qt::LeftButton); },
             "up1 down1 del1 sort1 esort1 ren1 add0 | e-up0 e-down0 e-del0 | Edit4=Q sel=1"},
            {"select an entry of Q", [&] { EditorTest::ClickItem(f.ListBox2, "A"); },
             "up1 down1 del1 sort1 esort1 ren1 add0 | e-up1 e-down1 e-del1 | Edit4=Q sel=1"},
            {"delete", [&] { QTest::mouseClick(f.Button6, Qt::LeftButton); },
             "up1 down1 del1 sort1 esort0 ren0 add0 | e-up1 e-down1 e-del1 | Edit4= sel=-1"},
            {"type a name with nothing selected", [&] { QTest::keyClicks(f.Edit4, "W"); },
             "up1 down1 del1 sort1 esort0 ren0 add0 | e-up1 e-down1 e-del1 | Edit4=W sel=-1"},
            {"delete with nothing selected", [&] { QTest::mouseClick(f.Button6, Qt::LeftButton); },
             "up1 down1 del1 sort1 esort0 ren0 add0 | e-up1 e-down1 e-del1 | Edit4=W sel=-1"},
            {"select Z", [&] { EditorTest::ClickItem(f.ListBox1, "Z"); },
             "up1 down1 del1 sort1 esort1 ren1 add0 | e-up0 e-down0 e-del0 | Edit4=Z sel=1"},
        };
        // On failure, the step name and the actual state are printed.
        for (const auto &step : steps) {
            step.action();
            QVERIFY2(State(f) == step.expected,
                     qPrintable(QStringLiteral("%1: %2").arg(step.step, State(f))));
        }
        // Add, rename and delete each answered once; the last delete asked nothing.
        QCOMPARE(m_session->messages.texts(),
                 (QStringList{"添加分类   成功!", "已将分类名 Y 修改为 Q!",
                              "你确定要删除分类?\n删除分类后,该分类下面的软件信息也将一起删除\n\nQ"}));
        // Q is gone, and " " is the category added by the blank.
        QCOMPARE(EditorTest::Items(f.ListBox1), (QStringList{"X", "Z", " "}));
    }

    void selectListsEntries()
    {
        Open();
        EditorTest::ClickItem(m_form->ListBox1, "X");
        QCOMPARE(EditorTest::Items(m_form->ListBox2), (QStringList{"A", "B"}));
        // X's entries appear in insertion order with none selected.
        QCOMPARE(m_form->ListBox2->itemIndex(), -1);
        m_form->Edit5->setText(QStringLiteral("typed"));
        m_form->LEdit1->setText(QStringLiteral("typed"));
        // Switching category clears whatever was typed into Edit5 and LEdit1.
        EditorTest::ClickItem(m_form->ListBox1, "Z");
        QCOMPARE(m_form->ListBox2->count(), 0);
        QCOMPARE(m_form->Edit5->text(), QString());
        QCOMPARE(m_form->LEdit1->text(), QString());
        // Selecting from code runs no click handler.
        m_form->ListBox1->setItemIndex(0);
        QCOMPARE(m_form->Edit4->text(), QStringLiteral("Z"));
        // Listing entries leaves no prepared statement open.
        QCOMPARE(m_form->Database()->LiveStatementCount(), 0);
    }

    // A damaged page of 软件 is reported, never listed as fewer or blank entries.
    void damagedEntriesShowTheBox()
    {
        EditorTest::MakeStandardDatabase(kRows);
        // Opening still works because only 软件's pages are damaged. The error appears once the
        // entries are read on selecting X.
        QVERIFY(CorruptLeafPages(QStringLiteral("data.db"), QStringLiteral("软件")));
        m_form = EditorTest::OpenForm();
        QVERIFY(m_session->messages.shown.empty());
        EditorTest::ClickItem(m_form->ListBox1, "X");
        QCOMPARE(m_session->messages.errors(), QStringList{"SQLite3 error: database disk image is malformed."});
        QCOMPARE(m_form->ListBox2->count(), 0);
        QCOMPARE(m_form->Database()->LiveStatementCount(), 0);
    }

    // order is the 排序 expected for the first added row: one past the highest, 4 after three
    // categories, or 1 when there are none.
    void add_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<int>("order");
        QTest::newRow("three listed") << kRows << 4;
        QTest::newRow("none listed") << QString() << 1;
    }
    void add()
    {
        QFETCH(QString, rows);
        QFETCH(int, order);
        EditorTest::MakeStandardDatabase(rows);
        m_form = EditorTest::OpenForm();
        const QStringList before = EditorTest::Items(m_form->ListBox1);
        if (!before.isEmpty())
            EditorTest::ClickItem(m_form->ListBox1, "Y");
        const int selected = m_form->ListBox1->itemIndex();

        // Adding the same name twice is allowed, and each add clears Edit3 and disables Button5.
        for (int i = 0; i < 2; ++i) {
            QTest::keyClicks(m_form->Edit3, "New");
            QTest::mouseClick(m_form->Button5, Qt::LeftButton);
            QCOMPARE(m_form->Edit3->text(), QString());
            QVERIFY(!m_form->Button5->isEnabled());
        }
        QCOMPARE(EditorTest::Items(m_form->ListBox1), before + QStringList({"New", "New"}));
        // Adding keeps the current selection: 1 with Y selected, or -1 when the list started
        // empty.
        QCOMPARE(m_form->ListBox1->itemIndex(), selected);
        QCOMPARE(EditorTest::Rows("select 排序 from 分类 where 分类='New' order by rowid;"),
                 (QStringList{QString::number(order), QString::number(order + 1)}));
        // The success message embeds the added name.
        QCOMPARE(m_session->messages.texts(), QStringList(2, "添加分类 New 成功!"));
        QCOMPARE(m_session->messages.shown.front().caption, QStringLiteral("Vornex 配置"));
    }

    void failingAddChangesNothing()
    {
        // The trigger aborts every insert into 分类. Edit3 keeps the name so the add can be retried.
        Open("CREATE TRIGGER no_add BEFORE INSERT ON 分类 BEGIN SELECT RAISE(ABORT, 'full'); END;");
        QTest::keyClicks(m_form->Edit3, "New");
        QTest::mouseClick(m_form->Button5, Qt::LeftButton);
        QCOMPARE(m_session->messages.texts(), QStringList{"SQLite3 error: full."});
        QCOMPARE(EditorTest::Items(m_form->ListBox1), (QStringList{"X", "Y", "Z"}));
        QCOMPARE(m_form->Edit3->text(), QStringLiteral("New"));
    }

    void rename()
    {
        Open();
        EditorTest::ClickItem(m_form->ListBox1, "X");
        EditorTest::Enter(m_form->Edit4, QStringLiteral("X2"));
        QTest::mouseClick(m_form->Button2, Qt::LeftButton);
        QCOMPARE(m_session->messages.texts(), QStringList{"已将分类名 X 修改为 X2!"});
        QCOMPARE(EditorTest::Items(m_form->ListBox1), (QStringList{"X2", "Y", "Z"}));
        QCOMPARE(m_form->ListBox1->itemIndex(), 0);
        QCOMPARE(EditorTest::Items(m_form->ListBox2), (QStringList{"A", "B"}));
        QCOMPARE(Categories(), (QStringList{"1|X2", "2|Y", "3|Z"}));
        // X's entries move to X2 in the file, and Y's A stays with Y.
        QCOMPARE(Entries(), (QStringList{"A|X2", "B|X2", "A|Y"}));
        EditorTest::ClickItem(m_form->ListBox1, "X2");
        QCOMPARE(EditorTest::Items(m_form->ListBox2), (QStringList{"A", "B"}));
    }

    // Two listed categories of one name are renamed together, whichever is selected: the
    // other item names the category its rows now bear, and what is added through it shows.
    void renameReachesEveryItemOfTheName()
    {
        // A second X at order 4 comes last, and index 3 selects it.
        Open("INSERT INTO 分类 VALUES (4, 'X');");
        QCOMPARE(EditorTest::Items(m_form->ListBox1), (QStringList{"X", "Y", "Z", "X"}));
        EditorTest::ClickItem(m_form->ListBox1, 3);
        EditorTest::Enter(m_form->Edit4, QStringLiteral("X2"));
        QTest::mouseClick(m_form->Button2, Qt::LeftButton);
        QCOMPARE(m_session->messages.texts(), QStringList{"已将分类名 X 修改为 X2!"});
        QCOMPARE(EditorTest::Items(m_form->ListBox1), (QStringList{"X2", "Y", "Z", "X2"}));
        QCOMPARE(m_form->ListBox1->itemIndex(), 3);
        QCOMPARE(Categories(), (QStringList{"1|X2", "2|Y", "3|Z", "4|X2"}));

        // The first item now reads X2 as well, and an entry added through it is filed under X2.
        EditorTest::ClickItem(m_form->ListBox1, 0);
        QCOMPARE(m_form->Edit4->text(), QStringLiteral("X2"));
        QCOMPARE(EditorTest::Items(m_form->ListBox2), (QStringList{"A", "B"}));
        EditorTest::Enter(m_form->Edit5, QStringLiteral("N"));
        EditorTest::Enter(m_form->ButtonedEdit1, QStringLiteral("pn"));
        QTest::mouseClick(m_form->Button13, Qt::LeftButton);
        QCOMPARE(Entries(), (QStringList{"A|X2", "B|X2", "A|Y", "N|X2"}));
    }

    // A rename is one change: when the entries cannot follow, the category keeps its old name
    // too, on screen and in the file.
    void renameIsAllOrNothing()
    {
        // The trigger blocks every update of 软件, so the category's rename has to be undone with
        // the entries' update.
        Open("CREATE TRIGGER keep BEFORE UPDATE ON 软件 BEGIN SELECT RAISE(ABORT, 'entries locked'); END;");
        EditorTest::ClickItem(m_form->ListBox1, "X");
        EditorTest::Enter(m_form->Edit4, QStringLiteral("X2"));
        QTest::mouseClick(m_form->Button2, Qt::LeftButton);
        QCOMPARE(m_session->messages.texts(), QStringList{"SQLite3 error: entries locked."});
        QCOMPARE(m_session->messages.shown.front().icon, Platform::MessageIcon::Error);
        QCOMPARE(Categories(), (QStringList{"1|X", "2|Y", "3|Z"}));
        QCOMPARE(Entries(), (QStringList{"A|X", "B|X", "A|Y"}));
        QCOMPARE(EditorTest::Items(m_form->ListBox1), (QStringList{"X", "Y", "Z"}));
        QCOMPARE(m_form->ListBox1->itemIndex(), 0);
        // The typed name stays in Edit4 after the failure.
        QCOMPARE(m_form->Edit4->text(), QStringLiteral("X2"));

        // No transaction is left open: the next change reaches the file at once.
        m_session->messages.clear();
        QTest::keyClicks(m_form->Edit3, "N");
        QTest::mouseClick(m_form->Button5, Qt::LeftButton);
        QCOMPARE(m_session->messages.texts(), QStringList{"添加分类 N 成功!"});
        // The new category gets 排序 4, one past the fixture's three.
        QCOMPARE(Categories().last(), QStringLiteral("4|N"));
    }

    void deleteCategory()
    {
        Open();
        EditorTest::ClickItem(m_form->ListBox1, "X");
        EditorTest::ClickItem(m_form->ListBox2, "A");
        // No answer is queued, so the question yields to the delete.
        QTest::mouseClick(m_form->Button6, Qt::LeftButton);
        QCOMPARE(m_session->messages.shown.size(), size_t(1));
        const Platform::MessageRequest &question = m_session->messages.shown.front();
        QCOMPARE(question.caption, QStringLiteral("删除分类"));
        QCOMPARE(question.buttons, Platform::MessageButtons::YesNo);
        QCOMPARE(question.icon, Platform::MessageIcon::Question);
        QCOMPARE(question.defaultButton, Platform::MessageResult::Yes);
        QCOMPARE(Categories(), (QStringList{"2|Y", "3|Z"}));
        // Both of X's entries, A and B, are deleted.
        QCOMPARE(Entries(), QStringList{"A|Y"}); // the other category's A stays
        QCOMPARE(EditorTest::Items(m_form->ListBox1), (QStringList{"Y", "Z"}));
        QCOMPARE(m_form->ListBox1->itemIndex(), -1);
        QCOMPARE(m_form->ListBox2->count(), 0);
        QCOMPARE(m_form->Edit4->text(), QString());
        // The entry boxes are left as they were.
        QCOMPARE(m_form->Edit5->text(), QStringLiteral("A"));
    }

    // The question names the category that goes, not what the rename box holds.
    void questionNamesTheSelectedItem()
    {
        Open();
        EditorTest::ClickItem(m_form->ListBox1, "Y");
        EditorTest::Enter(m_form->Edit4, QStringLiteral("Other"));
        // One No is queued for the delete question.
        m_session->messages.answers = {Platform::MessageResult::No};
        QTest::mouseClick(m_form->Button6, Qt::LeftButton);
        QCOMPARE(m_session->messages.texts(),
                 QStringList{"你确定要删除分类?\n删除分类后,该分类下面的软件信息也将一起删除\n\nY"});
        // No: nothing changes, in the file or on screen.
        QCOMPARE(Categories(), (QStringList{"1|X", "2|Y", "3|Z"}));
        QCOMPARE(EditorTest::Items(m_form->ListBox1), (QStringList{"X", "Y", "Z"}));
        QCOMPARE(m_form->ListBox1->itemIndex(), 1);
        QCOMPARE(m_form->Edit4->text(), QStringLiteral("Other"));
        // Y's own entry is still listed.
        QCOMPARE(EditorTest::Items(m_form->ListBox2), QStringList{"A"});
    }

    // A delete is one change, and the screen shows it only when it took place.
    void failingDeleteChangesNothing_data()
    {
        // The trigger blocks deletes on one table at a time. Either way, neither table nor the
        // screen changes.
        QTest::addColumn<QString>("table");
        QTest::newRow("category row kept") << "分类";
        QTest::newRow("entries kept") << "软件";
    }
    void failingDeleteChangesNothing()
    {
        QFETCH(QString, table);
        Open(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON %1 BEGIN SELECT RAISE(ABORT, 'kept'); END;")
                 .arg(table));
        EditorTest::ClickItem(m_form->ListBox1, "X");
        QTest::mouseClick(m_form->Button6, Qt::LeftButton);
        QCOMPARE(m_session->messages.errors(), QStringList{"SQLite3 error: kept."});
        QCOMPARE(Categories(), (QStringList{"1|X", "2|Y", "3|Z"}));
        QCOMPARE(Entries(), (QStringList{"A|X", "B|X", "A|Y"}));
        QCOMPARE(EditorTest::Items(m_form->ListBox1), (QStringList{"X", "Y", "Z"}));
        QCOMPARE(m_form->ListBox1->itemIndex(), 0);
        QCOMPARE(m_form->Edit4->text(), QStringLiteral("X"));
        QCOMPARE(EditorTest::Items(m_form->ListBox2), (QStringList{"A", "B"}));
        QVERIFY(m_form->Button11->isEnabled());
        // Entry sort and rename stay enabled because X is still selected.
        QVERIFY(m_form->Button2->isEnabled());
    }

    // Names are bound values: quotes, percent signs and "|" go in and come back unchanged.
    void punctuationRoundTrip()
    {
        Open();
        // These names hold quotes, %, _, ";--" and an "or '1'='1" clause. Since "|" is also the
        // column separator in Rows, comparing the whole joined row still checks the name in full.
        const QString first = QStringLiteral("it's \"q\" 100% a|b_;--");
        const QString second = QStringLiteral("x'y\"%_|' or '1'='1");
        EditorTest::Enter(m_form->Edit3, first);
        QTest::mouseClick(m_form->Button5, Qt::LeftButton);
        QCOMPARE(EditorTest::Items(m_form->ListBox1).last(), first);
        EditorTest::ClickItem(m_form->ListBox1, first);
        QCOMPARE(m_form->Edit4->text(), first);
        // A new category starts with no entries.
        QCOMPARE(m_form->ListBox2->count(), 0);

        EditorTest::Enter(m_form->Edit5, QStringLiteral("E"));
        EditorTest::Enter(m_form->ButtonedEdit1, QStringLiteral("/bin/e"));
        QTest::mouseClick(m_form->Button13, Qt::LeftButton);
        QCOMPARE(Entries().last(), "E|" + first);

        EditorTest::Enter(m_form->Edit4, second);
        QTest::mouseClick(m_form->Button2, Qt::LeftButton);
        // The rename reaches both the category row, at order 4, and its entry.
        QCOMPARE(Categories().last(), "4|" + second);
        QCOMPARE(Entries().last(), "E|" + second);
        QCOMPARE(EditorTest::Items(m_form->ListBox1).last(), second);
        EditorTest::ClickItem(m_form->ListBox1, second);
        QCOMPARE(EditorTest::Items(m_form->ListBox2), QStringList{"E"});

        QTest::mouseClick(m_form->Button6, Qt::LeftButton);
        // With no answer queued, the delete goes ahead and restores the fixture exactly, without
        // errors.
        QCOMPARE(Categories(), (QStringList{"1|X", "2|Y", "3|Z"}));
        QCOMPARE(Entries(), (QStringList{"A|X", "B|X", "A|Y"}));
        QCOMPARE(m_session->messages.errors(), QStringList());
    }
};

QTEST_MAIN(CategoryEditorTest)
#include "CategoryEditorTest.moc"
