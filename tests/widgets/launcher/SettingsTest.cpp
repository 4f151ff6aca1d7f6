// The launcher's start from the settings row, its two switches, the position saved on close,
// the window region and the right-click menu: against data.db files made per test.

#include "LauncherTestSupport.h"

#include "shared/DataFormat.h"
#include "ProgramEntry.h"
#include "Unit1.h"
#include "platform/controls/OutlookBar.h"
#include "platform/controls/SuiPopupMenu.h"
#include "platform/os/WindowRegion.h"
#include "LauncherDesign.h"
#include "platform/controls/ClassicFont.h"
#include "platform/controls/Panels.h"
#include "platform/controls/ScreenSnap.h"
#include "platform/os/WindowTraits.h"

#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <unistd.h>

using namespace LauncherTest;

namespace {

// A null QVariant stands for SQL NULL in a table cell, as distinct from the empty text "".
const QVariant Null;

// Flattens a menu into its captions, with separators as "-", so a whole menu can be compared as
// one QStringList.
QStringList Captions(const QMenu *menu)
{
    QStringList captions;
    for (const QAction *action : menu->actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return captions;
}

} // namespace

class SettingsTest : public QObject
{
    Q_OBJECT

private slots:
    // Sets the application title once for every test: it becomes the window title and the message
    // box caption checked below.
    void initTestCase() { Platform::SetApplicationTitle(QStringLiteral("Vornex")); }

    void windowSettings();
    void missingDatabaseOpensAtDesignValues();
    void settingsRow_data();
    void settingsRow();
    void olderLayoutReadsMissingColumnsAsEmpty();
    void severalRowsToggleEachTime();
    void startSendsNoSwitchWriteTheRowHoldsAlready();
    void switchesToggleAndStore();
    void failingSwitchWriteKeepsTheMark();
    void closeSavesThePosition();
    void closeWithoutSavingWritesNothing();
    void failingSaveShowsItsBoxAndTheCloseCompletes_data();
    void failingSaveShowsItsBoxAndTheCloseCompletes();
    void startPositionPassesThroughTheScreenSnap();
    void region_data();
    void region();
    void outlineAndFrameFollowAResize_data();
    void outlineAndFrameFollowAResize();
    void menuItems();
    void rightClickAnywhereOpensTheMenu();
    void noMenuWhenTurnedOff();
    void exitItemCloses();
    void refusalBox();
};

void SettingsTest::windowSettings()
{
    Fixture fixture;
    // The six-argument AddSettings fills height, n1, n2, n3, n4 and n5, as the other tests bear
    // out. Here that means 639 high, no saved place, both switches off and the menu on.
    fixture.AddSettings("639", "", "", "0", "0", "1");
    TForm1 form;
    // Constructing the form makes the global Form1 point to it.
    QCOMPARE(Form1, &form);
    QCOMPARE(form.windowTitle(), QStringLiteral("Vornex"));
    QCOMPARE(form.objectName(), QStringLiteral("Form1"));
    QVERIFY(form.windowFlags().testFlag(Qt::FramelessWindowHint));
    // Qt::Tool shares bits with other window types, so the type is compared after masking out hint
    // flags such as the frameless one.
    QCOMPARE(form.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    // Equal minimum and maximum widths hold the window at 174.
    QCOMPARE(form.width(), 174);
    QCOMPARE(form.minimumWidth(), 174);
    QCOMPARE(form.maximumWidth(), 174);
    QCOMPARE(form.font().family(), Platform::kClassicFontFamily);
    QCOMPARE(form.font().pixelSize(), Platform::kClassicFontPixels);
    QCOMPARE(form.Label1->pos(), QPoint(8, 8));
    // The client area inside the frame, the bar filling it.
    using namespace LauncherDesign;
    // The client panel sits inside the side border and below the title bar. It is the window's
    // size less the frame on each axis.
    QCOMPARE(form.Panel11->geometry(),
             QRect(kBorderWidth, kTitleBarHeight, 174 - kFrameAcross, 639 - kFrameDown));
    QCOMPARE(form.list1->geometry(), QRect(0, 0, 174 - kFrameAcross, 639 - kFrameDown));
    // mapTo confirms that the bar's origin in form coordinates is the panel's corner.
    QCOMPARE(form.list1->mapTo(&form, QPoint(0, 0)), QPoint(kBorderWidth, kTitleBarHeight));
}

void SettingsTest::missingDatabaseOpensAtDesignValues()
{
    // With no tables, reading the settings fails with one error box and the form keeps its design
    // values.
    Fixture fixture(false);
    MessageRecorder boxes;
    TForm1 form;

    // Opening the connection creates data.db even though the read then fails.
    QVERIFY(QFileInfo::exists(fixture.path() + "/data.db")); // created, empty
    QCOMPARE(boxes.texts(), QStringList{"SQLite3 error: no such table: 设置."});
    QCOMPARE(boxes.requests()[0].caption, QStringLiteral("Vornex"));
    QCOMPARE(boxes.requests()[0].icon, Platform::MessageIcon::Error);

    QCOMPARE(form.Label1->text(), QStringLiteral("Tarnelo"));
    QCOMPARE(form.height(), 673);
    QCOMPARE(form.pos(), QPoint(1600, 132));
    // The failed read stops the load before the window region is applied, so the mask stays empty.
    QVERIFY(form.mask().isEmpty()); // the load stopped before the region
    QCOMPARE(form.PopupMenu(), form.suiPopupMenu1);
    QVERIFY(!form.N5->isChecked());
    QVERIFY(!form.N3->isChecked());
    QCOMPARE(form.list1->HeaderCount(), 0);
    // The connection stays open after the failed read.
    QVERIFY(Db && Db->IsConnected());
}

// One settings row (or none) and what the window makes of it.
void SettingsTest::settingsRow_data()
{
    // Each row lists the eleven columns in order: name, skin, height, n1 (top), n2 (left), n3
    // (stay on top), n4 (save position), n5 (menu), then three more.
    QTest::addColumn<QList<QVariant>>("row"); // empty: no row at all
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("height");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<bool>("menu");
    QTest::addColumn<bool>("onTop");
    QTest::addColumn<bool>("savePosition");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("region");

    const QString one = "1";
    // With no row, nothing is read: no error box, and the design title, height 673 and place
    // (1600, 132) stand. The region is still applied.
    QTest::newRow("no row") << QList<QVariant>{} << "Tarnelo" << 673 << QPoint(1600, 132)
                            << true << false << false << "" << true;
    // n1 5 is the top and n2 −40 the left, so the place is (−40, 5). n3 and n4 turn both switches
    // on.
    QTest::newRow("saved position, both switches")
        << QList<QVariant>{"Bar", "冷艳紫", "700", "5", "-40", one, one, one, one, one, one}
        << "Bar" << 700 << QPoint(-40, 5) << true << true << true << "" << true;
    // An empty n1 gives the default place and leaves n2's 333 unused. On the 800-wide test screen
    // that is (800 − 174 − margin, margin), the (606, 20) later rows write out.
    QTest::newRow("n1 empty: default place")
        << QList<QVariant>{"T", "", "639", "", "333", "0", "0", one, one, one, one}
        << "T" << 639 << QPoint(800 - 174 - LauncherDesign::kDefaultMargin, LauncherDesign::kDefaultMargin) << true << false << false << "" << true;
    // NULL reads like empty text: an empty title and the default place. n5 is "1" so the menu
    // stays, while the NULL n3 and n4 leave both switches off.
    QTest::newRow("NULLs: default place, switches off")
        << QList<QVariant>{Null, Null, "639", Null, Null, Null, Null, one, Null, Null, Null}
        << "" << 639 << QPoint(800 - 174 - LauncherDesign::kDefaultMargin, LauncherDesign::kDefaultMargin) << true << false << false << "" << true;
    // With n5 "0" the menu is dropped, and the "1"s in n3 and n4 are never applied.
    QTest::newRow("n5 off: no menu, n3 and n4 not read")
        << QList<QVariant>{"T", "", "639", "", "", one, one, "0", one, one, one}
        << "T" << 639 << QPoint(606, 20) << false << false << false << "" << true;
    QTest::newRow("n5 NULL: no menu")
        << QList<QVariant>{"T", "", "639", "", "", one, one, Null, one, one, one}
        << "T" << 639 << QPoint(606, 20) << false << false << false << "" << true;
    // Only the exact text "1" turns a switch on; "1 " and "true" leave it off.
    QTest::newRow("flags only exactly 1")
        << QList<QVariant>{"T", "", "639", "", "", "1 ", "true", one, one, one, one}
        << "T" << 639 << QPoint(606, 20) << true << false << false << "" << true;
    // A "$" prefix is read as hexadecimal: $200 = 2 × 256 = 512.
    QTest::newRow("hexadecimal height")
        << QList<QVariant>{"T", "", "$200", "", "", "0", "0", one, one, one, one}
        << "T" << 512 << QPoint(606, 20) << true << false << false << "" << true;
    // n1 77 is applied as the top before the empty n2 fails to parse. The error stops the load, so
    // x stays at the design 1600, the switches stay off and no region is set.
    QTest::newRow("n1 set, n2 empty: Top set, then the load stops")
        << QList<QVariant>{"T", "", "639", "77", "", one, one, one, one, one, one}
        << "T" << 639 << QPoint(1600, 77) << true << false << false
        << "'''' is not a valid integer value." << false;
    // The title is applied before the height fails. The height stays at the design 673, and the
    // error quotes the text in doubled quotes.
    QTest::newRow("height not a number: the title is already set")
        << QList<QVariant>{"T", "", "高", "", "", one, one, one, one, one, one}
        << "T" << 673 << QPoint(1600, 132) << true << false << false
        << "''高'' is not a valid integer value." << false;
    // A height with no room for the frame and one header would map no visible window; one that
    // X11 cannot make (16 bits signed) would stand off the screen.
    for (const char *unusable : {"0", "-5", "59", "-2147483648", "32768", "70000", "2147483647"}) {
        // Each unusable height falls back to 639 with no error box: zero, negatives, 59 just below
        // the smallest kept value, and anything above 32767.
        QTest::addRow("height %s: the default height", unusable)
            << QList<QVariant>{"T", "", unusable, "", "", "0", "0", one, one, one, one}
            << "T" << 639 << QPoint(606, 20) << true << false << false << "" << true;
    }
    // 60 is the smallest height kept and 32767 the largest.
    for (const int usable : {60, 32767}) {
        QTest::addRow("height %d stands", usable)
            << QList<QVariant>{"T", "", QString::number(usable), "", "", "0", "0", one, one, one, one}
            << "T" << usable << QPoint(606, 20) << true << false << false << "" << true;
    }
    // A place X11 cannot reach comes onto the screen; one it can reach stays, however far off.
    QTest::newRow("position beyond 16 bits: onto the screen")
        << QList<QVariant>{"T", "", "300", "2147483647", "-2147483648", "0", "0", one, one, one, one}
        << "T" << 300 << QPoint(0, Platform::PrimaryScreenRect().height() - 300) << true << false
        << false << "" << true;
    // Left 32768 lies past the right edge and is pulled in to 800 − 174 = 626, while top −32769
    // becomes 0. The row above shows the same for the 32-bit extremes, with the top landing at
    // screen height − 300.
    QTest::newRow("position just beyond 16 bits")
        << QList<QVariant>{"T", "", "300", "-32769", "32768", "0", "0", one, one, one, one}
        << "T" << 300 << QPoint(800 - 174, 0) << true << false << false << "" << true;
    // At exactly 32767 and −32768 the place stands unchanged, even though it is far off the
    // screen.
    QTest::newRow("position at the 16-bit limits stays")
        << QList<QVariant>{"T", "", "300", "32767", "-32768", "0", "0", one, one, one, one}
        << "T" << 300 << QPoint(-32768, 32767) << true << false << false << "" << true;
    // A NULL height fails like empty text and stops the load with the same error.
    QTest::newRow("height NULL")
        << QList<QVariant>{"T", "", Null, "", "", one, one, one, one, one, one}
        << "T" << 673 << QPoint(1600, 132) << true << false << false
        << "'''' is not a valid integer value." << false;
}

void SettingsTest::settingsRow()
{
    QFETCH(QList<QVariant>, row);
    QFETCH(QString, title);
    QFETCH(int, height);
    QFETCH(QPoint, pos);
    QFETCH(bool, menu);
    QFETCH(bool, onTop);
    QFETCH(bool, savePosition);
    QFETCH(QString, error);
    QFETCH(bool, region);

    Fixture fixture;
    // An empty row list leaves the settings table in place but with no rows.
    if (!row.isEmpty())
        fixture.AddSettings(row);
    MessageRecorder boxes;
    TForm1 form;

    QCOMPARE(boxes.texts(), error.isEmpty() ? QStringList() : QStringList{error});
    QCOMPARE(form.Label1->text(), title);
    QCOMPARE(form.height(), height);
    // The window offers no resize: its size hints hold it at that height.
    QCOMPARE(form.minimumHeight(), height);
    QCOMPARE(form.maximumHeight(), height);
    QCOMPARE(form.pos(), pos);
    QCOMPARE(form.PopupMenu() != nullptr, menu);
    QCOMPARE(form.N5->isChecked(), onTop);
    QCOMPARE(Platform::IsStayOnTop(&form), onTop);
    QCOMPARE(form.N3->isChecked(), savePosition);
    QCOMPARE(!form.mask().isEmpty(), region);
    // The skin name comes from column 1. It is compared only when the load ran through without an
    // error.
    if (!row.isEmpty() && error.isEmpty())
        QCOMPARE(SkinName, row[1].toString());
}

// A table of three columns, as an older 设置: the positions beyond it read as empty.
void SettingsTest::olderLayoutReadsMissingColumnsAsEmpty()
{
    // The tables are made by hand, so 设置 has just the name, skin and height columns.
    Fixture fixture(false);
    fixture.Execute("create table 设置 (名称 text, 皮肤 text, 窗体高 text);"
                    "insert into 设置 values ('Old', '春草绿', '600');"
                    "create table 分类 (排序 integer, 分类 text);"
                    "create table 软件 (排序 integer, 名称 text, 路径 text, 说明 text, 分类 text);");
    MessageRecorder boxes;
    TForm1 form;
    // Reading past the last column raises no error box.
    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(form.Label1->text(), QStringLiteral("Old"));
    QCOMPARE(form.height(), 600);
    QCOMPARE(form.pos(), QPoint(606, 20)); // no n1: the default place
    QCOMPARE(form.PopupMenu(), nullptr);   // no n5: no menu

    // Two columns: the missing height stops the load.
    Fixture older(false);
    // With only two columns the height reads as empty text. That fails as an integer and stops the
    // load after the title is set.
    older.Execute("create table 设置 (名称 text, 皮肤 text); insert into 设置 values ('Older', '');");
    TForm1 second;
    // The recorder spans both forms, so last() is the second form's error.
    QCOMPARE(boxes.texts().last(), QStringLiteral("'''' is not a valid integer value."));
    QCOMPARE(second.Label1->text(), QStringLiteral("Older"));
    QCOMPARE(second.height(), 673);
}

// Each row is applied in turn: the last one's values stand, a row with n5 off removes the menu
// for good, and every row with n3 (n4) on toggles its switch once more, writing each value
// that not every row holds already.
void SettingsTest::severalRowsToggleEachTime()
{
    Fixture fixture;
    const QString one = "1";
    fixture.AddSettings({"First", "春草绿", "600", "10", "11", one, one, one, one, one, one});
    fixture.AddSettings({"Second", "动感兰", "610", "12", "13", one, "0", "0", one, one, one});
    fixture.AddSettings({"Third", "复古灰", "620", "", "", one, one, one, one, one, one});
    // Logging starts before the form so every write made during the start is recorded. Trace: row
    // 1 turns both on and writes only n4=1, because row 2 holds n4 0 while every row holds n3 1.
    // Row 2 has n5 0, so its switches are skipped and the menu is dropped. Row 3 turns both off,
    // writing n3=0 then n4=0. Each UPDATE touches all three rows, so each value is logged three
    // times.
    fixture.LogSettingsWrites();
    MessageRecorder boxes;
    TForm1 form;

    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(form.Label1->text(), QStringLiteral("Third"));
    QCOMPARE(SkinName, QStringLiteral("复古灰"));
    QCOMPARE(form.height(), 620);
    // Row 3 has an empty n1, so the window takes the default place.
    QCOMPARE(form.pos(), QPoint(606, 20));
    QCOMPARE(form.PopupMenu(), nullptr);
    // Rows 1 and 3 each toggled both switches: on, then off again.
    QVERIFY(!form.N5->isChecked());
    QVERIFY(!form.N3->isChecked());
    QVERIFY(!Platform::IsStayOnTop(&form));
    // Every row holds n3=1 already; every UPDATE sent writes all three rows.
    QCOMPARE(fixture.Log(), QStringList({"n4=1", "n4=1", "n4=1", "n3=0", "n3=0", "n3=0",
                                         "n4=0", "n4=0", "n4=0"}));
}

void SettingsTest::startSendsNoSwitchWriteTheRowHoldsAlready()
{
    Fixture fixture;
    fixture.AddSettings("639", "", "", "1", "1", "1");
    // Logging starts before the form so any write made while starting would show up.
    fixture.LogSettingsWrites();
    TForm1 form;
    QVERIFY(form.N5->isChecked());
    QVERIFY(form.N3->isChecked());
    QVERIFY(Platform::IsStayOnTop(&form));
    // Both are stored as 1 already: nothing is written.
    QCOMPARE(fixture.Log(), QStringList());
}

// The items run their handlers through the menu's own trigger, which toggles a checkable
// action before the handler sees it: the handler's view must be the state before the click.
void SettingsTest::switchesToggleAndStore()
{
    Fixture fixture;
    fixture.AddSettings("639", "", "", "0", "0", "1");
    fixture.LogSettingsWrites();
    MessageRecorder boxes;
    TForm1 form;
    QCOMPARE(fixture.Log(), QStringList());

    // The on-top item stores n3 and the save-position item stores n4. So N5, N3, N5, N3 log n3=1,
    // n4=1, n3=0 and n4=0, as checked below.
    form.N5->trigger();
    QVERIFY(form.N5->isChecked());
    QVERIFY(Platform::IsStayOnTop(&form));
    form.N3->trigger();
    QVERIFY(form.N3->isChecked());
    form.N5->trigger();
    QVERIFY(!form.N5->isChecked());
    QVERIFY(!Platform::IsStayOnTop(&form));
    form.N3->trigger();
    QVERIFY(!form.N3->isChecked());

    QCOMPARE(fixture.Log(), QStringList({"n3=1", "n4=1", "n3=0", "n4=0"}));
    // Rows reads each result row back as its columns joined by "|".
    QCOMPARE(fixture.Rows("select n3, n4 from 设置;"), QStringList{"0|0"});
    QCOMPARE(boxes.texts(), QStringList());
}

void SettingsTest::failingSwitchWriteKeepsTheMark()
{
    Fixture fixture;
    fixture.AddSettings("639", "", "", "0", "0", "1");
    // The trigger aborts every UPDATE of 设置 with the message 'read only', so each switch write
    // fails.
    fixture.Execute("create trigger refuse before update on 设置 begin select raise(abort, 'read only'); end;");
    MessageRecorder boxes;
    TForm1 form;

    form.N5->trigger();
    // The box wraps SQLite's message as "SQLite3 error: <message>."
    QCOMPARE(boxes.texts(), QStringList{"SQLite3 error: read only."});
    QVERIFY(form.N5->isChecked()); // the screen keeps the change
    QVERIFY(Platform::IsStayOnTop(&form));
    form.N3->trigger();
    // The second switch write fails too and shows its own box.
    QCOMPARE(boxes.texts().size(), 2);
    QVERIFY(form.N3->isChecked());
    QCOMPARE(fixture.Rows("select n3, n4 from 设置;"), QStringList{"0|0"}); // the database not
}

void SettingsTest::closeSavesThePosition()
{
    Fixture fixture;
    // n4 is 1, so closing saves the place.
    fixture.AddSettings("639", "", "", "0", "1", "1");
    fixture.LogSettingsWrites();
    MessageRecorder boxes;
    TForm1 form;
    QSignalSpy closed(&form, &TForm1::Closed);
    QVERIFY(form.N3->isChecked());
    // Clearing the log table leaves only the close's own write to check.
    fixture.Execute("delete from 日志;");

    // Hidden above the top edge, as the auto-hide leaves it.
    form.move(626, 3 - 639);
    // Closing writes n1 = −636 (the top) and n2 = 626 (the left), closes the database so Db
    // becomes null, and emits Closed once.
    QVERIFY(form.close());
    QCOMPARE(closed.count(), 1);
    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(Db, nullptr);
    QCOMPARE(fixture.Log(), QStringList{"pos=-636,626"});
    // Stored as texts, which the next start reads back.
    QCOMPARE(fixture.Rows("select typeof(n1), typeof(n2), n1, n2 from 设置;"),
             QStringList{"text|text|-636|626"});

    // The next start reads the texts back and places the window at left 626, top −636.
    TForm1 next;
    QCOMPARE(next.pos(), QPoint(626, -636));
}

void SettingsTest::closeWithoutSavingWritesNothing()
{
    Fixture fixture;
    // The save switch n4 is off while n1 4 and n2 5 are stored, so the close must leave both as
    // they are.
    fixture.AddSettings("639", "4", "5", "0", "0", "1");
    fixture.LogSettingsWrites();
    TForm1 form;
    QSignalSpy closed(&form, &TForm1::Closed);
    form.move(100, 100);
    QVERIFY(form.close());
    QCOMPARE(closed.count(), 1);
    QCOMPARE(fixture.Log(), QStringList());
    // The stored place is still 4 and 5 after the window moved to (100, 100).
    QCOMPARE(fixture.Rows("select n1, n2 from 设置;"), QStringList{"4|5"});
}

// The save fails: the window and the connection stay; the next close tries again, and
// completes once the statement goes through or the switch is off.
void SettingsTest::failingSaveShowsItsBoxAndTheCloseCompletes_data()
{
    QTest::addColumn<QString>("setup");   // SQL run on data.db once the launcher runs
    QTest::addColumn<QString>("blocker"); // SQL another connection holds open at the close
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("via");     // "close", "N9" (退出 of the right-click menu), "N4" (the tray's)
    QTest::addColumn<QString>("error");
    // The trigger fires only on updates of n1, so it hits the position save and no switch write.
    const QString refuse = "create trigger refuse before update of n1 on 设置 begin "
                           "select raise(abort, 'disk full'); end;";
    QTest::newRow("statement refused, close button")
        << refuse << "" << false << "close" << "SQLite3 error: disk full.";
    QTest::newRow("statement refused, 退出") << refuse << "" << false << "N9" << "SQLite3 error: disk full.";
    QTest::newRow("statement refused, tray's 退出")
        << refuse << "" << false << "N4" << "SQLite3 error: disk full.";
    QTest::newRow("read-only data.db")
        << "" << "" << true << "close" << "SQLite3 error: attempt to write a readonly database.";
    // A second connection takes an exclusive lock and holds it through the close.
    QTest::newRow("another process holds the write lock")
        << "" << "begin exclusive;" << false << "N4" << "SQLite3 error: database is locked.";
    // The table is renamed and a view put in its place under the same name, so the UPDATE fails.
    QTest::newRow("设置 is a view")
        << "alter table 设置 rename to 设置表; create view 设置 as select * from 设置表;" << "" << false
        << "close" << "SQLite3 error: cannot modify 设置 because it is a view.";
}

// Only the place is lost: the box says so, and the launcher still ends.
void SettingsTest::failingSaveShowsItsBoxAndTheCloseCompletes()
{
    QFETCH(QString, setup);
    QFETCH(QString, blocker);
    QFETCH(bool, readOnly);
    QFETCH(QString, via);
    QFETCH(QString, error);
    Fixture fixture;
    fixture.AddSettings("639", "", "", "0", "1", "1");
    // Running as root ignores the read-only permission, so the write would succeed.
    if (readOnly && geteuid() == 0)
        QSKIP("root writes a read-only file");
    MessageRecorder boxes;
    TForm1 form;
    QCOMPARE(boxes.texts(), QStringList());
    // setup runs after the form has loaded, so the load itself reads the unmodified table.
    if (!setup.isEmpty())
        fixture.Execute(setup);
    QSignalSpy closed(&form, &TForm1::Closed);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The window moves so the close has a place to save that differs from the stored empty n1 and
    // n2.
    form.move(300, 200);
    QVERIFY(form.N3->isChecked());

    const QString file = QFileInfo(QStringLiteral("data.db")).absoluteFilePath();
    if (readOnly)
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner));
    TSQLite3Database other;
    // The second connection is opened only when a blocker is given.
    if (!blocker.isEmpty()) {
        other.Open(file);
        other.Execute(blocker);
    }

    // Three routes to the same close: the close button, the right-click menu's exit item and the
    // tray's.
    if (via == "close")
        QVERIFY(form.close());
    else if (via == "N9")
        form.N9->trigger();
    else
        form.N4->trigger();
    // Exactly one box with the expected error. The window is still hidden, Closed emitted once and
    // the connection released.
    QCOMPARE(boxes.texts(), QStringList{error});
    QVERIFY(!form.isVisible());
    QCOMPARE(closed.count(), 1);
    QCOMPARE(Db, nullptr);

    // The exclusive lock would block the read below, so the other connection closes first. Write
    // permission is restored as well.
    other.Close();
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    // Both n1 and n2 are still the empty texts the row was made with, which join to "|".
    QCOMPARE(fixture.Rows("select n1 || '|' || n2 from 设置;"), QStringList{"|"});
}

// The start position is a move of the program's own and snaps like a drag.
void SettingsTest::startPositionPassesThroughTheScreenSnap()
{
    Fixture fixture;
    fixture.AddSettings("639", "25", "622", "0", "0", "1"); // 4 pixels short of the right edge
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // After show, the snap pulls left 622 to 800 − 174 = 626, flush with the right edge, while top
    // 25 stays. QTRY waits for that move to land.
    QTRY_COMPARE(form.pos(), QPoint(800 - 174, 25));
}

void SettingsTest::region_data()
{
    QTest::addColumn<QString>("height");
    QTest::addColumn<QRect>("bounds");
    using namespace LauncherDesign;
    // The region extends past the window by fixed extras to the right and bottom, with rounded
    // corners of kRegionCorner.
    QTest::newRow("639") << "639" << QRect(0, 0, 174 + kRegionExtraRight, 639 + kRegionExtraBottom);
    QTest::newRow("400") << "400" << QRect(0, 0, 174 + kRegionExtraRight, 400 + kRegionExtraBottom);
}

void SettingsTest::region()
{
    QFETCH(QString, height);
    QFETCH(QRect, bounds);
    Fixture fixture;
    fixture.AddSettings(height, "", "", "0", "0", "1");
    TForm1 form;
    QCOMPARE(WindowRgn.bounds(), bounds);
    QCOMPARE(WindowRgn.ellipseWidth, LauncherDesign::kRegionCorner);
    QCOMPARE(WindowRgn.ellipseHeight, LauncherDesign::kRegionCorner);
    const QRegion mask = form.mask();
    QCOMPARE(mask, WindowRgn.toRegion());
    // The rounding cuts the top corners, while the top centre at x = 87 stays inside the mask.
    QVERIFY(!mask.contains(QPoint(0, 0)));
    QVERIFY(!mask.contains(QPoint(173, 0)));
    QVERIFY(mask.contains(QPoint(87, 0)));
    QVERIFY(mask.contains(QPoint(0, form.height() - 1)));   // bottom corners square
    QVERIFY(mask.contains(QPoint(173, form.height() - 1)));
}

// A window manager that resizes the window against its size hints: the outline and the frame
// take the new size.
void SettingsTest::outlineAndFrameFollowAResize_data()
{
    // 489 and 839 are the stored 639 minus and plus 150.
    QTest::addColumn<int>("height");
    QTest::newRow("smaller") << 489;
    QTest::newRow("larger") << 839;
}

void SettingsTest::outlineAndFrameFollowAResize()
{
    QFETCH(int, height);
    Fixture fixture;
    fixture.AddSettings("639", "", "", "0", "0", "1");
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Resizing the native window goes around the widget's fixed minimum and maximum heights, as a
    // window manager could.
    form.windowHandle()->resize(174, height);
    QTRY_COMPARE(form.height(), height);

    using namespace LauncherDesign;
    // The region is rebuilt from the new height, and the mask follows it.
    QCOMPARE(WindowRgn.bounds(), QRect(0, 0, 174 + kRegionExtraRight, height + kRegionExtraBottom));
    QCOMPARE(form.mask(), WindowRgn.toRegion());
    QVERIFY(form.mask().contains(QPoint(0, height - 1)));
    // The bottom edge panel moves to the new bottom, and the client panel takes the new height
    // less the frame.
    QCOMPARE(form.Panel2->geometry(), QRect(0, height - kBottomEdgeHeight, 174, kBottomEdgeHeight));
    QCOMPARE(form.Panel11->height(), height - kFrameDown);
}

void SettingsTest::menuItems()
{
    Fixture fixture;
    fixture.AddSettings("639", "", "", "0", "0", "1");
    TForm1 form;
    // The top-level menu has four items and two separators, at positions 2 and 4.
    QCOMPARE(Captions(form.suiPopupMenu1),
             QStringList({"窗口置顶", "退出时保存位置", "-", "皮肤", "-", "退出"}));
    QVERIFY(form.N5->isCheckable() && form.N3->isCheckable());
    // The skin item is disabled, while its submenu lists the names in DataFormat::kSkinNames
    // order.
    QVERIFY(!form.N7->isEnabled());
    QCOMPARE(Captions(form.N7Menu), DataFormat::kSkinNames);
    // Seven skin actions, each checkable in an exclusive group, so only one skin can be checked at
    // a time.
    QAction *skins[] = {form.N10, form.N11, form.N21, form.N22, form.N23, form.N24, form.N25};
    for (QAction *skin : skins) {
        QVERIFY(skin->isCheckable());
        QVERIFY(skin->actionGroup() && skin->actionGroup()->isExclusive());
    }
}

void SettingsTest::rightClickAnywhereOpensTheMenu()
{
    Fixture fixture;
    fixture.AddSettings("639", "", "", "0", "0", "1");
    // One category gives the bar a header, so the right-click on list1 lands on content.
    fixture.AddCategory(1, "A");
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // A context-menu event sent to the bar, the label, the panel or the form itself opens the
    // menu. The menu is hidden after each, so every target is tested from a closed menu.
    QWidget *targets[] = {form.list1, form.Label1, form.Panel11, &form};
    for (QWidget *target : targets) {
        const QPoint at(3, 3);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &event);
        QVERIFY2(form.suiPopupMenu1->isVisible(), qPrintable(target->objectName()));
        form.suiPopupMenu1->hide();
    }
}

void SettingsTest::noMenuWhenTurnedOff()
{
    Fixture fixture;
    // n5 is 0, so besides the menu the n3 and n4 "1"s are not applied and the window is not on
    // top.
    fixture.AddSettings("639", "", "", "1", "1", "0");
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), form.list1->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(form.list1, &event);
    QVERIFY(!form.suiPopupMenu1->isVisible());
    QVERIFY(!Platform::IsStayOnTop(&form));
}

void SettingsTest::exitItemCloses()
{
    Fixture fixture;
    fixture.AddSettings("639", "", "", "0", "0", "1");
    TForm1 form;
    QSignalSpy closed(&form, &TForm1::Closed);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The menu's exit item closes the form once and hides it.
    form.N9->trigger();
    QCOMPARE(closed.count(), 1);
    QVERIFY(!form.isVisible());
}

void SettingsTest::refusalBox()
{
    MessageRecorder boxes;
    // The refusal box needs no form and no database: it has no owner, only the OK button and no
    // icon.
    Tarnelo::ShowStartRefusal();
    QCOMPARE(boxes.requests().size(), size_t(1));
    const Platform::MessageRequest &box = boxes.requests()[0];
    QCOMPARE(box.text, QStringLiteral("数据库已锁定，请关闭相应软件后再运行！"));
    QCOMPARE(box.caption, QStringLiteral("提醒"));
    QCOMPARE(box.buttons, Platform::MessageButtons::Ok);
    QCOMPARE(box.icon, Platform::MessageIcon::None);
    QCOMPARE(box.owner, nullptr);
}

QTEST_MAIN(SettingsTest)
#include "SettingsTest.moc"
