// Edge docking and auto-hide: the two timers run on the event loop while the test moves the
// pointer (QCursor::setPos) and the window. The offscreen screen is 800 × 800; the launcher
// is 174 wide and, from the settings row, 639 high.

#include "LauncherTestSupport.h"

#include "Unit1.h"
#include "platform/controls/OutlookBar.h"
#include "platform/controls/CoolTrayIcon.h"
#include "platform/controls/Timer.h"
#include "platform/controls/Panels.h"
#include "platform/os/WindowTraits.h"

#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QTest>

using namespace LauncherTest;

namespace {

constexpr int SW = 800;
constexpr int W = 174;
constexpr int H = 639;
constexpr int kHiddenTop = 3 - H;
const QPoint kAway(20, 780); // over nothing of the launcher's

// A launcher started from a settings row with the given place, shown, with the pointer away.
struct Launcher
{
    explicit Launcher(const QString &top = QStringLiteral("300"),
                      const QString &left = QStringLiteral("300"))
    {
        QCursor::setPos(kAway);
        fixture.AddSettings(QString::number(H), top, left, "0", "0", "1");
        form = std::make_unique<TForm1>();
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            qFatal("the launcher did not show");
    }
    QPoint Inside() const { return form->geometry().center(); }

    Fixture fixture;
    MessageRecorder boxes;
    std::unique_ptr<TForm1> form;
};

// Several ticks of both timers, on the event loop.
void LetTimersRun()
{
    QTest::qWait(350);
}

} // namespace

class AutoHideTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        Platform::SetApplicationTitle(QStringLiteral("Vornex"));
        QCOMPARE(Platform::PrimaryScreenRect().size(), QSize(SW, 800));
    }
    void cleanup() { Platform::TCoolTrayIcon::SetTrayAvailabilityProbe({}); }

    void timersAsLaidOut();
    void switchingOnARunningTimerKeepsItsPeriod();
    void freeWindowIsLeftAlone();
    void watcherSleepsWhileTheWindowStandsFree();
    void topDockedHidesAndComesBack();
    void rightDockedIsHeldAtTheEdgeWhileThePointerIsOver();
    void rightDockedNearTheTopHidesAtTheTop();
    void topRightCornerIsPulledIn();
    void trayShowDisarmsUntilAMoveOverTheBar();
    void hiddenToTheTrayWhileDockedGoesToItsHiddenPlace();
    void positionSavedWhileHiddenStartsHidden();
    void topParentName();
};

void AutoHideTest::timersAsLaidOut()
{
    Launcher launcher;
    TForm1 &form = *launcher.form;
    QCOMPARE(form.Timer1->interval(), 100);
    QCOMPARE(form.Timer2->interval(), 100);
    QVERIFY(form.Timer1->Enabled());
    QVERIFY(!form.Timer2->Enabled());
}

void AutoHideTest::switchingOnARunningTimerKeepsItsPeriod()
{
    Platform::TTimer timer(nullptr, 100, true);
    const int id = timer.timerId();
    timer.SetEnabled(true); // QTimer::start would begin a new period under a new id
    QCOMPARE(timer.timerId(), id);
    timer.SetEnabled(false);
    QVERIFY(!timer.isActive());

    // Suspended, it keeps its switch but does not run; resumed, it runs again only if on.
    timer.SetEnabled(true);
    timer.SetSuspended(true);
    QVERIFY(timer.Enabled());
    QVERIFY(!timer.isActive());
    timer.SetEnabled(false);
    timer.SetSuspended(false);
    QVERIFY(!timer.isActive());
    timer.SetSuspended(true);
    timer.SetEnabled(true);
    QVERIFY(!timer.isActive());
    timer.SetSuspended(false);
    QVERIFY(timer.isActive());
}

void AutoHideTest::freeWindowIsLeftAlone()
{
    // The default start place: top 20, right side 20 pixels inside the edge.
    Launcher launcher{QString(), QString()};
    TForm1 &form = *launcher.form;
    QCOMPARE(form.pos(), QPoint(SW - W - 20, 20));
    LetTimersRun();
    QCOMPARE(form.pos(), QPoint(SW - W - 20, 20));
    QVERIFY(!form.Timer2->Enabled());
}

// A free window's watcher would only find it free: it does not run there, so an idle launcher
// is not woken ten times a second; at an edge it runs, and hides the window as ever.
void AutoHideTest::watcherSleepsWhileTheWindowStandsFree()
{
    Launcher launcher;
    TForm1 &form = *launcher.form;
    QVERIFY(form.Timer1->Enabled());
    QVERIFY(!form.Timer1->isActive());

    form.move(300, 0); // at the top edge, the pointer away
    QVERIFY(form.Timer1->isActive());
    QTRY_COMPARE(form.pos(), QPoint(300, kHiddenTop));

    QCursor::setPos(310, 1); // back, then dragged free again
    QTRY_COMPARE(form.pos(), QPoint(300, 0));
    form.move(300, 200);
    QVERIFY(!form.Timer1->isActive());
    QVERIFY(form.Timer1->Enabled());

    form.move(SW - W, 200); // at the right edge
    QVERIFY(form.Timer1->isActive());
    QCursor::setPos(kAway);
    QTRY_COMPARE(form.pos(), QPoint(SW - 4, 200));
}

void AutoHideTest::topDockedHidesAndComesBack()
{
    Launcher launcher(QStringLiteral("0"), QStringLiteral("300"));
    TForm1 &form = *launcher.form;

    // Docked, shown: the pointer over it holds it.
    QCursor::setPos(launcher.Inside());
    LetTimersRun();
    QCOMPARE(form.pos(), QPoint(300, 0));
    QVERIFY(!form.Timer2->Enabled());

    // The pointer leaves: the mover hides it, leaving its bottom 3 rows.
    QCursor::setPos(kAway);
    QTRY_COMPARE(form.pos(), QPoint(300, kHiddenTop));
    QVERIFY(form.Timer2->Enabled());
    LetTimersRun(); // the mover keeps it there
    QCOMPARE(form.pos(), QPoint(300, kHiddenTop));

    // The pointer on the strip brings it back.
    QCursor::setPos(310, 1);
    QTRY_COMPARE(form.pos(), QPoint(300, 0));
    QVERIFY(!form.Timer2->Enabled());
}

void AutoHideTest::rightDockedIsHeldAtTheEdgeWhileThePointerIsOver()
{
    Launcher launcher(QStringLiteral("300"), QString::number(SW - W));
    TForm1 &form = *launcher.form;
    QCursor::setPos(launcher.Inside());
    LetTimersRun();
    QCOMPARE(form.pos(), QPoint(SW - W, 300));

    // Pushed further out (as by a drag), the watcher puts it back onto the edge.
    form.move(SW - W + 30, 300);
    QCursor::setPos(form.geometry().center());
    QTRY_COMPARE(form.pos(), QPoint(SW - W, 300));

    QCursor::setPos(kAway);
    QTRY_COMPARE(form.pos(), QPoint(SW - 4, 300));
    QCursor::setPos(SW - 2, 400);
    QTRY_COMPARE(form.pos(), QPoint(SW - W, 300));
}

void AutoHideTest::rightDockedNearTheTopHidesAtTheTop()
{
    Launcher launcher(QStringLiteral("15"), QString::number(SW - W));
    TForm1 &form = *launcher.form;
    QCOMPARE(form.pos(), QPoint(SW - W, 15));
    QTRY_COMPARE(form.pos(), QPoint(SW - W, kHiddenTop));
    QCursor::setPos(SW - 50, 1);
    QTRY_COMPARE(form.pos(), QPoint(SW - W, 0)); // back top-docked
}

void AutoHideTest::topRightCornerIsPulledIn()
{
    Launcher launcher(QStringLiteral("0"), QString::number(SW - 100));
    TForm1 &form = *launcher.form;
    QTRY_COMPARE(form.pos(), QPoint(SW - W, kHiddenTop));
    QCursor::setPos(SW - 50, 1);
    QTRY_COMPARE(form.pos(), QPoint(SW - W, 0));
}

void AutoHideTest::trayShowDisarmsUntilAMoveOverTheBar()
{
    Launcher launcher(QStringLiteral("0"), QStringLiteral("300"));
    TForm1 &form = *launcher.form;
    QTRY_COMPARE(form.pos(), QPoint(300, kHiddenTop));

    // Disarmed: back at top 2, which the screen snap puts on the edge, and nothing moves.
    form.N1Click();
    QVERIFY(!form.Timer1->Enabled());
    QVERIFY(!form.Timer2->Enabled());
    QCOMPARE(form.pos(), QPoint(300, 0));
    LetTimersRun();
    QCOMPARE(form.pos(), QPoint(300, 0));

    // Moves over the title do not re-arm the watcher.
    QTest::mouseMove(form.Label1, QPoint(5, 5));
    QTest::mouseMove(form.Label1, QPoint(8, 6));
    QCursor::setPos(kAway);
    LetTimersRun();
    QVERIFY(!form.Timer1->Enabled());
    QCOMPARE(form.pos(), QPoint(300, 0));

    // A move over the category bar does; the pointer away, it hides again.
    QTest::mouseMove(form.list1, QPoint(40, 40));
    QVERIFY(form.Timer1->Enabled());
    QCursor::setPos(kAway);
    QTRY_COMPARE(form.pos(), QPoint(300, kHiddenTop));
}

void AutoHideTest::hiddenToTheTrayWhileDockedGoesToItsHiddenPlace()
{
    Platform::TCoolTrayIcon::SetTrayAvailabilityProbe([] { return true; });
    Launcher launcher(QStringLiteral("300"), QString::number(SW - W));
    TForm1 &form = *launcher.form;
    QCursor::setPos(launcher.Inside());
    LetTimersRun();
    QCOMPARE(form.pos(), QPoint(SW - W, 300));

    form.N2Click(); // the pointer stays where the window was
    QVERIFY(!form.isVisible());
    QVERIFY(form.Timer1->Enabled());
    QTRY_COMPARE(form.pos(), QPoint(SW - 4, 300));

    // The show brings it 20 pixels inside the edge, free.
    form.N1Click();
    QVERIFY(form.isVisible());
    QCOMPARE(form.pos(), QPoint(SW - W - 20, 300));
}

void AutoHideTest::positionSavedWhileHiddenStartsHidden()
{
    Launcher launcher(QString::number(kHiddenTop), QStringLiteral("300"));
    TForm1 &form = *launcher.form;
    QCOMPARE(form.pos(), QPoint(300, kHiddenTop));
    LetTimersRun();
    QCOMPARE(form.pos(), QPoint(300, kHiddenTop));
    QVERIFY(form.Timer2->Enabled());
    QCursor::setPos(310, 1);
    QTRY_COMPARE(form.pos(), QPoint(300, 0));
}

void AutoHideTest::topParentName()
{
    Launcher launcher;
    TForm1 &form = *launcher.form;
    QCOMPARE(form.TopParentNameAt(form.Label1->mapToGlobal(QPoint(2, 2))), QStringLiteral("Form1"));
    QCOMPARE(form.TopParentNameAt(form.list1->mapToGlobal(QPoint(20, 20))), QStringLiteral("Form1"));
    QCOMPARE(form.TopParentNameAt(form.geometry().topLeft()), QStringLiteral("Form1"));
    QCOMPARE(form.TopParentNameAt(kAway), QString());

    // A menu over the window is not the window.
    form.PopupMenu1->popup(launcher.Inside());
    QVERIFY(QTest::qWaitForWindowExposed(form.PopupMenu1));
    const QPoint onMenu = form.PopupMenu1->geometry().center();
    QVERIFY(form.geometry().contains(onMenu));
    QCOMPARE(form.TopParentNameAt(onMenu), QStringLiteral("PopupMenu1"));
    form.PopupMenu1->close();
}

QTEST_MAIN(AutoHideTest)
#include "AutoHideTest.moc"
