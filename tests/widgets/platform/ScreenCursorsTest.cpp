#include "platform/controls/ScreenCursors.h"

#include "CursorBytes.h"
#include "TempFolder.h"
#include "TestFiles.h"

#include <QPointer>
#include <QWidget>
#include <QtTest>

using namespace Platform;

// The skin cursor as the launcher uses it: one number in the table, a dozen controls showing
// it, animated by its own timer, replaced as a whole on every skin switch.
class ScreenCursorsTest : public QObject
{
    Q_OBJECT

private:
    static const QRgb kBlue = 0xFF2040C0;
    static const QRgb kWhite = 0xFFFFFFFF;

    // Two frames, told apart by their colour, at `jiffies` each.
    static std::unique_ptr<TAnimatedCursor> TwoFrameCursor(quint32 jiffies)
    {
        CursorBytes::Ani ani;
        ani.frames = {CursorBytes::Cur(CursorBytes::TestPicture(32, kBlue, kBlue), QPoint(4, 6)),
                      CursorBytes::Cur(CursorBytes::TestPicture(32, kWhite, kWhite), QPoint(7, 9))};
        ani.rates = {jiffies, jiffies};
        std::optional<CursorAnimation> animation = ParseCursorData(CursorBytes::AniFile(ani));
        if (!animation)
            return nullptr;
        return std::make_unique<TAnimatedCursor>(std::move(*animation));
    }

    static void PointerEnters(QWidget *control)
    {
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(control, &enter);
    }
    static void PointerLeaves(QWidget *control)
    {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(control, &leave);
    }

    static QRgb Colour(const QCursor &cursor) { return cursor.pixmap().toImage().pixel(1, 1); }

private slots:
    void controlsShowTheCurrentFrameWithItsHotSpot()
    {
        TScreenCursors screen;
        QWidget form;
        QWidget panel(&form);
        screen.SetCursor(1, TwoFrameCursor(6000));
        screen.SetControlCursor(&form, 1);
        screen.SetControlCursor(&panel, 1);
        for (QWidget *w : {&form, &panel}) {
            QCOMPARE(w->cursor().shape(), Qt::BitmapCursor);
            QCOMPARE(Colour(w->cursor()), kBlue);
            QCOMPARE(w->cursor().hotSpot(), QPoint(4, 6));
        }
        QCOMPARE(screen.ControlCursor(&panel), 1);
    }

    void theTimerStepsThroughTheFramesAtTheFileRates()
    {
        TScreenCursors screen;
        QWidget control;
        screen.SetCursor(1, TwoFrameCursor(3)); // 50 ms a frame
        screen.SetControlCursor(&control, 1);
        PointerEnters(&control);
        const TAnimatedCursor *cursor = screen.Cursor(1);
        QVERIFY(cursor && cursor->IsAnimated());
        QVERIFY(cursor->Timer().isActive());
        QCOMPARE(cursor->Timer().interval(), JiffiesToMs(3));

        QTRY_COMPARE_WITH_TIMEOUT(Colour(control.cursor()), kWhite, 5000);
        QCOMPARE(control.cursor().hotSpot(), QPoint(7, 9));
        QTRY_COMPARE_WITH_TIMEOUT(Colour(control.cursor()), kBlue, 5000); // and round again
    }

    void theFramesRestWhileNoPointerIsOverTheirControls()
    {
        TScreenCursors screen;
        QWidget form;
        QWidget panel(&form);
        screen.SetControlCursor(&form, 1);
        screen.SetControlCursor(&panel, 1);
        screen.SetCursor(1, TwoFrameCursor(3));
        const TAnimatedCursor *cursor = screen.Cursor(1);
        QVERIFY(!cursor->Timer().isActive()); // nobody sees it yet

        PointerEnters(&form);
        QVERIFY(cursor->Timer().isActive());
        PointerEnters(&panel);  // from the form onto a panel inside it
        PointerLeaves(&panel);  // back onto the form: still seen
        QVERIFY(cursor->Timer().isActive());
        QTRY_COMPARE_WITH_TIMEOUT(Colour(form.cursor()), kWhite, 5000);

        PointerLeaves(&form);
        QVERIFY(!cursor->Timer().isActive());
        const int step = cursor->Step();
        QTest::qWait(150);
        QCOMPARE(cursor->Step(), step); // it resumes from the frame it stopped on
        QCOMPARE(Colour(form.cursor()), kWhite);

        // A control that stops following the number no longer keeps it running.
        PointerEnters(&panel);
        QVERIFY(cursor->Timer().isActive());
        screen.SetControlCursor(&panel, 0);
        QVERIFY(!cursor->Timer().isActive());
    }

    void aStaticCursorRunsNoTimer()
    {
        TempFolder folder;
        const QString path = folder.file(QStringLiteral("Normal.ani"));
        QVERIFY(WriteTestFile(path, CursorBytes::Cur(CursorBytes::TestPicture(32, kBlue, kBlue), QPoint(2, 3))));
        std::unique_ptr<TAnimatedCursor> cursor = TAnimatedCursor::LoadFromFile(path);
        QVERIFY(cursor);
        QVERIFY(!cursor->IsAnimated());
        QVERIFY(!cursor->Timer().isActive());
        QCOMPARE(cursor->Current().hotSpot(), QPoint(2, 3));
        QVERIFY(!TAnimatedCursor::LoadFromFile(folder.file(QStringLiteral("missing.ani"))));
    }

    void registeringAgainDestroysThePreviousCursor()
    {
        TScreenCursors screen;
        QWidget control;
        screen.SetControlCursor(&control, 1);
        screen.SetCursor(1, TwoFrameCursor(3));
        QPointer<TAnimatedCursor> first = screen.Cursor(1);
        screen.SetCursor(1, TwoFrameCursor(3));
        QVERIFY(first.isNull());
        QPointer<TAnimatedCursor> second = screen.Cursor(1);
        QVERIFY(second);

        // No cursor at all: the number is empty and its controls show the standard arrow.
        screen.SetCursor(1, nullptr);
        QVERIFY(second.isNull());
        QVERIFY(!screen.Cursor(1));
        QCOMPARE(control.cursor().shape(), Qt::ArrowCursor);
        QTest::qWait(150); // a timer of a destroyed cursor would change the control now
        QCOMPARE(control.cursor().shape(), Qt::ArrowCursor);
    }

    void aControlWithoutTheNumberIsLeftAlone()
    {
        TScreenCursors screen;
        QWidget form;
        QWidget label(&form); // takes its parent's cursor, as a picture on a panel does
        screen.SetControlCursor(&form, 1);
        screen.SetCursor(1, TwoFrameCursor(6000));
        QVERIFY(!label.testAttribute(Qt::WA_SetCursor));
        QCOMPARE(screen.ControlCursor(&label), 0);

        screen.SetControlCursor(&form, 0);
        QCOMPARE(form.cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(screen.ControlCursor(&form), 0);
        screen.SetCursor(1, TwoFrameCursor(6000)); // the form no longer follows number 1
        QCOMPARE(form.cursor().shape(), Qt::ArrowCursor);
    }

    void aDestroyedControlIsForgotten()
    {
        TScreenCursors screen;
        auto *control = new QWidget;
        screen.SetControlCursor(control, 1);
        delete control;
        screen.SetCursor(1, TwoFrameCursor(3)); // must not reach the deleted control
        QTest::qWait(120);
        QVERIFY(screen.Cursor(1));
    }

    void numbersOfTheStandardCursorsAreNotReplaced()
    {
        TScreenCursors screen;
        screen.SetCursor(0, TwoFrameCursor(3));
        screen.SetCursor(-2, TwoFrameCursor(3));
        QVERIFY(!screen.Cursor(0));
        QVERIFY(!screen.Cursor(-2));
    }
};

QTEST_MAIN(ScreenCursorsTest)
#include "ScreenCursorsTest.moc"
