// The painted category bar and the image list on their own: opening headers, clicks and their
// order, scrolling, the highlighted and pressed looks, and the pictures they paint.

#include "platform/controls/Colors.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/OutlookBar.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <memory>

namespace {

// A bar of `buttons[i]` buttons under header i, shown at 158 × height.
struct Bar
{
    // Builds the fixture: a green-backed parent widget holding the bar at 158 wide, one 24 × 24
    // red picture shared by every button through the small-image list, and header i with
    // buttons[i] buttons each. Header 0 is opened last, so each test starts from a known open
    // header.
    Bar(const QList<int> &buttons, int height)
    {
        // Auto-fill with the green window colour makes any pixel the bar leaves unpainted read as
        // (0, 200, 0) in shot(). The tests use that colour to tell that nothing was drawn at a
        // point.
        parent.setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, QColor(0, 200, 0)); // what lies behind the bar
        parent.setPalette(palette);
        parent.resize(158, height);
        bar = new TmxOutlookBarPro(&parent);
        bar->setGeometry(0, 0, 158, height);
        QPixmap red(24, 24);
        red.fill(Qt::red);
        images.Add(red);
        for (int i = 0; i < buttons.size(); ++i) {
            TmxHeader *header = bar->AddHeader();
            header->SetCaption(QStringLiteral("H%1").arg(i));
            // Transparent headers let the parent's green show through wherever no button lies,
            // which headersBelowTheOpenOneSitAtTheBottom checks at (80, 200).
            header->SetBackgroundStyle(TmxBackgroundStyle::btTransparent);
            header->SetSmallImages(&images);
            for (int j = 0; j < buttons[i]; ++j) {
                TmxButton *button = header->AddButton();
                // The leading space is part of the caption: barClickComesBeforeTheButtonsClick
                // compares the sender's caption as " B0.1".
                button->SetCaption(QStringLiteral(" B%1.%2").arg(i).arg(j));
                button->SetImageIndex(0);
            }
        }
        bar->SetActiveHeader(bar->Header(0));
        parent.show();
    }

    void click(const QPoint &at) { QTest::mouseClick(bar, Qt::LeftButton, {}, at); }
    // Sends a wheel event at the bar's centre, 120 angle units per notch. Negative notches scroll
    // toward later buttons: wheel(-3) after one step down moves TopButton from 1 to 1 + 3 = 4.
    void wheel(int notches)
    {
        const QPointF at(bar->width() / 2.0, bar->height() / 2.0);
        // The pixel delta is left empty so only angleDelta carries the scroll. The trailing false
        // marks the event as not inverted.
        QWheelEvent event(at, bar->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &event);
    }
    // Grabs the parent rather than the bar so the green behind transparent parts is captured.
    // Converting to RGB32 lets pixelColor compare against opaque QColors.
    QImage shot() { return parent.grab().toImage().convertToFormat(QImage::Format_RGB32); }

    QWidget parent;
    TmxOutlookBarPro *bar = nullptr;
    TImageList images;
};

// Converts a platform TColor to a QColor so the bar's settings colours can be compared with
// grabbed pixels.
QColor Rgb(TColor color)
{
    return Platform::ToQColor(color);
}

} // namespace

class OutlookBarTest : public QObject
{
    Q_OBJECT

private slots:
    void clickOnAHeaderOpensIt();
    void headersBelowTheOpenOneSitAtTheBottom();
    void barClickComesBeforeTheButtonsClick();
    void pressOnOneButtonReleaseOnAnother();
    void scrollsWhenTheButtonsDoNotFit();
    void wholeBarScrollsWhenTheHeadersDoNotFit();
    void draggingOverAHeaderOpensIt();
    void hoveredButtonIsHighlighted();
    void markOnlyWhereAllowed();
    void mouseMoveReachesTheOwner();
    void buttonPaintsIntoAnyPainter_data();
    void buttonPaintsIntoAnyPainter();
    void headerTilesItsPicture();
    void imageList();
    void thousandsOfButtons();
};

void OutlookBarTest::clickOnAHeaderOpensIt()
{
    // Three headers of 2, 3 and 1 buttons in a 400-pixel bar, with header 0 open.
    Bar b({2, 3, 1}, 400);
    QCOMPARE(b.bar->ActiveHeader(), b.bar->Header(0));
    b.click(b.bar->HeaderRect(2).center());
    QCOMPARE(b.bar->ActiveHeader(), b.bar->Header(2));
    // A null rect from ButtonRect means the button is not laid out, which is how a closed header's
    // buttons show here.
    QVERIFY(b.bar->ButtonRect(b.bar->Header(0)->Button(0)).isNull()); // closed: its buttons gone
    QVERIFY(!b.bar->ButtonRect(b.bar->Header(2)->Button(0)).isNull());
    // A second click on the header that is already open leaves it open rather than toggling it
    // shut.
    b.click(b.bar->HeaderRect(2).center()); // the open one stays open
    QCOMPARE(b.bar->ActiveHeader(), b.bar->Header(2));
}

void OutlookBarTest::headersBelowTheOpenOneSitAtTheBottom()
{
    Bar b({2, 3, 1}, 400);
    // Borders and separators of 5, headers of 22, buttons of 30.
    QCOMPARE(b.bar->HeaderRect(0), QRect(5, 5, 148, 22));
    // Buttons start right under the open header with no separator: button 0 at 5 + 22 = 27, and
    // button 1 at 27 + 30 = 57.
    QCOMPARE(b.bar->ButtonRect(b.bar->Header(0)->Button(1)), QRect(5, 57, 148, 30));
    // Headers after the open one stack from the bottom up. Header 2 sits at 400 − 5 − 22 = 373,
    // and header 1 one separator and one header higher, at 346.
    QCOMPARE(b.bar->HeaderRect(2), QRect(5, 400 - 5 - 22, 148, 22));
    QCOMPARE(b.bar->HeaderRect(1), QRect(5, 400 - 5 - 22 - 5 - 22, 148, 22));
    // Where no button is, the background behind the bar shows.
    QCOMPARE(b.shot().pixelColor(80, 200), QColor(0, 200, 0));
}

void OutlookBarTest::barClickComesBeforeTheButtonsClick()
{
    Bar b({2}, 300);
    QStringList order;
    // Both the bar's Click and the button's handler append to the same list, so its final order
    // records which fired first.
    QObject::connect(b.bar, &TmxOutlookBarPro::Click, b.bar, [&] { order << "bar"; });
    TmxButton *second = b.bar->Header(0)->Button(1);
    second->SetOnClick([&](TmxButton *sender) { order << sender->Caption(); });
    b.click(b.bar->ButtonRect(second).center());
    QCOMPARE(order, QStringList({"bar", " B0.1"}));

    order.clear();
    // A header click and a click on empty space each emit the bar's Click, but reach no button
    // handler.
    b.click(b.bar->HeaderRect(0).center());
    b.click(QPoint(80, 250)); // empty part of the bar
    QCOMPARE(order, QStringList({"bar", "bar"}));
}

void OutlookBarTest::pressOnOneButtonReleaseOnAnother()
{
    Bar b({2}, 300);
    int clicks = 0;
    for (int j = 0; j < 2; ++j)
        b.bar->Header(0)->Button(j)->SetOnClick([&](TmxButton *) { ++clicks; });
    // The press alone only marks button 0 as Pressed. Releasing over button 1 must count as a
    // click for neither, since both handlers add to the same counter.
    QTest::mousePress(b.bar, Qt::LeftButton, {}, b.bar->ButtonRect(b.bar->Header(0)->Button(0)).center());
    QCOMPARE(b.bar->ButtonState(b.bar->Header(0)->Button(0)), TmxButton::State::Pressed);
    QTest::mouseRelease(b.bar, Qt::LeftButton, {}, b.bar->ButtonRect(b.bar->Header(0)->Button(1)).center());
    QCOMPARE(clicks, 0);
}

void OutlookBarTest::scrollsWhenTheButtonsDoNotFit()
{
    // 300 high, one header: 300 − 10 − 22 = 268 pixels, room for 8 of 20 buttons.
    Bar b({20}, 300);
    TmxHeader *header = b.bar->Header(0);
    // At the first button nothing lies above, so the up arrow has no rect while the down arrow
    // does.
    QVERIFY(b.bar->ScrollUpRect().isNull());
    QVERIFY(!b.bar->ScrollDownRect().isNull());

    // One click on the down arrow moves by exactly one button. Button 1 then takes the place
    // button 0 had, at top 27, and the up arrow appears.
    b.click(b.bar->ScrollDownRect().center());
    QCOMPARE(b.bar->TopButton(), 1);
    QCOMPARE(b.bar->ButtonRect(header->Button(1)).top(), 27);
    QVERIFY(!b.bar->ScrollUpRect().isNull());

    // Three notches down from a top of 1: 1 + 3 = 4.
    b.wheel(-3);
    QCOMPARE(b.bar->TopButton(), 4);
    // A large scroll clamps at 20 − 8 = 12, the last top that still shows button 19. The down
    // arrow disappears there.
    b.wheel(-100);
    QCOMPARE(b.bar->TopButton(), 20 - 8); // the last button shows, no further
    QVERIFY(b.bar->ScrollDownRect().isNull());
    QVERIFY(!b.bar->ButtonRect(header->Button(19)).isNull());
    // Scrolling far back up clamps at 0.
    b.wheel(100);
    QCOMPARE(b.bar->TopButton(), 0);

    // Opening another header starts it at its first button.
    Bar c({20, 20}, 300);
    // Header 0 is scrolled five buttons down before header 1 is opened, so the reset to 0 is
    // visible.
    c.wheel(-5);
    c.click(c.bar->HeaderRect(1).center());
    QCOMPARE(c.bar->TopButton(), 0);
}

void OutlookBarTest::wholeBarScrollsWhenTheHeadersDoNotFit()
{
    // Thirty one-button headers need far more than 300 pixels, so the last header starts below the
    // bar's bottom edge.
    QList<int> counts(30, 1);
    Bar b(counts, 300);
    QCOMPARE(b.bar->HeaderRect(0).top(), 5);
    const QRect last = b.bar->HeaderRect(29);
    QVERIFY(last.top() > 300);
    // With headers overflowing, the wheel moves the headers themselves. It is clamped so the last
    // header's bottom stays inside the 5-pixel bottom border.
    b.wheel(-100);
    QVERIFY(b.bar->HeaderRect(29).bottom() <= 300 - 5);
    // HeaderRect reports the scrolled position, and a click there hits that header.
    b.click(b.bar->HeaderRect(29).center());
    QCOMPARE(b.bar->ActiveHeader(), b.bar->Header(29));
}

void OutlookBarTest::draggingOverAHeaderOpensIt()
{
    Bar b({2, 2, 2}, 400);
    int clicks = 0;
    b.bar->Header(0)->Button(0)->SetOnClick([&](TmxButton *) { ++clicks; });
    const QPoint start = b.bar->ButtonRect(b.bar->Header(0)->Button(0)).center();
    // Press on a button of header 0, then move over header 1 with the left button still held: the
    // move alone opens header 1.
    QTest::mousePress(b.bar, Qt::LeftButton, {}, start);
    // The move event is built by hand so that its buttons() reports the left button held during
    // the drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(b.bar->HeaderRect(1).center()),
                     b.bar->mapToGlobal(QPointF(b.bar->HeaderRect(1).center())), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(b.bar, &move);
    QCOMPARE(b.bar->ActiveHeader(), b.bar->Header(1));
    // The release lands away from the pressed button, so its handler must not run.
    QTest::mouseRelease(b.bar, Qt::LeftButton, {}, b.bar->HeaderRect(1).center());
    QCOMPARE(clicks, 0);
}

void OutlookBarTest::hoveredButtonIsHighlighted()
{
    Bar b({3}, 300);
    TmxButton *button = b.bar->Header(0)->Button(1);
    const QRect r = b.bar->ButtonRect(button);
    QTest::mouseMove(b.bar, r.center());
    // QTRY_COMPARE spins the event loop until the move has been processed and the hot button
    // updated.
    QTRY_COMPARE(b.bar->HotButton(), button);
    QCOMPARE(b.bar->ButtonState(button), TmxButton::State::Hot);

    const QImage shot = b.shot();
    const TmxXPColors &xp = b.bar->Settings().XPColors;
    // A hot button is framed in the XP border colour at its top-left and filled with the XP
    // background just inside the top-right corner.
    QCOMPARE(shot.pixelColor(r.topLeft()), Rgb(xp.BorderColor));
    QCOMPARE(shot.pixelColor(r.right() - 2, r.top() + 2), Rgb(xp.Background));
    // The icon is drawn 3 pixels in from the button's left and top, so left + 3 + 12 and top + 3 +
    // 12 fall in the middle of the 24-pixel picture.
    QCOMPARE(shot.pixelColor(r.left() + 3 + 12, r.top() + 15), QColor(Qt::red)); // its icon
    // The others show the background behind the bar.
    const QRect other = b.bar->ButtonRect(b.bar->Header(0)->Button(0));
    QCOMPARE(shot.pixelColor(other.right() - 2, other.top() + 2), QColor(0, 200, 0));

    // A Leave event on the bar clears the hot button.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(b.bar, &leave);
    QCOMPARE(b.bar->HotButton(), nullptr);
}

void OutlookBarTest::markOnlyWhereAllowed()
{
    Bar b({2, 2}, 300);
    TmxHeader *h0 = b.bar->Header(0);
    TmxHeader *h1 = b.bar->Header(1);
    // While AllowSelected is off, a button click sets no mark.
    b.click(b.bar->ButtonRect(h0->Button(1)).center());
    QCOMPARE(h0->SelectedIndex(), -1); // not allowed yet

    h0->SetAllowSelected(true);
    h1->SetAllowSelected(true);
    b.click(b.bar->ButtonRect(h0->Button(1)).center());
    QCOMPARE(h0->SelectedIndex(), 1);
    b.click(b.bar->HeaderRect(1).center());
    b.click(b.bar->ButtonRect(h1->Button(0)).center());
    QCOMPARE(h1->SelectedIndex(), 0);
    // Marking a button in header 1 clears header 0's mark.
    QCOMPARE(h0->SelectedIndex(), -1); // one mark in the whole bar

    // Turning AllowSelected on again leaves the mark; off and on clears it.
    h1->SetAllowSelected(true);
    QCOMPARE(h1->SelectedIndex(), 0);
    h1->SetAllowSelected(false);
    h1->SetAllowSelected(true);
    QCOMPARE(h1->SelectedIndex(), -1);
}

void OutlookBarTest::mouseMoveReachesTheOwner()
{
    Bar b({1}, 300);
    // The spy records each MouseMove emission. Arguments 1 and 2 carry x and y in bar coordinates.
    QSignalSpy moves(b.bar, &TmxOutlookBarPro::MouseMove);
    QTest::mouseMove(b.bar, QPoint(40, 150));
    QTRY_VERIFY(!moves.isEmpty());
    QCOMPARE(moves.last().at(1).toInt(), 40);
    QCOMPARE(moves.last().at(2).toInt(), 150);
}

void OutlookBarTest::buttonPaintsIntoAnyPainter_data()
{
    // Normal draws no frame over the white image, while Hot and Pressed both do.
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("framed");
    QTest::newRow("normal") << int(TmxButton::State::Normal) << false;
    QTest::newRow("hot") << int(TmxButton::State::Hot) << true;
    QTest::newRow("pressed") << int(TmxButton::State::Pressed) << true;
}

void OutlookBarTest::buttonPaintsIntoAnyPainter()
{
    QFETCH(int, state);
    QFETCH(bool, framed);
    Bar b({1}, 300);
    TmxXPColors &xp = b.bar->Settings().XPColors;
    xp = TmxXPColors{0x0000FF, 0x00FF00, 0xFF0000, false}; // red frame, green fill, blue pressed

    QImage image(148, 30, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The button paints into a plain image through any QPainter, using only the rect and state it
    // is given.
    b.bar->Header(0)->Button(0)->Paint(painter, image.rect(), TmxButton::State(state));
    painter.end();

    // Expected inner colour: the pressed fill when pressed, the hot fill when framed, and the
    // untouched white when normal.
    const QColor fill = state == int(TmxButton::State::Pressed) ? QColor(0, 0, 255)
                        : framed                                ? QColor(0, 255, 0)
                                                                : QColor(Qt::white);
    // The image's corners at (0, 0) and (147, 29) lie on the frame line.
    QCOMPARE(image.pixelColor(0, 0), framed ? QColor(255, 0, 0) : QColor(Qt::white));
    QCOMPARE(image.pixelColor(147, 29), framed ? QColor(255, 0, 0) : QColor(Qt::white));
    QCOMPARE(image.pixelColor(140, 3), fill);
    QCOMPARE(image.pixelColor(3 + 12, 3 + 12), QColor(Qt::red)); // the 24 × 24 icon at (3, 3)
}

void OutlookBarTest::headerTilesItsPicture()
{
    Bar b({1}, 300);
    // A 10 × 25 tile with a coloured stripe in column 0. Tiled across 148 pixels, stripes fall at
    // x = 0, 10, 20, … 140.
    QImage tile(10, 25, QImage::Format_RGB32);
    tile.fill(QColor(10, 20, 30));
    for (int y = 0; y < 25; ++y)
        tile.setPixelColor(0, y, QColor(200, 100, 50)); // a stripe every 10 pixels
    // The caption is cleared so no text covers the sampled pixels.
    b.bar->Settings().ButtonUp.Bitmap = QPixmap::fromImage(tile);
    b.bar->Header(0)->SetCaption(QString());

    QImage image(148, 22, QImage::Format_RGB32);
    QPainter painter(&image);
    b.bar->Header(0)->Paint(painter, image.rect());
    painter.end();
    // x = 0 and x = 140 are multiples of 10 and hit a stripe. x = 55 is 5 into a tile and shows
    // the base colour.
    QCOMPARE(image.pixelColor(0, 5), QColor(200, 100, 50));
    QCOMPARE(image.pixelColor(140, 21), QColor(200, 100, 50));
    QCOMPARE(image.pixelColor(55, 10), QColor(10, 20, 30));
}

void OutlookBarTest::imageList()
{
    TImageList list(24, 24);
    // A null icon still takes an index and renders as a black 24 × 24 picture.
    QCOMPARE(list.AddIcon(QIcon()), 0); // the blank image
    QImage blank(24, 24, QImage::Format_RGB32);
    blank.fill(Qt::black);
    QCOMPARE(list.Picture(0).toImage().convertToFormat(QImage::Format_RGB32), blank);

    QPixmap big(48, 48);
    big.fill(Qt::blue);
    // A 48 × 48 picture is scaled to the list's 24 × 24 size and keeps its colour.
    QCOMPARE(list.AddIcon(QIcon(big)), 1);
    QCOMPARE(list.Picture(1).size(), QSize(24, 24));
    QCOMPARE(list.Picture(1).toImage().pixelColor(12, 12), QColor(Qt::blue));

    QIcon copy;
    // GetIcon copies entry 1 out and returns true. Adding the copy back gives a third entry with
    // the same picture.
    QVERIFY(list.GetIcon(1, copy));
    QCOMPARE(list.AddIcon(copy), 2);
    QCOMPARE(list.Picture(2).toImage(), list.Picture(1).toImage());
    QIcon untouched(big);
    // An index past the end returns false and leaves the icon passed in unchanged.
    QVERIFY(!list.GetIcon(3, untouched));
    QVERIFY(!untouched.isNull());
    QCOMPARE(list.Count(), 3);
}

void OutlookBarTest::thousandsOfButtons()
{
    // Data, not widgets: a bar of 5,000 buttons has no child widget at all.
    Bar b({5000}, 300);
    QCOMPARE(b.bar->findChildren<QWidget *>().size(), 0);
    // The wheel clamps at 5000 − 8, the same 8 buttons visible as in a 20-button header.
    b.wheel(-10000);
    QCOMPARE(b.bar->TopButton(), 5000 - 8);
    // Grabbing paints the visible part of the 5000-button header.
    QVERIFY(!b.shot().isNull());
}

QTEST_MAIN(OutlookBarTest)
#include "OutlookBarTest.moc"
