// The program's start builds the category bar in two steps: the headers and the open header's
// buttons before the first paint, the other headers' buttons right after it. The bar it ends
// with must be the one the single-step build makes, pixel for pixel, whenever the user first
// reaches it; and neither build may leave data.db locked for other connections.

#include "LauncherTestSupport.h"

#include "Unit1.h"
#include "platform/controls/OutlookBar.h"
#include "platform/controls/ImageList.h"

#include <QImage>
#include <QTest>

using namespace LauncherTest;

Q_DECLARE_METATYPE(BarBuild)

namespace {

// "caption: button captions with their image indexes", one line per header.
QStringList Describe(const TmxOutlookBarPro *bar)
{
    QStringList lines;
    for (int i = 0; i < bar->HeaderCount(); ++i) {
        const TmxHeader *header = bar->Header(i);
        QStringList buttons;
        for (int j = 0; j < header->ButtonCount(); ++j)
            buttons << QStringLiteral("%1#%2").arg(header->Button(j)->Caption()).arg(header->Button(j)->ImageIndex());
        lines << header->Caption() + ": " + buttons.join(", ");
    }
    return lines;
}

QImage Image(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

const QString kRecycleBin = "::{645ff040-5081-101b-9f08-00aa002f954e}";

// Four categories: mixed icons, an empty one, one with more buttons than the bar shows (so it
// scrolls), and one after it.
void Fill(Fixture &fixture)
{
    fixture.AddSettings("639", "", "", "0", "0", "1");
    fixture.AddCategory(1, "Mixed");
    fixture.AddCategory(2, "Empty");
    fixture.AddCategory(3, "Long");
    fixture.AddCategory(4, "Last");
    QFile tool(fixture.path() + "/tool");
    tool.open(QIODevice::WriteOnly);
    tool.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    tool.close();
    fixture.AddEntry(1, "web", "https://example.org", "", "Mixed");
    fixture.AddEntry(2, "bin", kRecycleBin, "", "Mixed");
    fixture.AddEntry(3, "tool", "tool", "-x", "Mixed"); // relative: the current folder's
    for (int i = 0; i < 20; ++i)
        fixture.AddEntry(i + 1, QStringLiteral("long %1").arg(i),
                         i % 2 ? QStringLiteral("www.example.org") : fixture.path(), "", "Long");
    fixture.AddEntry(1, "folder", "::{any other}", "", "Last");
    fixture.AddEntry(2, "missing", fixture.path() + "/no such file", "", "Last");
}

// Opens each header in turn on both bars and compares what they show.
void CompareHeaderByHeader(TForm1 &built, TForm1 &whole)
{
    for (int header : {1, 2, 3, 0}) {
        for (TForm1 *form : {&built, &whole}) {
            TmxOutlookBarPro *bar = form->list1;
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->HeaderRect(header).center());
            QCOMPARE(bar->ActiveHeader(), bar->Header(header));
        }
        QVERIFY2(Image(built.list1->grab()) == Image(whole.list1->grab()),
                 qPrintable(QStringLiteral("header %1 shows otherwise").arg(header)));
    }
}

} // namespace

class BarBuildTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Platform::SetApplicationTitle(QStringLiteral("Vornex")); }

    void firstPaintShowsTheHeadersAndTheOpenOne();
    void restFollowsTheFirstPaint_data();
    void restFollowsTheFirstPaint();
    void failureAfterTheFirstPaintEndsLikeTheWholeBuild();
    void otherConnectionsCanWriteOnceTheBarIsBuilt_data();
    void otherConnectionsCanWriteOnceTheBarIsBuilt();
};

void BarBuildTest::firstPaintShowsTheHeadersAndTheOpenOne()
{
    Fixture fixture;
    Fill(fixture);
    MessageRecorder boxes;
    TForm1 form(nullptr, BarBuild::OpenHeaderFirst);
    QVERIFY(!form.CategoryBarComplete());
    QCOMPARE(Describe(form.list1),
             QStringList({"Mixed:  web#0,  bin#1,  tool#2", "Empty: ", "Long: ", "Last: "}));
    QCOMPARE(form.list1->ActiveHeader(), form.list1->Header(0));
    for (int i = 0; i < form.list1->HeaderCount(); ++i)
        QCOMPARE(form.list1->Header(i)->BackgroundStyle(), TmxBackgroundStyle::btTransparent);
    QCOMPARE(form.ImageList1->Count(), 3);
    QCOMPARE(boxes.texts(), QStringList());
}

void BarBuildTest::restFollowsTheFirstPaint_data()
{
    QTest::addColumn<bool>("clickAtOnce");
    QTest::newRow("after the first paint") << false;
    QTest::newRow("a click before the first paint's work ran") << true;
}

void BarBuildTest::restFollowsTheFirstPaint()
{
    QFETCH(bool, clickAtOnce);
    Fixture fixture;
    Fill(fixture);
    MessageRecorder boxes;
    ShellRecorder shell;

    TForm1 whole;
    whole.show();
    QVERIFY(QTest::qWaitForWindowExposed(&whole));
    const QStringList expected = Describe(whole.list1);
    QCOMPARE(expected.size(), 4);

    TForm1 built(nullptr, BarBuild::OpenHeaderFirst);
    built.move(whole.pos());
    built.show();
    if (clickAtOnce) {
        // No event has been handled since the show: the click itself must find the bar whole.
        QVERIFY(!built.CategoryBarComplete());
    } else {
        QVERIFY(QTest::qWaitForWindowExposed(&built));
        QTRY_VERIFY(built.CategoryBarComplete());
    }
    CompareHeaderByHeader(built, whole);
    QVERIFY(built.CategoryBarComplete());
    QCOMPARE(Describe(built.list1), expected);

    QCOMPARE(built.ImageList1->Count(), whole.ImageList1->Count());
    for (int i = 0; i < whole.ImageList1->Count(); ++i)
        QVERIFY2(Image(built.ImageList1->Picture(i)) == Image(whole.ImageList1->Picture(i)),
                 qPrintable(QStringLiteral("picture %1 differs").arg(i)));
    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(shell.requests().size(), size_t(0));
}

// The rows of "Long" fail to read (the count's filter overflows for that category alone): the
// error shows, "Long" keeps its header without buttons and "Last" never comes, in both builds.
void BarBuildTest::failureAfterTheFirstPaintEndsLikeTheWholeBuild()
{
    Fixture fixture;
    Fill(fixture);
    fixture.Execute("alter table 软件 rename to 旧;"
                    "create view 软件 as select * from 旧"
                    " where case when 分类='Long' then abs(-9223372036854775807 - 1) else 1 end;");

    QStringList wholeBoxes, wholeBar;
    {
        MessageRecorder boxes;
        TForm1 whole;
        wholeBoxes = boxes.texts();
        wholeBar = Describe(whole.list1);
    }
    QCOMPARE(wholeBar, QStringList({"Mixed:  web#0,  bin#1,  tool#2", "Empty: ", "Long: "}));
    QCOMPARE(wholeBoxes.size(), 1);

    MessageRecorder boxes;
    TForm1 built(nullptr, BarBuild::OpenHeaderFirst);
    built.show();
    QVERIFY(QTest::qWaitForWindowExposed(&built));
    QTRY_VERIFY(built.CategoryBarComplete());
    QCOMPARE(Describe(built.list1), wholeBar);
    QCOMPARE(boxes.texts(), wholeBoxes);
    QCOMPARE(built.list1->ActiveHeader(), built.list1->Header(0));
}

void BarBuildTest::otherConnectionsCanWriteOnceTheBarIsBuilt_data()
{
    QTest::addColumn<BarBuild>("build");
    QTest::addColumn<QString>("damage");
    QTest::newRow("whole") << BarBuild::Whole << "";
    QTest::newRow("open header first") << BarBuild::OpenHeaderFirst << "";
    QTest::newRow("a failing entry statement") << BarBuild::Whole << "drop table 软件;";
    QTest::newRow("a failing entry statement, open header first")
        << BarBuild::OpenHeaderFirst << "drop table 软件;";
}

// A statement left inside its rows keeps a read transaction open for the launcher's whole
// life; then every write of another connection (a backup, the sqlite3 shell) fails as locked.
void BarBuildTest::otherConnectionsCanWriteOnceTheBarIsBuilt()
{
    QFETCH(BarBuild, build);
    QFETCH(QString, damage);
    Fixture fixture;
    Fill(fixture);
    if (!damage.isEmpty())
        fixture.Execute(damage);
    MessageRecorder boxes;
    TForm1 form(nullptr, build);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(form.CategoryBarComplete());
    QCOMPARE(boxes.texts().size(), damage.isEmpty() ? 0 : 1);

    TSQLite3Database other;
    other.Open(QStringLiteral("data.db"));
    try {
        other.Execute(QStringLiteral("begin immediate; update 设置 set n8='1'; commit;"));
    } catch (const ESQLite3Error &error) {
        QFAIL(qPrintable(error.message()));
    }
}

QTEST_MAIN(BarBuildTest)
#include "BarBuildTest.moc"
