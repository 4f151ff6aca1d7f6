// The launcher's picture frame: the places the alignment gives for any height, the natural-size
// and stretched pictures with the panel's caption where a picture leaves it uncovered, the
// title cut at its part's right side, the drag areas, and the built-in pictures.

#include "LauncherTestSupport.h"

#include "ImgButton.h"
#include "LauncherDesign.h"
#include "Unit1.h"
#include "platform/controls/OutlookBar.h"
#include "platform/controls/Panels.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace LauncherTest;
using namespace LauncherDesign;

namespace {

// Pairs a control's object name with the rectangle it is expected to occupy, so places() can check
// every control in one loop.
struct Place
{
    const char *name;
    QRect rect; // in the form's coordinates
};

// Looks a control up by object name. "Form1" returns the form itself because findChild searches
// only descendants. A missing name stops the whole run with qFatal instead of failing just one
// row.
QWidget *Control(TForm1 &form, const char *name)
{
    if (QLatin1String(name) == QLatin1String("Form1"))
        return &form;
    auto *control = form.findChild<QWidget *>(QLatin1String(name));
    if (!control)
        qFatal("no control %s", name);
    return control;
}

// Maps the control's top-left corner into form coordinates and keeps its size. For ImgButton2 at
// (14, 6) inside Panel6, with W = 174, this gives (107, 6, 28, 15).
QRect InForm(TForm1 &form, QWidget *control)
{
    return QRect(control->mapTo(&form, QPoint(0, 0)), control->size());
}

// An RGB32 image filled with one colour; naturalSizeAndStretched paints its right half over
// afterwards.
QImage Solid(QRgb colour, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Pixels of `colour` (within a small tolerance) in `area` of `image`.
int Count(const QImage &image, const QRect &area, QRgb colour, int tolerance = 40)
{
    // Each channel is compared on its own against the tolerance, and alpha is ignored. The loops
    // run from top to bottom() and left to right(), so both edges of the area are counted.
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qRed(p) - qRed(colour)) <= tolerance
                && std::abs(qGreen(p) - qGreen(colour)) <= tolerance
                && std::abs(qBlue(p) - qBlue(colour)) <= tolerance)
                ++count;
        }
    return count;
}

} // namespace

// Each slot writes its own settings row and builds its own form, so no state carries over from one
// slot to the next.
class FrameTest : public QObject
{
    Q_OBJECT
private slots:
    void places_data();
    void places();
    void builtinPictures();
    void naturalSizeAndStretched_data();
    void naturalSizeAndStretched();
    void longTitleIsCut();
    void dragAreas_data();
    void dragAreas();
    void closeButtonCloses();
};

// Two heights, so the bottom and side pieces must follow H rather than sit at fixed places.
void FrameTest::places_data()
{
    QTest::addColumn<int>("H");
    QTest::newRow("639") << 639;
    QTest::newRow("500") << 500;
}

void FrameTest::places()
{
    QFETCH(int, H);
    Fixture fixture;
    // The row is written before the form is built; the size check below shows that the form takes
    // its height from this row.
    fixture.AddSettings(QString::number(H), "", "", "0", "0", "1");
    TForm1 form;
    // The width stays 174 whatever the stored height is.
    const int W = 174;
    QCOMPARE(form.size(), QSize(W, H));
    // The client height is what is left under the 26-pixel title bar once the 8-pixel bottom edge
    // is taken off. For H = 639 it is 605, so the side pieces end where the bottom row starts, at
    // y = 631 = H - 8.
    const int client = H - kFrameDown;
    QCOMPARE(client, H - 34);
    // The title bar's three pieces meet exactly at W = 174: left 0–56, middle 57–92, right from W
    // - 81 = 93. The buttons sit at offsets 14 and 45 inside the right piece. Corners are 8×8, and
    // the edges fill the remaining W - 16.
    const Place places[] = {
        {"Panel1", {0, 0, W, 26}},           {"Panel5", {0, 0, 57, 26}},
        {"Image1", {0, 0, 57, 26}},          {"Label1", {8, 8, form.Label1->width(), form.Label1->height()}},
        {"Panel6", {W - 81, 0, 81, 26}},     {"Image3", {W - 81, 0, 81, 26}},
        {"ImgButton2", {W - 81 + 14, 6, 28, 15}}, {"ImgButton1", {W - 81 + 45, 6, 28, 15}},
        {"Panel7", {57, 0, 36, 26}},         {"Image2", {57, 0, 36, 26}},
        {"Panel2", {0, H - 8, W, 8}},        {"Panel8", {0, H - 8, 8, 8}},
        {"Image6", {0, H - 8, 8, 8}},        {"Panel9", {W - 8, H - 8, 8, 8}},
        {"Image8", {W - 8, H - 8, 8, 8}},    {"Panel10", {8, H - 8, W - 16, 8}},
        {"Image7", {8, H - 8, W - 16, 8}},   {"Panel3", {0, 26, 8, client}},
        {"Image4", {0, 26, 8, client}},      {"Panel4", {W - 8, 26, 8, client}},
        {"Image5", {W - 8, 26, 8, client}},  {"Panel11", {8, 26, W - 16, client}},
        {"Image9", {8, 26, W - 16, client}}, {"list1", {8, 26, W - 16, client}},
    };
    // The control's name is the failure message, so a failing check names the control that is out
    // of place.
    for (const Place &place : places)
        QVERIFY2(InForm(form, Control(form, place.name)) == place.rect, place.name);

    // The parents and the stacking the design gives: the title over its picture, the buttons
    // over the right piece, the bar over the background.
    QCOMPARE(form.Label1->parentWidget(), form.Panel5);
    QCOMPARE(form.ImgButton1->parentWidget(), form.Panel6);
    QCOMPARE(form.ImgButton2->parentWidget(), form.Panel6);
    QCOMPARE(form.list1->parentWidget(), form.Panel11);
    // In children(), a later child is stacked above an earlier one. So each picture must come
    // before the widget that is drawn over it.
    const QObjectList inPanel11 = form.Panel11->children();
    QVERIFY(inPanel11.indexOf(form.Image9) < inPanel11.indexOf(form.list1));
    const QObjectList inPanel5 = form.Panel5->children();
    QVERIFY(inPanel5.indexOf(form.Image1) < inPanel5.indexOf(form.Label1));
    const QObjectList inPanel6 = form.Panel6->children();
    QVERIFY(inPanel6.indexOf(form.Image3) < inPanel6.indexOf(form.ImgButton1));
    // Panel11's caption is empty, while Panel10 keeps its name as its caption; that caption is
    // what shows where a picture leaves part of its panel uncovered.
    QCOMPARE(form.Panel11->Caption(), QString());
    QCOMPARE(form.Panel10->Caption(), QStringLiteral("Panel10"));
}

// Checks each built-in picture's own size and whether it is stretched; these sizes differ from the
// panels the pictures fill.
void FrameTest::builtinPictures()
{
    Fixture fixture;
    fixture.AddSettings("639", "", "", "0", "0", "1");
    TForm1 form;
    const struct
    {
        TImage *image;
        QSize size;
        bool stretch;
    } pictures[] = {
        {form.Image1, {75, 26}, false}, {form.Image2, {75, 26}, true},
        {form.Image3, {120, 26}, true}, {form.Image4, {8, 18}, true},
        {form.Image5, {8, 18}, true},   {form.Image6, {8, 8}, false},
        {form.Image7, {50, 8}, true},   {form.Image8, {8, 8}, false},
        {form.Image9, {160, 138}, true},
    };
    for (const auto &picture : pictures) {
        QVERIFY2(picture.image->Picture()->Image().size() == picture.size,
                 qPrintable(picture.image->objectName()));
        QCOMPARE(picture.image->Stretch(), picture.stretch);
    }
    // Three state pictures of 28×15 match the button size checked in places(); the disabled
    // picture is empty.
    for (TImgButton *button : {form.ImgButton1, form.ImgButton2}) {
        for (const TBitmap *bitmap : {button->PictureNormal(), button->PictureEnter(), button->PictureDown()})
            QCOMPARE(bitmap->Image().size(), QSize(28, 15));
        QVERIFY(button->PictureDisable()->Empty());
        QVERIFY(!button->ShowCaption());
        QVERIFY(button->Enabled());
    }
    // The close button: a pink face, red under the pointer, dark red pressed.
    const QImage close = form.ImgButton1->PictureNormal()->Image();
    // Each state is sampled at (2, 2), inside the picture and off its border.
    const QRgb face = close.pixel(2, 2);
    QVERIFY(qRed(face) > 200 && qGreen(face) < 200 && qBlue(face) > 120);
    const QRgb enter = form.ImgButton1->PictureEnter()->Image().pixel(2, 2);
    QVERIFY(qRed(enter) > 180 && qGreen(enter) < 90 && qBlue(enter) < 90);
    const QRgb down = form.ImgButton1->PictureDown()->Image().pixel(2, 2);
    // The pressed red must be darker than the hover red, but still clearly red.
    QVERIFY(qRed(down) < qRed(enter) && qRed(down) > 80 && qGreen(down) < 60);
}

// Image1, Image6 and Image8 are drawn at natural size, each with a picture smaller or larger than
// its panel. Image1's panel is 57×26, so 20×10 leaves part uncovered and 120×40 is cut. The other
// rows use stretched pictures scaled up or down.
void FrameTest::naturalSizeAndStretched_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<QSize>("pictureSize");
    QTest::newRow("Image1 smaller") << "Image1" << QSize(20, 10);
    QTest::newRow("Image1 larger") << "Image1" << QSize(120, 40);
    QTest::newRow("Image6 smaller") << "Image6" << QSize(3, 2);
    QTest::newRow("Image8 larger") << "Image8" << QSize(30, 30);
    QTest::newRow("Image2 stretched up") << "Image2" << QSize(4, 4);
    QTest::newRow("Image7 stretched down") << "Image7" << QSize(400, 40);
    QTest::newRow("Image4 stretched") << "Image4" << QSize(2, 2);
    QTest::newRow("Image9 stretched") << "Image9" << QSize(10, 10);
}

void FrameTest::naturalSizeAndStretched()
{
    QFETCH(QString, image);
    QFETCH(QSize, pictureSize);
    Fixture fixture;
    fixture.AddSettings("639", "", "", "0", "0", "1");
    TForm1 form;
    form.show();
    // The form must be exposed before grab() renders it as it is shown on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *target = form.findChild<TImage *>(image);
    QVERIFY(target);
    auto *panel = qobject_cast<TPanel *>(target->parentWidget());
    QVERIFY(panel);
    // A picture of two colours, left half red, right half blue: both halves must show when
    // it is stretched, only the top-left part when it is drawn at its size.
    QImage picture = Solid(qRgb(255, 0, 0), pictureSize.width(), pictureSize.height());
    // The blue half starts at width / 2. For the 3×2 picture, column 0 is red and columns 1–2 are
    // blue.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = picture.width() / 2; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(0, 0, 255));
    target->Picture()->SetImage(picture);
    // The bar lies over the background; it is out of the way for this look.
    form.list1->hide();
    // The title lies on Image1 and the buttons lie on Image3; left visible, they would cover
    // pixels counted below.
    form.Label1->hide();
    for (TImgButton *button : {form.ImgButton1, form.ImgButton2})
        button->hide();
    const QImage shot = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect area = InForm(form, target);
    const QRgb red = qRgb(255, 0, 0), blue = qRgb(0, 0, 255);
    // The panel's background colour, expected where a smaller picture leaves the panel bare.
    const QRgb face = Platform::ToQColor(Colors::clBtnFace).rgb();

    if (target->Stretch()) {
        // A column on each side of the middle is skipped, since scaling may blend the two colours
        // there. For Image2 (36 wide at x 57), left covers x 57–73 and right covers x 76–92.
        const QRect left(area.topLeft(), QSize(area.width() / 2 - 1, area.height()));
        const QRect right(QPoint(area.left() + area.width() / 2 + 1, area.top()), area.bottomRight());
        QCOMPARE(Count(shot, left, red), left.width() * left.height());
        QCOMPARE(Count(shot, right, blue), right.width() * right.height());
        return;
    }
    // The picture is clipped to the panel in each dimension. The 120×40 picture in Image1's 57×26
    // panel shows as 57×26, while the 20×10 picture shows whole.
    const QSize shown = pictureSize.boundedTo(area.size());
    const QRect drawn(area.topLeft(), shown);
    QCOMPARE(Count(shot, drawn, red, 10) + Count(shot, drawn, blue, 10), shown.width() * shown.height());
    // Larger: cut at the panel, so the right half shows only as far as the panel reaches.
    if (pictureSize.width() / 2 >= area.width())
        QCOMPARE(Count(shot, area, blue, 10), 0);
    // A picture as large as its panel leaves nothing bare. The smaller Image1 picture leaves 57·26
    // − 20·10 = 1282 pixels.
    const int uncovered = area.width() * area.height() - shown.width() * shown.height();
    if (uncovered == 0)
        return;
    // Smaller: the rest shows the panel's colour and, where it falls, its caption.
    QRegion rest = QRegion(area).subtracted(QRegion(drawn));
    int faceShown = 0, pictureShown = 0;
    for (const QRect &r : rest) {
        faceShown += Count(shot, r, face, 0);
        pictureShown += Count(shot, r, red, 10) + Count(shot, r, blue, 10);
    }
    QCOMPARE(pictureShown, 0);
    if (area.width() > 40) // a corner panel is mostly its caption
        QVERIFY(faceShown > uncovered / 2);
    // Any near-black pixel (each channel within 100 of zero) in the bare part counts as caption
    // ink.
    if (area.width() > 40) {
        int captionInk = 0;
        for (const QRect &r : rest)
            captionInk += Count(shot, r, qRgb(0, 0, 0), 100);
        QVERIFY2(captionInk > 0, "the panel's caption does not show where the picture is smaller");
    }
}

void FrameTest::longTitleIsCut()
{
    Fixture fixture;
    // The seventh argument is the title: ten wide characters, which cannot fit in the title's
    // part.
    fixture.AddSettings("639", "", "", "0", "0", "1",
                        QStringLiteral("一二三四五六七八九十"));
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The label must be wider than the space from the text's start to the part's right side;
    // otherwise there would be nothing to cut.
    QVERIFY(form.Label1->width() > kTitleLeftWidth - kTitleTextLeft);
    form.Label1->SetFontColor(0x0000FF00); // green, $00BBGGRR
    const QImage shot = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRgb green = qRgb(0, 255, 0);
    // Green must show inside the title's part and nowhere to its right, across the whole title
    // bar's height up to the form's width of 174.
    QVERIFY(Count(shot, QRect(kTitleTextLeft, 0, kTitleLeftWidth - kTitleTextLeft, kTitleBarHeight), green, 60) > 0);
    QCOMPARE(Count(shot, QRect(kTitleLeftWidth, 0, 174 - kTitleLeftWidth, kTitleBarHeight), green, 60), 0);
}

void FrameTest::dragAreas_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("drags");
    // Only these seven start a window drag; every other control, panels included, must leave the
    // window where it is.
    const char *seven[] = {"Image1", "Label1", "Image2", "Image3", "Image4", "Image5", "Image7"};
    const char *others[] = {"Panel1", "Panel2", "Panel3", "Panel4", "Panel5", "Panel6",
                            "Panel7", "Panel8", "Panel9", "Panel10", "Panel11", "Image6",
                            "Image8", "Image9", "ImgButton1", "ImgButton2", "list1"};
    for (const char *name : seven)
        QTest::newRow(name) << name << true;
    for (const char *name : others)
        QTest::newRow(name) << name << false;
}

void FrameTest::dragAreas()
{
    QFETCH(QString, control);
    QFETCH(bool, drags);
    Fixture fixture;
    fixture.AddSettings("500", "", "", "0", "0", "1");
    // Any message box is answered and recorded; the end of the test checks that none appeared.
    MessageRecorder boxes;
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // A known start position; processEvents lets pos() report it before it is read.
    form.move(200, 100);
    QApplication::processEvents();
    const QPoint start = form.pos();

    QWidget *target = form.findChild<QWidget *>(control);
    QVERIFY(target);
    // A panel is covered by its children: they let the pointer through, so the press reaches
    // the panel itself.
    if (qobject_cast<TPanel *>(target))
        for (QWidget *child : target->findChildren<QWidget *>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
    QPoint at = target->mapTo(&form, target->rect().center());
    // list1 covers all of Image9, so the list must let presses through for Image9 to get them.
    if (control == QLatin1String("Image9"))
        form.list1->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The centre (40, 13) of the 81×26 piece falls on ImgButton2, which covers x 14–41 and y 6–20.
    if (control == QLatin1String("Image3"))
        at = target->mapTo(&form, QPoint(3, 3)); // beside the buttons
    QWindow *window = form.windowHandle();
    const QPoint travel(30, 20);

    // A move with no button held moves nothing.
    QTest::mouseMove(window, at - QPoint(1, 0));
    QTest::mouseMove(window, at);
    QApplication::processEvents();
    QCOMPARE(form.pos(), start);

    // Pressed, moved, released: the window follows the pointer's travel, or stays.
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    QTest::mouseMove(window, at + travel);
    // Released where the pointer is: in the window's terms that changed if the window moved.
    QTest::mouseRelease(window, Qt::LeftButton, {}, at + travel - (form.pos() - start));
    QApplication::processEvents();
    QCOMPARE(form.pos(), drags ? start + travel : start);

    // A right-button drag never moves it.
    form.move(start);
    QApplication::processEvents();
    QTest::mousePress(window, Qt::RightButton, {}, at);
    QTest::mouseMove(window, at + travel);
    QTest::mouseRelease(window, Qt::RightButton, {}, at + travel);
    QApplication::processEvents();
    QCOMPARE(form.pos(), start);
    QVERIFY(form.isVisible()); // a drag off the close button does not close
    // A drag must not raise any message box.
    QVERIFY(boxes.texts().isEmpty());
}

void FrameTest::closeButtonCloses()
{
    Fixture fixture;
    fixture.AddSettings("639", "", "", "0", "0", "1");
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QSignalSpy closed(&form, &TForm1::Closed);
    QWindow *window = form.windowHandle();
    // (14, 7) is the middle of the 28×15 close button. Moving the pointer there first gives the
    // button its enter before the click.
    const QPoint at = form.ImgButton1->mapTo(&form, QPoint(14, 7));
    QTest::mouseMove(window, at);
    QTest::mouseClick(window, Qt::LeftButton, {}, at);
    QApplication::processEvents();
    // The click must raise Closed exactly once and hide the form.
    QCOMPARE(closed.count(), 1);
    QVERIFY(!form.isVisible());
}

// Creates the application object the widgets need and runs every private slot above in order.
QTEST_MAIN(FrameTest)
#include "FrameTest.moc"
