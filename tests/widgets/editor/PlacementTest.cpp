#include "main.h"

#include <QTest>

// Where FormCreate puts the window: the arithmetic alone, no window.
class PlacementTest : public QObject
{
    Q_OBJECT
private slots:
    void placement_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<QPoint>("expected");
        // (1080 - 570) / 2 - 77 = 178; (1920 - 669) / 2 = 625 (truncated).
        QTest::newRow("1080 high") << QSize(1920, 1080) << QSize(669, 570) << QPoint(625, 178);
        // (600 - 570) / 2 - 77 = -62, raised to 10.
        QTest::newRow("600 high") << QSize(800, 600) << QSize(669, 570) << QPoint(65, 10);
        // Exactly at the bound: (744 - 570) / 2 - 77 = 10.
        QTest::newRow("top at 10") << QSize(800, 744) << QSize(669, 570) << QPoint(65, 10);
        QTest::newRow("top 11") << QSize(800, 746) << QSize(669, 570) << QPoint(65, 11);
        // Narrower than the window: (600 - 669) / 2 = -34 (toward zero), and it stays.
        QTest::newRow("narrow") << QSize(600, 1080) << QSize(669, 570) << QPoint(-34, 178);
        // (668 - 669) / 2 is 0, not -1.
        QTest::newRow("one pixel narrower") << QSize(668, 1080) << QSize(669, 570)
                                            << QPoint(0, 178);
    }
    void placement()
    {
        QFETCH(QSize, screen);
        QFETCH(QSize, window);
        QFETCH(QPoint, expected);
        QCOMPARE(FormPlacement(screen, window), expected);
    }
};

QTEST_APPLESS_MAIN(PlacementTest)
#include "PlacementTest.moc"
