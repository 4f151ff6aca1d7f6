// The image button: its sizes, the picture on screen after each mouse event (read back from
// the screen), the click and double-click rules, the caption's place and the missing parent.

#include "ImgButton.h"

#include "platform/controls/Exceptions.h"

#include <QApplication>
#include <QPixmap>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

namespace {

// One solid colour per picture, so the screen tells which one shows.
const QRgb kNormal = qRgb(230, 120, 160);
const QRgb kEnter = qRgb(220, 30, 30);
const QRgb kDown = qRgb(120, 10, 10);
const QRgb kDisable = qRgb(128, 128, 128);
const QRgb kParent = qRgb(10, 200, 10);

TBitmap Solid(QRgb colour, int width = 28, int height = 15)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return TBitmap(image);
}

QString Name(QRgb colour)
{
    if (colour == kNormal)
        return QStringLiteral("normal");
    if (colour == kEnter)
        return QStringLiteral("enter");
    if (colour == kDown)
        return QStringLiteral("down");
    if (colour == kDisable)
        return QStringLiteral("disable");
    if (colour == kParent)
        return QStringLiteral("parent");
    return QStringLiteral("#%1").arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

// A parent of its own colour with the button at (20, 20) and three pictures set.
struct Stage
{
    QWidget parent;
    TImgButton *button;

    explicit Stage(bool withDisable = false)
    {
        parent.resize(120, 80);
        QPalette palette;
        palette.setColor(QPalette::Window, QColor(kParent));
        parent.setPalette(palette);
        parent.setAutoFillBackground(true);
        button = new TImgButton(&parent);
        button->setObjectName(QStringLiteral("ImgButton1"));
        button->SetBounds(20, 20, 28, 15);
        parent.show();
        if (!QTest::qWaitForWindowExposed(&parent))
            qFatal("the stage never showed");
        const TBitmap normal = Solid(kNormal), enter = Solid(kEnter), down = Solid(kDown),
                      disable = Solid(kDisable);
        button->SetPictureNormal(&normal);
        button->SetPictureEnter(&enter);
        button->SetPictureDown(&down);
        if (withDisable)
            button->SetPictureDisable(&disable);
        QApplication::processEvents();
    }

    // Mouse events go through the window, as the window system delivers them: the press
    // grabs, enter and leave follow the pointer.
    QWindow *window() { return parent.windowHandle(); }

    // What the screen shows in the middle of the button, as a picture name.
    QString OnScreen() const
    {
        const QPoint at = button->mapTo(&parent, QPoint(14, 7));
        const QImage shot =
            parent.screen()->grabWindow(parent.windowHandle()->winId(), at.x(), at.y(), 1, 1).toImage();
        return Name(shot.pixel(0, 0) | 0xFF000000u);
    }
};

} // namespace

class ImgButtonTest : public QObject
{
    Q_OBJECT
private slots:
    void sizes();
    void pictureOnScreen_data();
    void pictureOnScreen();
    void clickWhilePressedPictureShows();
    void doubleClick();
    void repaintShowsTheNormalPicture();
    void loadingInPlaceNeitherResizesNorRepaints();
    void captionPlace_data();
    void captionPlace();
    void captionAndFont();
    void missingParent();
};

void ImgButtonTest::sizes()
{
    QWidget parent;
    TImgButton button(&parent);
    QCOMPARE(button.size(), QSize(100, 100));

    const TBitmap normal = Solid(kNormal, 28, 15);
    button.SetPictureNormal(&normal);
    QCOMPARE(button.size(), QSize(28, 15));
    button.SetWidth(50);
    QCOMPARE(button.size(), QSize(28, 15));
    button.SetBounds(3, 4, 60, 60);
    QCOMPARE(button.geometry(), QRect(3, 4, 28, 15));

    // The other three pictures leave the size alone, whatever their own size.
    const TBitmap big = Solid(kEnter, 40, 40);
    button.SetPictureEnter(&big);
    button.SetPictureDown(&big);
    button.SetPictureDisable(&big);
    QCOMPARE(button.size(), QSize(28, 15));

    // An empty normal picture: 0 × 0, and the size is free afterwards.
    const TBitmap empty;
    button.SetPictureNormal(&empty);
    QCOMPARE(button.size(), QSize(0, 0));
    button.SetWidth(50);
    QCOMPARE(button.width(), 50);
    button.SetPictureNormal(nullptr);
    QCOMPARE(button.size(), QSize(0, 0));
}

void ImgButtonTest::pictureOnScreen_data()
{
    // Steps: "m x y" move, "p B x y" press, "r B x y" release (B: l, r, m), "o" move off
    // to the parent. Coordinates are the button's.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("withDisable");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("clicks");

    QTest::newRow("at rest") << "" << true << false << "normal" << 0;
    QTest::newRow("enter") << "m 5 5" << true << false << "enter" << 0;
    QTest::newRow("enter, leave") << "m 5 5;o" << true << false << "normal" << 0;
    QTest::newRow("press inside") << "m 5 5;p l 5 5" << true << false << "down" << 0;
    QTest::newRow("press, drag off") << "m 5 5;p l 5 5;m 60 40" << true << false << "down" << 0;
    QTest::newRow("release inside") << "m 5 5;p l 5 5;r l 6 6" << true << false << "enter" << 1;
    QTest::newRow("release outside") << "m 5 5;p l 5 5;m 60 40;r l 60 40" << true << false << "normal" << 0;
    QTest::newRow("release outside the window")
        << "m 5 5;p l 5 5;m 200 150;r l 200 150" << true << false << "normal" << 0;
    QTest::newRow("release outside, then a move")
        << "m 5 5;p l 5 5;m 60 40;r l 60 40;o" << true << false << "normal" << 0;
    QTest::newRow("press at X = 0") << "m 5 5;p l 0 5" << true << false << "enter" << 0;
    QTest::newRow("press at Y = 0") << "m 5 5;p l 5 0" << true << false << "enter" << 0;
    QTest::newRow("release at X = 0 clicks, draws the normal picture")
        << "m 5 5;p l 5 5;r l 0 5" << true << false << "normal" << 1;
    QTest::newRow("release at Y = 0 clicks, draws the normal picture")
        << "m 5 5;p l 5 5;r l 5 0" << true << false << "normal" << 1;
    QTest::newRow("right press") << "m 5 5;p r 5 5" << true << false << "enter" << 0;
    QTest::newRow("right release") << "m 5 5;p r 5 5;r r 5 5" << true << false << "enter" << 0;
    QTest::newRow("middle press") << "m 5 5;p m 5 5" << true << false << "enter" << 0;
    QTest::newRow("middle release") << "m 5 5;p m 5 5;r m 5 5" << true << false << "enter" << 0;
    QTest::newRow("disabled, no disabled picture") << "" << false << false << "normal" << 0;
    QTest::newRow("disabled, with its picture") << "" << false << true << "disable" << 0;
    QTest::newRow("disabled, enter") << "m 5 5" << false << true << "disable" << 0;
    QTest::newRow("disabled, enter and leave") << "m 5 5;o" << false << false << "normal" << 0;
    QTest::newRow("disabled, press and release") << "m 5 5;p l 5 5;r l 5 5" << false << true << "disable" << 0;
}

void ImgButtonTest::pictureOnScreen()
{
    QFETCH(QString, steps);
    QFETCH(bool, enabled);
    QFETCH(bool, withDisable);
    QFETCH(QString, expected);
    QFETCH(int, clicks);

    Stage stage(withDisable);
    TImgButton *button = stage.button;
    // Start with the pointer on the parent, away from the button.
    QTest::mouseMove(stage.window(), QPoint(100, 70));
    button->SetEnabled(enabled);
    QApplication::processEvents();
    QSignalSpy clicked(button, &TImgButton::OnClick);
    QSignalSpy downs(button, &TImgButton::OnMouseDown);
    QSignalSpy ups(button, &TImgButton::OnMouseUp);

    int presses = 0, releases = 0;
    for (const QString &step : steps.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = step.split(QLatin1Char(' '));
        auto point = [&](int at) { return QPoint(parts[at].toInt(), parts[at + 1].toInt()); };
        auto mouseButton = [&] {
            return parts[1] == "l" ? Qt::LeftButton : parts[1] == "r" ? Qt::RightButton : Qt::MiddleButton;
        };
        auto onParent = [&](const QPoint &p) { return button->mapTo(&stage.parent, p); };
        if (parts[0] == "m") {
            QTest::mouseMove(stage.window(), onParent(point(1)));
        } else if (parts[0] == "o") {
            QTest::mouseMove(stage.window(), QPoint(100, 70));
        } else if (parts[0] == "p") {
            QTest::mousePress(stage.window(), mouseButton(), {}, onParent(point(2)));
            ++presses;
        } else if (parts[0] == "r") {
            QTest::mouseRelease(stage.window(), mouseButton(), {}, onParent(point(2)));
            ++releases;
        }
        QApplication::processEvents();
    }
    QCOMPARE(stage.OnScreen(), expected);
    QCOMPARE(clicked.count(), clicks);
    if (enabled) {
        // Every button's press and release reaches its event, drawn or not.
        QCOMPARE(downs.count(), presses);
        QCOMPARE(ups.count(), releases);
    }
}

void ImgButtonTest::clickWhilePressedPictureShows()
{
    Stage stage;
    QTest::mouseMove(stage.window(), QPoint(100, 70));
    const QPoint inside = stage.button->mapTo(&stage.parent, QPoint(5, 5));
    QStringList seen;
    connect(stage.button, &TImgButton::OnClick, this, [&] { seen << "click:" + stage.OnScreen(); });
    connect(stage.button, &TImgButton::OnMouseUp, this, [&] { seen << "up:" + stage.OnScreen(); });
    QTest::mouseMove(stage.window(), inside);
    QTest::mousePress(stage.window(), Qt::LeftButton, {}, inside);
    QTest::mouseRelease(stage.window(), Qt::LeftButton, {}, inside);
    // OnClick first, with the pressed picture; the hover picture is drawn before OnMouseUp.
    QCOMPARE(seen, (QStringList{"click:down", "up:enter"}));
}

void ImgButtonTest::doubleClick()
{
    Stage stage;
    QTest::mouseMove(stage.window(), QPoint(100, 70));
    const QPoint inside = stage.button->mapTo(&stage.parent, QPoint(5, 5));
    QStringList events;
    connect(stage.button, &TImgButton::OnClick, this, [&] { events << "click"; });
    connect(stage.button, &TImgButton::OnDblClick, this, [&] { events << "dblclick:" + stage.OnScreen(); });
    connect(stage.button, &TImgButton::OnMouseDown, this, [&] { events << "down:" + stage.OnScreen(); });
    connect(stage.button, &TImgButton::OnMouseUp, this, [&] { events << "up:" + stage.OnScreen(); });
    QTest::mouseMove(stage.window(), inside);
    QTest::mouseDClick(stage.window(), Qt::LeftButton, {}, inside);
    QApplication::processEvents();
    // The second press: OnDblClick before the pressed picture; its release: no OnClick.
    QCOMPARE(events, (QStringList{"down:down", "click", "up:enter", "dblclick:enter", "down:down",
                                  "up:enter"}));
    QCOMPARE(stage.OnScreen(), QStringLiteral("enter"));
}

void ImgButtonTest::repaintShowsTheNormalPicture()
{
    Stage stage;
    QTest::mouseMove(stage.window(), QPoint(100, 70));
    QApplication::processEvents();
    QTest::mouseMove(stage.window(), stage.button->mapTo(&stage.parent, QPoint(5, 5)));
    QCOMPARE(stage.OnScreen(), QStringLiteral("enter"));
    // Any repaint, with the pointer still resting on the button, shows the normal picture.
    stage.button->SetShowCaption(false);
    QApplication::processEvents();
    QCOMPARE(stage.OnScreen(), QStringLiteral("normal"));
    stage.button->Invalidate();
    QApplication::processEvents();
    QCOMPARE(stage.OnScreen(), QStringLiteral("normal"));
}

void ImgButtonTest::loadingInPlaceNeitherResizesNorRepaints()
{
    Stage stage;
    QImage wide(60, 30, QImage::Format_RGB32);
    wide.fill(kDisable);
    stage.button->PictureNormal()->SetImage(wide);
    QCOMPARE(stage.button->size(), QSize(28, 15));
    QCOMPARE(stage.OnScreen(), QStringLiteral("normal"));
    // The new picture shows, stretched, at the next paint; the size follows at the next change
    // of bounds.
    stage.button->Repaint();
    QCOMPARE(stage.OnScreen(), QStringLiteral("disable"));
    QCOMPARE(stage.button->size(), QSize(28, 15));
    stage.button->SetLeft(21);
    QCOMPARE(stage.button->size(), QSize(60, 30));
}

void ImgButtonTest::captionPlace_data()
{
    QTest::addColumn<int>("textWidth");
    QTest::addColumn<int>("x");
    QTest::newRow("13 wide: 7.5") << 13 << 8;
    QTest::newRow("11 wide: 8.5") << 11 << 8;
    QTest::newRow("15 wide: 6.5") << 15 << 6;
    QTest::newRow("14 wide: 7") << 14 << 7;
    QTest::newRow("41 wide: -6.5") << 41 << -6;
    QTest::newRow("43 wide: -7.5") << 43 << -8;
}

void ImgButtonTest::captionPlace()
{
    QFETCH(int, textWidth);
    QFETCH(int, x);
    QCOMPARE(TImgButton::CaptionPlace(28, 15, textWidth, 12), QPoint(x, 2)); // 1.5 → 2
    QCOMPARE(TImgButton::CaptionPlace(28, 15, textWidth, 10).y(), 2);        // 2.5 → 2
}

void ImgButtonTest::captionAndFont()
{
    Stage stage;
    TImgButton *button = stage.button;
    QVERIFY(!button->ShowCaption());
    QVERIFY(button->Caption().isEmpty());
    button->SetCaption(QStringLiteral("WWWW"));
    QCOMPARE(button->Caption(), QStringLiteral("WWWW"));
    QApplication::processEvents();
    QCOMPARE(stage.OnScreen(), QStringLiteral("normal")); // not drawn while ShowCaption is off

    // With ShowCaption on, the caption lies on the picture, in the font's colour.
    TFont font;
    font.Font = QFont(QStringLiteral("DejaVu Sans"));
    font.Font.setPixelSize(40);
    font.Font.setBold(true);
    font.Color = 0x00FF0000; // $00BBGGRR: blue
    TFont *own = button->Font();
    button->SetFont(font);
    QCOMPARE(button->Font(), own);
    QCOMPARE(*button->Font(), font);
    button->SetCaption(QStringLiteral("█"));
    button->SetShowCaption(true);
    QApplication::processEvents();
    QCOMPARE(stage.OnScreen(), QStringLiteral("#0000ff"));
}

void ImgButtonTest::missingParent()
{
    const TBitmap normal = Solid(kNormal, 28, 15);
    {
        TImgButton button;
        button.setObjectName(QStringLiteral("ImgButton7"));
        try {
            button.SetPictureNormal(&normal);
            QFAIL("no error without a parent");
        } catch (const Platform::Exception &error) {
            QCOMPARE(error.message(), QStringLiteral("Control 'ImgButton7' has no parent window"));
        }
        // What was stored before the drawing stays.
        QCOMPARE(button.size(), QSize(28, 15));
        QCOMPARE(button.PictureNormal()->Image(), normal.Image());
        QCOMPARE(button.CurrentPicture(), button.PictureNormal());
    }
    {
        TImgButton button;
        button.setObjectName(QStringLiteral("ImgButton8"));
        button.SetCaption(QStringLiteral("off")); // ShowCaption off: nothing drawn, no error
        button.SetShowCaption(true);
        QVERIFY_THROWS_EXCEPTION(Platform::Exception, button.SetCaption(QStringLiteral("on")));
        QCOMPARE(button.Caption(), QStringLiteral("on"));

        // Loaded in place, the picture sets the size at the next change of bounds, and the
        // caption's drawing then fails, with the size already taken.
        button.PictureNormal()->SetImage(normal.Image());
        QVERIFY_THROWS_EXCEPTION(Platform::Exception, button.SetWidth(50));
        QCOMPARE(button.size(), QSize(28, 15));
    }
}

QTEST_MAIN(ImgButtonTest)
#include "ImgButtonTest.moc"
