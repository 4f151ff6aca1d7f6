// The launcher's category bar built from 分类 and 软件, the icon each button gets, the launch
// through the shell and the marking of the clicked button: against data.db files made per test.

#include "LauncherTestSupport.h"
#include "CorruptPages.h"

#include "Unit1.h"
#include "platform/controls/OutlookBar.h"
#include "platform/controls/ImageList.h"
#include "artwork/BuiltinIcons.h"

#include <QFile>
#include <QTest>

using namespace LauncherTest;

namespace {

using Categories = QList<QPair<int, QString>>;

// One row for the entries table: the fixture stores it with this order, name, target, parameters
// and category, and the entry belongs to whichever headers carry that category caption.
struct Entry
{
    // Sort key within a category, compared as a number: orders 11 and 2 come out as 2 then 11.
    int order;
    QString name, target, parameters, category;
};

// Writes the settings row first, then the categories, then the entries. Every test in this file
// uses the same settings values. An entry may name a category that is not in the list; it is
// stored but no header shows it.
void Build(Fixture &fixture, const Categories &categories, const QList<Entry> &entries)
{
    fixture.AddSettings("639", "", "", "0", "0", "1");
    for (const auto &category : categories)
        fixture.AddCategory(category.first, category.second);
    for (const Entry &e : entries)
        fixture.AddEntry(e.order, e.name, e.target, e.parameters, e.category);
}

// "caption: button captions with their image indexes", one line per header.
QStringList Describe(const TmxOutlookBarPro *bar)
{
    QStringList lines;
    for (int i = 0; i < bar->HeaderCount(); ++i) {
        const TmxHeader *header = bar->Header(i);
        QStringList buttons;
        for (int j = 0; j < header->ButtonCount(); ++j)
            buttons << QStringLiteral("%1#%2").arg(header->Button(j)->Caption()).arg(header->Button(j)->ImageIndex());
        // Captions begin with a blank. Captions " a" and " b" with indexes 0 and 1 give "Full:
        // a#0,  b#1". A header without buttons gives "Empty: ".
        lines << header->Caption() + ": " + buttons.join(", ");
    }
    return lines;
}

// QImage equality also compares formats, so both sides are converted to ARGB32 first. That way the
// comparison is of pixels alone.
QImage Picture(const TImageList *list, int index)
{
    return list->Picture(index).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Button rects only count for the open header. The header is clicked only when another one is
// active, so a click never lands on the header that is already open.
void Click(TForm1 &form, int header, int button)
{
    TmxOutlookBarPro *bar = form.list1;
    if (bar->ActiveHeader() != bar->Header(header))
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->HeaderRect(header).center());
    const QRect r = bar->ButtonRect(bar->Header(header)->Button(button));
    // An empty rect would send the click to a point that belongs to no button, so the test stops
    // here instead.
    QVERIFY(!r.isEmpty());
    QTest::mouseClick(bar, Qt::LeftButton, {}, r.center());
}

// Used by the recycle bin rows of iconChoice and by buttonsGetTheirIcons. The capitals row there
// checks the same identifier in upper case.
const QString kRecycleBin = "::{645ff040-5081-101b-9f08-00aa002f954e}";

} // namespace

// Lets addColumn and QFETCH hold a list of Entry in the data table.
Q_DECLARE_METATYPE(QList<Entry>)

class CategoryBarTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Platform::SetApplicationTitle(QStringLiteral("Vornex")); }

    // Each _data slot fills the table that the slot of the same name reads with QFETCH. QTest runs
    // that slot once per row.
    void build_data();
    void build();
    void headersAreTransparentAndTheFirstIsOpen();
    void iconChoice_data();
    void iconChoice();
    void buttonsGetTheirIcons();
    void launch_data();
    void launch();
    void targetThatCannotBeOpenedShowsTheShellsBox();
    void firstClickOnAButtonMarksIt();
    void firstClickOnAHeaderMarksNothing();
    void failingEntryStatementKeepsTheHeaderOnly_data();
    void failingEntryStatementKeepsTheHeaderOnly();
    void damagedEntriesStopTheBarWithTheBox();
    void missingCategoryTableBuildsNothing();
};

// Columns: the categories as (number, caption), the entries, and the bar that Describe should
// report.
void CategoryBarTest::build_data()
{
    QTest::addColumn<Categories>("categories");
    QTest::addColumn<QList<Entry>>("entries");
    QTest::addColumn<QStringList>("bar");

    // An entry whose category has no header appears nowhere and raises no box.
    QTest::newRow("no categories") << Categories{}
                                   << QList<Entry>{{1, "Lost", "/x", "", "Nowhere"}} << QStringList{};
    QTest::newRow("a category without entries")
        << Categories{{1, "Empty"}, {2, "Full"}}
        << QList<Entry>{{1, "a", "/a", "", "Full"}, {2, "b", "/b", "", "Full"}}
        << QStringList{"Empty: ", "Full:  a#0,  b#1"};
    // Image indexes count across the whole bar, not per header: d is the fourth picture overall,
    // so it gets #3.
    QTest::newRow("indexes run over all categories")
        << Categories{{1, "One"}, {2, "Two"}}
        << QList<Entry>{{1, "a", "/a", "", "One"}, {2, "b", "/b", "", "One"}, {3, "c", "/c", "", "One"},
                        {1, "d", "/d", "", "Two"}, {2, "e", "/e", "", "Two"}}
        << QStringList{"One:  a#0,  b#1,  c#2", "Two:  d#3,  e#4"};
    // Categories sort by number too, so 9 comes before 10. Entries show two before eleven, which
    // text order ("11" < "2") would reverse.
    QTest::newRow("ordered by 排序 as numbers")
        << Categories{{10, "Ten"}, {9, "Nine"}}
        << QList<Entry>{{11, "eleven", "/a", "", "Nine"}, {2, "two", "/b", "", "Nine"}}
        << QStringList{"Nine:  two#0,  eleven#1", "Ten: "};
    // Each header fetches its entries by caption, so both "Same" headers list a and b. Indexes
    // keep counting, so the second copy gets 2 and 3.
    QTest::newRow("two categories of one name share their entries")
        << Categories{{1, "Same"}, {2, "Other"}, {3, "Same"}}
        << QList<Entry>{{1, "a", "/a", "", "Same"}, {2, "b", "/b", "", "Same"}}
        << QStringList{"Same:  a#0,  b#1", "Other: ", "Same:  a#2,  b#3"};
    // Quotes in a name neither end nor widen the query. "x' or '1'='1" matches no entry, and c,
    // filed under "other", shows nowhere.
    QTest::newRow("names with SQL characters are bound")
        << Categories{{1, "O'Brien's"}, {2, "x' or '1'='1"}, {3, "a\";--"}}
        << QList<Entry>{{1, "it's", "/a", "", "O'Brien's"}, {1, "b", "/b", "", "a\";--"},
                        {2, "c", "/c", "", "other"}}
        << QStringList{"O'Brien's:  it's#0", "x' or '1'='1: ", "a\";--:  b#1"};
}

void CategoryBarTest::build()
{
    QFETCH(Categories, categories);
    QFETCH(QList<Entry>, entries);
    QFETCH(QStringList, bar);

    Fixture fixture;
    Build(fixture, categories, entries);
    MessageRecorder boxes;
    TForm1 form;
    // The build raises no message box for any row.
    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(Describe(form.list1), bar);

    int buttons = 0;
    for (int i = 0; i < form.list1->HeaderCount(); ++i)
        buttons += form.list1->Header(i)->ButtonCount();
    QCOMPARE(form.ImageList1->Count(), buttons); // one picture per button
    QCOMPARE(form.list1->ActiveHeader(), form.list1->Header(0)); // none without headers
}

void CategoryBarTest::headersAreTransparentAndTheFirstIsOpen()
{
    Fixture fixture;
    Build(fixture, {{1, "A"}, {2, "B"}}, {{1, "x", "/x", "", "A"}});
    TForm1 form;
    for (int i = 0; i < form.list1->HeaderCount(); ++i) {
        QCOMPARE(form.list1->Header(i)->BackgroundStyle(), TmxBackgroundStyle::btTransparent);
        // Selection starts off; the click tests below show it turning on after the first click on
        // the bar.
        QVERIFY(!form.list1->Header(i)->AllowSelected());
    }
    QCOMPARE(form.list1->Header(0)->SmallImages(), form.ImageList1);
    QCOMPARE(form.list1->Header(1)->SmallImages(), nullptr); // no buttons, no list given
    // The bar paints no background of its own; the first header opens at the bar's top.
    QCOMPARE(form.list1->BackgroundStyle(), TmxBackgroundStyle::btTransparent);
    QCOMPARE(form.list1->Settings().ButtonUp.Bitmap.size(), QSize(158, 25)); // the built-in tile
    // Both rects leave 5 pixels on each side of the 158-wide tile (5 + 148 + 5).
    QCOMPARE(form.list1->HeaderRect(0), QRect(5, 5, 148, 22));
    // The first button starts at 27 = 5 + 22, directly under the header, and is 30 high.
    QCOMPARE(form.list1->ButtonRect(form.list1->Header(0)->Button(0)), QRect(5, 27, 148, 30));
}

// The image each target gets, by the first rule that holds (−1: the shell's icon).
void CategoryBarTest::iconChoice_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("icon");

    QTest::newRow("http") << "http://example.org" << int(Artwork::kWebPageIcon);
    QTest::newRow("HTTP capitals") << "HTTP://EXAMPLE.ORG" << int(Artwork::kWebPageIcon);
    QTest::newRow("https mixed") << "hTtPs://x" << int(Artwork::kWebPageIcon);
    QTest::newRow("Www.") << "Www.example.org" << int(Artwork::kWebPageIcon);
    // Without the full prefix, including the dot or the two slashes, no built-in icon is chosen.
    QTest::newRow("www without the dot") << "www" << -1;
    QTest::newRow("wwwx") << "wwwexample" << -1;
    QTest::newRow("http without slashes") << "http:x" << -1;
    QTest::newRow("shorter than the prefix") << "http:/" << -1;
    QTest::newRow("computer") << "::{20D04FE0-3AEA-1069-A2D8-08002B30309D}" << int(Artwork::kComputerIcon);
    // Identifiers match regardless of case.
    QTest::newRow("computer lower case") << "::{20d04fe0-3aea-1069-a2d8-08002b30309d}" << int(Artwork::kComputerIcon);
    QTest::newRow("documents") << "::{450D8FBA-AD25-11D0-98A8-0800361B1103}" << int(Artwork::kDocumentsIcon);
    QTest::newRow("control panel") << "::{21EC2020-3AEA-1069-A2DD-08002B30309D}" << int(Artwork::kControlPanelIcon);
    QTest::newRow("network") << "::{208D2C60-3AEA-1069-A2D7-08002B30309D}" << int(Artwork::kNetworkIcon);
    QTest::newRow("recycle bin") << kRecycleBin << int(Artwork::kRecycleBinIcon);
    QTest::newRow("recycle bin capitals") << "::{645FF040-5081-101B-9F08-00AA002F954E}" << int(Artwork::kRecycleBinIcon);
    QTest::newRow("printers") << "::{2227a280-3aea-1069-a2de-08002b30309d}" << int(Artwork::kPrintersIcon);
    QTest::newRow("printers capitals") << "::{2227A280-3AEA-1069-A2DE-08002B30309D}" << int(Artwork::kPrintersIcon);
    // Only the start of the target is compared, so text after a known identifier keeps its icon.
    QTest::newRow("identifier followed by a path") << "::{21EC2020-3AEA-1069-A2DD-08002B30309D}\\sub" << int(Artwork::kControlPanelIcon);
    // Any target starting with "::{" that is not a known identifier gets the folder icon, even a
    // cut-short one.
    QTest::newRow("identifier cut short") << "::{21EC2020-3AEA" << int(Artwork::kFolderIcon);
    QTest::newRow("other shell folder") << "::{00000000-0000-0000-0000-000000000000}" << int(Artwork::kFolderIcon);
    QTest::newRow("::{ alone") << "::{" << int(Artwork::kFolderIcon);
    // Without the brace the target is not treated as a shell folder.
    QTest::newRow(":: alone") << "::" << -1;
    QTest::newRow("file") << "/usr/bin/env" << -1;
    QTest::newRow("empty") << "" << -1;
    // Targets are not trimmed: a leading blank defeats the web rule.
    QTest::newRow("web address after a blank") << " http://x" << -1;
}

void CategoryBarTest::iconChoice()
{
    QFETCH(QString, target);
    QFETCH(int, icon);
    // An empty result, meaning no built-in icon, becomes −1, so one int column covers both
    // outcomes.
    QCOMPARE(BuiltinIconFor(target).value_or(-1), icon);
}

// The pictures the bar's buttons show: copies of the built-in ones, or the blank black image
// where the shell knows no icon.
void CategoryBarTest::buttonsGetTheirIcons()
{
    Fixture fixture;
    Build(fixture, {{1, "A"}},
          {{1, "web", "WWW.example.org", "", "A"},
           {2, "bin", kRecycleBin, "", "A"},
           {3, "missing", fixture.path() + "/no such file", "", "A"},
           {4, "folder", "::{not a known one}", "", "A"}});
    TForm1 form;
    const TImageList *own = form.ImageList1;
    const TImageList *builtin = form.ImageList2;
    // ImageList2 holds every built-in picture; ImageList1 holds one picture per button, in button
    // order.
    QCOMPARE(builtin->Count(), Artwork::kBuiltinIconCount);
    QCOMPARE(own->Count(), 4);

    // The built-in pictures are the artwork's, each its own.
    for (int i = 0; i < Artwork::kBuiltinIconCount; ++i) {
        QVERIFY2(QFile::exists(Artwork::BuiltinIconResource(i)), "artwork not linked");
        for (int k = 0; k < i; ++k)
            QVERIFY(Picture(builtin, i) != Picture(builtin, k));
    }
    // Buttons follow their order 1 to 4, so own picture k belongs to the entry with order k + 1.
    QCOMPARE(Picture(own, 0), Picture(builtin, Artwork::kWebPageIcon));
    QCOMPARE(Picture(own, 1), Picture(builtin, Artwork::kRecycleBinIcon));
    // The expected picture for a target with no icon: 24 by 24, filled black.
    QImage blank(24, 24, QImage::Format_ARGB32);
    blank.fill(Qt::black);
    QCOMPARE(Picture(own, 2), blank);
    QCOMPARE(Picture(own, 3), Picture(builtin, Artwork::kFolderIcon));
    QCOMPARE(own->Picture(0).size(), QSize(24, 24));
}

void CategoryBarTest::launch_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("parameters");

    QTest::newRow("plain") << "/usr/bin/env" << "-i FOO=1";
    QTest::newRow("empty parameters") << "/usr/bin/env" << "";
    // The hint joins target and parameters with '|'. These rows put '|' into either part and at
    // the ends, and still expect both parts to reach the shell unchanged.
    QTest::newRow("| in the parameters") << "/bin/sh" << "-c 'ls | wc -l'";
    QTest::newRow("| in the target") << "x|y" << "p";
    QTest::newRow("| at the ends") << "|a|" << "|";
    QTest::newRow("quotes and unicode") << "/tmp/it's \"名字\"" << "--title=\"a b\" 中文";
    QTest::newRow("web address") << "https://example.org/?q=a|b" << "";
}

void CategoryBarTest::launch()
{
    QFETCH(QString, target);
    QFETCH(QString, parameters);

    Fixture fixture;
    // A first entry sits in front, so the button under test is index 1 and not the bar's first
    // button.
    Build(fixture, {{1, "A"}}, {{1, "first", "/first", "one", "A"}, {2, "entry", target, parameters, "A"}});
    ShellRecorder shell;
    MessageRecorder boxes;
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    TmxButton *button = form.list1->Header(0)->Button(1);
    // For the plain row this is "/usr/bin/env|-i FOO=1"; empty parameters leave a trailing '|'.
    QCOMPARE(button->Hint(), target + "|" + parameters);
    Click(form, 0, 1);

    // One click makes exactly one shell request: verb "open", target and parameters as stored, and
    // the form as owner.
    QCOMPARE(shell.requests().size(), size_t(1));
    const Platform::ShellRequest &request = shell.requests()[0];
    QCOMPARE(request.verb, QStringLiteral("open"));
    QCOMPARE(request.file, target);
    QCOMPARE(request.parameters, parameters);
    QCOMPARE(request.owner, &form);
    // The form remembers the button it launched.
    QCOMPARE(form.ClickedButton(), button);
    QCOMPARE(boxes.texts(), QStringList());
}

// Through the real shell: the box names the target, is owned by the launcher's window and
// the click goes on as any other.
void CategoryBarTest::targetThatCannotBeOpenedShowsTheShellsBox()
{
    Fixture fixture;
    // No ShellRecorder here, so the real shell handles this relative target that does not exist.
    Build(fixture, {{1, "A"}}, {{1, "gone", "games/missing.exe", "", "A"}});
    MessageRecorder boxes;
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    Click(form, 0, 0);

    QCOMPARE(boxes.texts(), QStringList{"找不到“games/missing.exe”。请确定文件名是否正确，然后再试一次。"});
    // The box caption is the target's file name alone, without its folder.
    QCOMPARE(boxes.shown[0].caption, QStringLiteral("missing.exe"));
    QCOMPARE(boxes.shown[0].owner, &form);
    QCOMPARE(boxes.shown[0].icon, Platform::MessageIcon::Error);
    // The failed launch still records the clicked button.
    QCOMPARE(form.ClickedButton(), form.list1->Header(0)->Button(0));
}

void CategoryBarTest::firstClickOnAButtonMarksIt()
{
    Fixture fixture;
    Build(fixture, {{1, "A"}, {2, "B"}},
          {{1, "a0", "/a0", "", "A"}, {2, "a1", "/a1", "", "A"}, {1, "b0", "/b0", "", "B"}});
    ShellRecorder shell;
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    TmxOutlookBarPro *bar = form.list1;
    TmxHeader *a = bar->Header(0);
    TmxHeader *b = bar->Header(1);
    // No button is marked before the first click.
    QCOMPARE(form.ClickedButton(), nullptr);

    Click(form, 0, 1);
    QCOMPARE(shell.requests().size(), size_t(1));
    // The first click turns selection on for every header, not just the clicked one's.
    QVERIFY(a->AllowSelected() && b->AllowSelected());
    QCOMPARE(a->SelectedIndex(), 1);
    QCOMPARE(bar->ButtonState(a->Button(1)), TmxButton::State::Pressed); // drawn pressed
    QCOMPARE(bar->ButtonState(a->Button(0)), TmxButton::State::Normal);

    // Another category: the mark moves there, one button of the whole bar stays marked.
    Click(form, 1, 0);
    QCOMPARE(shell.requests().size(), size_t(2));
    QCOMPARE(shell.requests()[1].file, QStringLiteral("/b0"));
    QCOMPARE(b->SelectedIndex(), 0);
    // Marking B's button clears A's mark, so only one button in the whole bar is marked.
    QCOMPARE(a->SelectedIndex(), -1);
    QCOMPARE(form.ClickedButton(), b->Button(0));
}

void CategoryBarTest::firstClickOnAHeaderMarksNothing()
{
    Fixture fixture;
    Build(fixture, {{1, "A"}, {2, "B"}}, {{1, "a0", "/a0", "", "A"}, {1, "b0", "/b0", "", "B"}});
    ShellRecorder shell;
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    TmxOutlookBarPro *bar = form.list1;

    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->HeaderRect(1).center());
    QCOMPARE(bar->ActiveHeader(), bar->Header(1));
    // A header click also turns selection on, but it sets no index and launches nothing.
    QVERIFY(bar->Header(0)->AllowSelected() && bar->Header(1)->AllowSelected());
    QCOMPARE(bar->Header(0)->SelectedIndex(), -1);
    QCOMPARE(bar->Header(1)->SelectedIndex(), -1);
    QCOMPARE(shell.requests().size(), size_t(0));
    QCOMPARE(form.ClickedButton(), nullptr);
}

// A statement of the first category fails: its header stays, without buttons, and the
// categories after it never come.
void CategoryBarTest::failingEntryStatementKeepsTheHeaderOnly_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("error");
    // With the table gone, the first query for category A fails.
    QTest::newRow("the count (no table)") << "drop table 软件;" << "SQLite3 error: no such table: 软件.";
    // The view has no 排序, so the count still works but the ordered row query fails.
    QTest::newRow("the rows (no 排序 to order by)")
        << "drop table 软件; create table 旧 (名称 text, 路径 text, 说明 text, 分类 text);"
           "insert into 旧 values ('a', '/a', '', 'A');"
           "create view 软件 as select * from 旧;"
        << "SQLite3 error: no such column: 排序.";
}

void CategoryBarTest::failingEntryStatementKeepsTheHeaderOnly()
{
    QFETCH(QString, sql);
    QFETCH(QString, error);
    Fixture fixture;
    // There are no entries, so any failure comes from the altered schema alone.
    Build(fixture, {{1, "A"}, {2, "B"}}, {});
    fixture.Execute(sql);
    MessageRecorder boxes;
    TForm1 form;
    QCOMPARE(boxes.texts(), QStringList{error});
    // Only A is built; B never gets a header.
    QCOMPARE(Describe(form.list1), QStringList{"A: "});
    QCOMPARE(form.ImageList1->Count(), 0);
    QCOMPARE(form.list1->ActiveHeader(), nullptr); // the steps after the failure did not run
    QVERIFY(!form.mask().isEmpty());               // the region came before
}

// A damaged page of 软件: the read fails with its box, and no blank or repeated buttons.
void CategoryBarTest::damagedEntriesStopTheBarWithTheBox()
{
    Fixture fixture;
    Build(fixture, {{1, "A"}, {2, "B"}},
          {{1, "a0", "/a0", "", "A"}, {2, "a1", "/a1", "", "A"}, {1, "b0", "/b0", "", "B"}});
    // The damage lands in 软件's pages after the rows are written, so the failure happens while
    // reading them.
    QVERIFY(CorruptLeafPages(QStringLiteral("data.db"), QStringLiteral("软件")));
    MessageRecorder boxes;
    TForm1 form;
    QCOMPARE(boxes.texts(), QStringList{"SQLite3 error: database disk image is malformed."});
    // A gets no buttons at all, not just the rows read before the damage.
    QCOMPARE(Describe(form.list1), QStringList{"A: "});
    QCOMPARE(form.ImageList1->Count(), 0);
}

void CategoryBarTest::missingCategoryTableBuildsNothing()
{
    Fixture fixture;
    Build(fixture, {}, {});
    // With 分类 gone, the failure happens before any header is made.
    fixture.Execute("drop table 分类;");
    MessageRecorder boxes;
    TForm1 form;
    QCOMPARE(boxes.texts(), QStringList{"SQLite3 error: no such table: 分类."});
    // The box comes from the category query, and the bar stays empty.
    QCOMPARE(form.list1->HeaderCount(), 0);
}

// QTEST_MAIN builds main to run every private slot. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(CategoryBarTest)
#include "CategoryBarTest.moc"
