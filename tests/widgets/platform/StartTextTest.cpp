// Text at start: the title label takes the size of its text when it is first polished (shown
// or drawn), not when it is made or given a caption, and at once for a caption given after
// that; the font warm-up thread leaves the database answering as it would without it.
#include "platform/controls/Application.h"
#include "platform/controls/ClassicFont.h"
#include "platform/controls/Panels.h"
#include "platform/controls/StartupWarmUp.h"

#include <QFontMetrics>
#include <QWidget>
#include <QtTest>

using namespace Platform;

class StartTextTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { InstallFontSubstitutions(); }

    void labelFitsItsTextWhenFirstPolished_data()
    {
        QTest::addColumn<bool>("shown"); // shown, or only drawn into a picture
        QTest::newRow("shown") << true;
        QTest::newRow("grabbed") << false;
    }

    void labelFitsItsTextWhenFirstPolished()
    {
        QFETCH(bool, shown);
        QWidget window;
        window.setFont(ClassicFont());
        window.resize(174, 60);
        auto *label = new TLabel(QStringLiteral("Tarnelo"), &window);
        label->move(8, 8);
        label->SetCaption(QStringLiteral("常用软件"));
        QVERIFY(!label->testAttribute(Qt::WA_Resized)); // nothing measured yet

        if (shown) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        } else {
            window.grab();
        }
        QCOMPARE(label->size(), label->sizeHint());
        QCOMPARE(label->pos(), QPoint(8, 8));

        // Once polished, a new caption resizes the label at once, both ways.
        for (const QString &caption : {QStringLiteral("一个长得多的标题 Tarnelo"), QStringLiteral("T")}) {
            label->SetCaption(caption);
            QCOMPARE(label->text(), caption);
            QCOMPARE(label->size(), label->sizeHint());
        }
    }

    // The form measures text while the thread still loads: both see one database.
    void warmUpLeavesTheDatabaseAsItWouldBe()
    {
        const QString text = QStringLiteral("常用 Tarnelo 系统");
        int during = 0;
        {
            const StartupWarmUp warmUp;
            during = QFontMetrics(ClassicFont()).horizontalAdvance(text);
        }
        QVERIFY(during > 0);
        QCOMPARE(QFontMetrics(ClassicFont()).horizontalAdvance(text), during);

        // A second warm-up (the database long loaded) starts and ends as well.
        const StartupWarmUp again;
        QCOMPARE(QFontMetrics(ClassicFont()).horizontalAdvance(text), during);
    }
};

QTEST_MAIN(StartTextTest)
#include "StartTextTest.moc"
