// The tray icon and its menu: the click timing (driven through what QSystemTrayIcon reports,
// as the offscreen platform has no notification area), the menu's items, hiding and showing,
// and the icon and hint the start sets.

#include "LauncherTestSupport.h"

#include "ImgButton.h"
#include "Unit1.h"
#include "platform/controls/OutlookBar.h"
#include "platform/controls/SuiPopupMenu.h"
#include "platform/controls/CoolTrayIcon.h"
#include "platform/controls/Timer.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace LauncherTest;

namespace {

QStringList Captions(const QMenu *menu)
{
    QStringList captions;
    for (const QAction *action : menu->actions())
        captions << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return captions;
}

struct Launcher
{
    explicit Launcher(const QString &title = QStringLiteral("Tarnelo"))
    {
        fixture.AddSettings("639", "300", "300", "0", "0", "1", title);
        form = std::make_unique<TForm1>();
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            qFatal("the launcher did not show");
    }
    Fixture fixture;
    MessageRecorder boxes;
    std::unique_ptr<TForm1> form;
};

// A click on the title bar's minimise button, as the pointer gives it.
void ClickMinimiseButton(TForm1 &form)
{
    QWindow *window = form.windowHandle();
    const QPoint at = form.ImgButton2->mapTo(&form, QPoint(14, 7));
    QTest::mouseMove(window, at);
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    QApplication::processEvents();
}

// Longer than the double-click time, in event-loop turns.
void PastTheDoubleClickTime()
{
    QTest::qWait(QApplication::doubleClickInterval() + 150);
}

} // namespace

class TrayTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { Platform::SetApplicationTitle(QStringLiteral("Vornex")); }
    void init() { Platform::TCoolTrayIcon::SetTrayAvailabilityProbe([] { return true; }); }
    void cleanup() { Platform::TCoolTrayIcon::SetTrayAvailabilityProbe({}); }

    void trayAsLaidOut();
    void singleClickPopsTheMenuAfterTheDoubleClickTime();
    void heldButtonPopsTheMenuAtItsRelease();
    void doubleClickShowsOnceAndOpensNoMenu_data();
    void doubleClickShowsOnceAndOpensNoMenu();
    void contextOpensTheMenuOnceAtOnce_data();
    void contextOpensTheMenuOnceAtOnce();
    void hideAndShowFromTheMenu();
    void minimiseButtonHidesToTheTray();
    void showAppliesItsRulesToAVisibleWindow();
    void exitItemEndsTheProgram();
    void hintIsTheTitleUnchanged_data();
    void hintIsTheTitleUnchanged();
    void failedStartKeepsTheBuiltInIconAndNoHint();
    void withoutATrayHidingMinimises();
};

void TrayTest::trayAsLaidOut()
{
    Launcher launcher;
    TForm1 &form = *launcher.form;
    QCOMPARE(Captions(form.PopupMenu1), (QStringList{"显示", "隐藏", "-", "退出"}));
    QCOMPARE(form.PopupMenu1->actions().at(0), form.N1);
    QCOMPARE(form.PopupMenu1->actions().at(1), form.N2);
    QVERIFY(form.N12->isSeparator());
    QCOMPARE(form.PopupMenu1->actions().at(3), form.N4);
    // The plain menu, not the window's skinned one, and it pops on the right button.
    QVERIFY(!qobject_cast<TsuiPopupMenu *>(form.PopupMenu1));
    QCOMPARE(form.CoolTrayIcon1->PopupMenu(), form.PopupMenu1);
    QCOMPARE(form.CoolTrayIcon1->SystemTrayIcon()->contextMenu(), form.PopupMenu1);
    QVERIFY(form.CoolTrayIcon1->IconVisible());
}

void TrayTest::singleClickPopsTheMenuAfterTheDoubleClickTime()
{
    Launcher launcher;
    TForm1 &form = *launcher.form;
    QSignalSpy clicks(form.CoolTrayIcon1, &Platform::TCoolTrayIcon::Click);
    QCursor::setPos(640, 700);
    form.CoolTrayIcon1->Activated(QSystemTrayIcon::Trigger);
    QVERIFY(form.CoolTrayIcon1->ClickPending());
    QVERIFY(!form.PopupMenu1->isVisible());

    // At the pointer's place when the wait ends, not where it was pressed.
    QCursor::setPos(600, 650);
    QTRY_VERIFY(form.PopupMenu1->isVisible());
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(form.PopupMenu1->pos(), QPoint(600, 650));
    form.PopupMenu1->close();
}

void TrayTest::heldButtonPopsTheMenuAtItsRelease()
{
    Launcher launcher;
    TForm1 &form = *launcher.form;
    QSignalSpy clicks(form.CoolTrayIcon1, &Platform::TCoolTrayIcon::Click);
    QTest::mousePress(form.list1, Qt::LeftButton, {}, QPoint(30, 30));
    form.CoolTrayIcon1->Activated(QSystemTrayIcon::Trigger);
    PastTheDoubleClickTime();
    QCOMPARE(clicks.count(), 0);
    QVERIFY(!form.PopupMenu1->isVisible());
    QTest::mouseRelease(form.list1, Qt::LeftButton, {}, QPoint(30, 30));
    QTRY_COMPARE(clicks.count(), 1);
    QTRY_VERIFY(form.PopupMenu1->isVisible());
    form.PopupMenu1->close();
}

// What the notification area reports, one letter a report: T an activation (Trigger), D a
// double-click, and "." the double-click time passing. An XEmbed tray reports a double-click
// as T then D; a StatusNotifierItem host reports each click as T alone.
void TrayTest::doubleClickShowsOnceAndOpensNoMenu_data()
{
    QTest::addColumn<QString>("reports");
    QTest::addColumn<int>("doubleClicks");
    QTest::addColumn<int>("clicks");
    QTest::newRow("XEmbed double-click") << "TD" << 1 << 0;
    QTest::newRow("XEmbed double-click with both presses reported") << "TTD" << 1 << 0;
    QTest::newRow("StatusNotifierItem double-click") << "TT" << 1 << 0;
    QTest::newRow("XEmbed triple click") << "TDT" << 1 << 1;
    QTest::newRow("StatusNotifierItem triple click") << "TTT" << 1 << 1;
    QTest::newRow("two clicks apart") << "T.T" << 0 << 2;
    QTest::newRow("two double-clicks apart") << "TT.TT" << 2 << 0;
}

void TrayTest::doubleClickShowsOnceAndOpensNoMenu()
{
    QFETCH(QString, reports);
    QFETCH(int, doubleClicks);
    QFETCH(int, clicks);
    Launcher launcher;
    TForm1 &form = *launcher.form;
    form.N2Click();
    QVERIFY(!form.isVisible());
    QSignalSpy clickSpy(form.CoolTrayIcon1, &Platform::TCoolTrayIcon::Click);
    QSignalSpy doubleClickSpy(form.CoolTrayIcon1, &Platform::TCoolTrayIcon::DblClick);

    for (const QChar report : reports) {
        if (report == QLatin1Char('.')) {
            PastTheDoubleClickTime();
            form.PopupMenu1->close();
        } else {
            form.CoolTrayIcon1->Activated(report == QLatin1Char('T') ? QSystemTrayIcon::Trigger
                                                                     : QSystemTrayIcon::DoubleClick);
        }
    }
    QCOMPARE(doubleClickSpy.count(), doubleClicks);
    QCOMPARE(form.isVisible(), doubleClicks > 0);
    if (doubleClicks > 0)
        QVERIFY(!form.Timer1->Enabled()); // it ran the show
    PastTheDoubleClickTime();
    QCOMPARE(clickSpy.count(), clicks);
    QCOMPARE(doubleClickSpy.count(), doubleClicks);
    QCOMPARE(form.PopupMenu1->isVisible(), clicks > 0);
    form.PopupMenu1->close();
}

// The menu on the right button: an XEmbed tray's icon pops it on the press and then reports
// Context; a StatusNotifierItem host's request comes as Context alone. Either way one menu,
// at once, where it first opened.
void TrayTest::contextOpensTheMenuOnceAtOnce_data()
{
    QTest::addColumn<bool>("poppedByTheTray");
    QTest::newRow("asked by a StatusNotifierItem host") << false;
    QTest::newRow("popped by the XEmbed icon") << true;
}

void TrayTest::contextOpensTheMenuOnceAtOnce()
{
    QFETCH(bool, poppedByTheTray);
    Launcher launcher;
    TForm1 &form = *launcher.form;
    QSignalSpy clicks(form.CoolTrayIcon1, &Platform::TCoolTrayIcon::Click);
    QCursor::setPos(600, 650);
    const QPoint at = poppedByTheTray ? QPoint(300, 400) : QPoint(600, 650);
    if (poppedByTheTray)
        form.PopupMenu1->popup(at);
    form.CoolTrayIcon1->Activated(QSystemTrayIcon::Context);
    QVERIFY(form.PopupMenu1->isVisible());
    QCOMPARE(form.PopupMenu1->pos(), at);
    QVERIFY(!form.CoolTrayIcon1->ClickPending());
    form.PopupMenu1->close();
    PastTheDoubleClickTime();
    QCOMPARE(clicks.count(), 0);
    QVERIFY(!form.PopupMenu1->isVisible());
}

void TrayTest::hideAndShowFromTheMenu()
{
    Launcher launcher;
    TForm1 &form = *launcher.form;
    QSignalSpy closed(&form, &TForm1::Closed);
    form.N2->trigger();
    QVERIFY(!form.isVisible());
    QVERIFY(!form.isMinimized());
    QVERIFY(form.Timer1->Enabled()); // hiding leaves the timers
    QCOMPARE(closed.count(), 0);     // and never ends the program

    form.N1->trigger();
    QVERIFY(form.isVisible());
    QVERIFY(!form.Timer1->Enabled());
    QVERIFY(!form.Timer2->Enabled());
    QCOMPARE(form.pos(), QPoint(300, 300));
    QVERIFY(launcher.boxes.requests().empty());
}

void TrayTest::minimiseButtonHidesToTheTray()
{
    Launcher launcher;
    TForm1 &form = *launcher.form;
    QSignalSpy closed(&form, &TForm1::Closed);
    ClickMinimiseButton(form);
    QVERIFY(!form.isVisible());
    QVERIFY(form.Timer1->Enabled());
    QCOMPARE(closed.count(), 0);
    form.N1Click();
    QVERIFY(form.isVisible());
}

void TrayTest::showAppliesItsRulesToAVisibleWindow()
{
    Launcher launcher;
    TForm1 &form = *launcher.form;
    form.move(800 - 4, 300); // hidden at the right edge
    form.N1Click();
    QCOMPARE(form.pos(), QPoint(800 - 174 - 20, 300));
    form.move(300, -5);
    form.N1Click();
    QCOMPARE(form.pos(), QPoint(300, 0)); // top 2, then the screen snap
    QVERIFY(!form.Timer1->Enabled());
}

void TrayTest::exitItemEndsTheProgram()
{
    Launcher launcher;
    TForm1 &form = *launcher.form;
    QSignalSpy closed(&form, &TForm1::Closed);
    form.N4->trigger();
    QCOMPARE(closed.count(), 1);
    QVERIFY(!form.isVisible());
}

void TrayTest::hintIsTheTitleUnchanged_data()
{
    QTest::addColumn<QString>("title");
    QTest::newRow("Chinese") << QStringLiteral("仓库工具");
    QTest::newRow("mixed scripts") << QStringLiteral("Vornex 工具 ✓ é");
    QTest::newRow("empty") << QString();
}

void TrayTest::hintIsTheTitleUnchanged()
{
    QFETCH(QString, title);
    Launcher launcher(title);
    QCOMPARE(launcher.form->CoolTrayIcon1->Hint(), title);
    QCOMPARE(launcher.form->CoolTrayIcon1->SystemTrayIcon()->toolTip(), title);
    // The program's icon in all its sizes, in place of the built-in one.
    const QList<QSize> sizes = launcher.form->CoolTrayIcon1->Icon().availableSizes();
    QVERIFY(sizes.contains(QSize(16, 16)));
    QVERIFY(sizes.contains(QSize(128, 128)));
}

void TrayTest::failedStartKeepsTheBuiltInIconAndNoHint()
{
    {
        Fixture fixture(false); // no tables: the settings row cannot be read
        MessageRecorder boxes;
        TForm1 form;
        QCOMPARE(boxes.requests().size(), size_t(1));
        QCOMPARE(form.CoolTrayIcon1->Hint(), QString());
        QCOMPARE(form.CoolTrayIcon1->Icon().availableSizes(), QList<QSize>{QSize(32, 32)});
        QVERIFY(form.CoolTrayIcon1->IconVisible());
    }
    {
        Fixture fixture; // no settings row: the title keeps its built-in caption
        MessageRecorder boxes;
        TForm1 form;
        QCOMPARE(form.CoolTrayIcon1->Hint(), QStringLiteral("Tarnelo"));
    }
}

void TrayTest::withoutATrayHidingMinimises()
{
    Platform::TCoolTrayIcon::SetTrayAvailabilityProbe([] { return false; });
    Launcher launcher;
    TForm1 &form = *launcher.form;
    form.N2Click();
    QVERIFY(form.isVisible());
    QVERIFY(form.isMinimized());
    form.N1Click();
    QVERIFY(form.isVisible());
    QVERIFY(!form.isMinimized());

    ClickMinimiseButton(form);
    QVERIFY(form.isVisible());
    QVERIFY(form.isMinimized());
}

QTEST_MAIN(TrayTest)
#include "TrayTest.moc"
