// The launcher's skins: the stored skin applied at start, the skin menu's switch and its
// write, item by item with the first unusable colour or picture ending the load, and the skin
// cursor. Each test makes its own data.db and skin folders in a temporary folder.

#include "LauncherTestSupport.h"

#include "CursorBytes.h"
#include "TestFiles.h"
#include "ImgButton.h"
#include "Unit1.h"
#include "platform/controls/OutlookBar.h"
#include "platform/controls/SuiPopupMenu.h"
#include "platform/controls/IniFile.h"
#include "platform/controls/ScreenCursors.h"
#include "platform/controls/Panels.h"
#include "platform/controls/PictureLoader.h"
#include "shared/DataFormat.h"
#include "shared/SkinFormat.h"

#include <QAction>
#include <QBuffer>
#include <QDir>
#include <QPointer>
#include <QTest>

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace LauncherTest;

namespace {

using namespace SkinFormat;

// The sizes a shipped skin gives the sixteen pictures, in their load order.
const QSize kPictureSizes[PictureCount] = {
    {75, 26}, {75, 26}, {120, 26}, {8, 18}, {8, 18}, {8, 8}, {50, 8}, {8, 8}, {160, 138},
    {28, 15}, {28, 15}, {28, 15},  {28, 15}, {28, 15}, {28, 15}, {158, 25},
};

// Every skin of a test has a tone; its colours and pictures are told apart by it.
TColor KeyColour(int tone, int key)
{
    // The tone goes into bits 16 and up and the key into the low byte as (key + 1) × 0x11, so tone
    // 1 gives 0x010011 for key 0 and 0x010077 for key 6. For tones and keys up to 6 no two pairs
    // give the same value, so each colour target shows which skin and which key it took.
    return TColor(tone << 16) | TColor((key + 1) * 0x11);
}

QRgb PictureColour(int tone, int picture)
{
    // Each channel mixes the tone and the picture index differently. Tone 1 picture 0 gives (70,
    // 20, 150) and tone 2 picture 0 gives (140, 20, 240), far more than Near's tolerance apart, so
    // a picture can be told by both its skin and its place.
    return qRgb((tone * 70 + picture * 13) % 256, (picture * 37 + 20) % 256, (tone * 90 + 60) % 256);
}

QPoint CursorHotSpot(int tone)
{
    // Each tone has its own hot spot, for example (2, 3) for tone 2, which is how ExpectCursor
    // tells which skin's cursor a control shows.
    return QPoint(tone, tone + 1);
}

QByteArray Encoded(const QImage &image, const char *format)
{
    // The encoded bytes collect in `bytes` through the buffer, so they are there once save
    // returns.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // BMP is written from 24-bit RGB and anything else from 32-bit RGB.
    const QImage stored = QByteArray(format) == "BMP" ? image.convertToFormat(QImage::Format_RGB888)
                                                      : image.convertToFormat(QImage::Format_RGB32);
    // The quality of 95 matters only to JPG. A failed encode stops the whole run, because a test
    // missing one of its files would check nothing.
    if (!stored.save(&buffer, format, 95))
        qFatal("picture not encoded");
    return bytes;
}

QByteArray PictureBytes(QSize size, const char *format, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return Encoded(image, format);
}

// Picture `picture` of a skin, of the kind its file name says.
QByteArray SkinPicture(int picture, QRgb colour)
{
    // The format comes from the file's extension in kPictureFiles, so every file MakeSkin writes
    // holds the kind its name says. Tests that want a mismatch write their own bytes over it.
    return PictureBytes(kPictureSizes[picture], kPictureFiles[picture].endsWith(QLatin1String(".jpg")) ? "JPG" : "BMP",
                   colour);
}

// config.ini with the seven keys of `tone`; `key` (when given) gets `value`, or no line at all.
QByteArray Config(int tone, int key = -1, std::optional<QString> value = std::nullopt)
{
    // The lines end in CRLF. Each value is `$` and six hex digits, so tone 1 key 2 is written as
    // $010033. The default key of -1 matches no k, so every key keeps its tone value. A key given
    // with no value drops that line, so Config(1, 3) has six keys.
    QString text = QLatin1Char('[') + kSection + QStringLiteral("]\r\n");
    for (int k = 0; k < ColourCount; ++k) {
        if (k != key)
            text += kColourKeys[k] + QStringLiteral("=$%1\r\n").arg(KeyColour(tone, k), 6, 16, QLatin1Char('0'));
        else if (value)
            text += kColourKeys[k] + QLatin1Char('=') + *value + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

QByteArray Cursor(int tone)
{
    CursorBytes::Ani ani;
    // Both frames are 32 pixels and share the tone's hot spot. Only their colours differ, so the
    // cursor is an animated one with two frames shown at the rate of 30 each.
    ani.frames = {CursorBytes::Cur(CursorBytes::TestPicture(32, 0xFF2040C0, 0xFF2040C0), CursorHotSpot(tone)),
                  CursorBytes::Cur(CursorBytes::TestPicture(32, 0xFFFFFFFF, 0xFFFFFFFF), CursorHotSpot(tone))};
    ani.rates = {30, 30};
    return CursorBytes::AniFile(ani);
}

// A complete skin folder at `folder` (relative to the test's folder).
void MakeSkin(const QString &folder, int tone)
{
    // QVERIFY returns from this helper only, so a failed step is recorded and the calling test
    // runs on against an incomplete skin.
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(WriteTestFile(folder + QLatin1Char('/') + kConfigFile, Config(tone)));
    QVERIFY(WriteTestFile(folder + QLatin1Char('/') + kCursorFile, Cursor(tone)));
    for (int i = 0; i < PictureCount; ++i)
        QVERIFY(WriteTestFile(folder + QLatin1Char('/') + kPictureFiles[i], SkinPicture(i, PictureColour(tone, i))));
}

QString SkinFolder(const QString &name)
{
    return kSkinsFolder + QLatin1Char('/') + name;
}

QString SkinPath(const QString &skin, const QString &file)
{
    return SkinFolder(skin) + QLatin1Char('/') + file;
}

void RemoveSkinFile(const QString &skin, const QString &file)
{
    // Requiring the remove to succeed makes a wrong file name fail the test, rather than leave the
    // file in place and pass.
    QVERIFY(QFile::remove(SkinPath(skin, file)));
}

// A FIFO that no one writes to: opening it to read waits for a writer. The watch lets a reader
// wait a few seconds, then opens the FIFO to write and closes it at once, which ends the wait
// (the reader sees an empty file), and notes that a reader had waited: a load that would
// block for ever fails its test instead of stopping it.
class FifoWatch
{
public:
    // The thread starts here and its three-second wait counts from construction. A test therefore
    // builds the watch before the form whose load it guards.
    explicit FifoWatch(const QString &path)
        : m_path(QFile::encodeName(path)), m_thread([this] { Watch(); })
    {
    }
    // m_stop is set under the mutex, so Watch cannot check the predicate and then miss the notify.
    // The join happens before any member it uses is destroyed.
    ~FifoWatch()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    FifoWatch(const FifoWatch &) = delete;
    FifoWatch &operator=(const FifoWatch &) = delete;

    // The flag is atomic because the watch thread writes it while the test thread reads it.
    bool ReaderWaited() const { return m_readerWaited; }

private:
    void Watch()
    {
        std::unique_lock lock(m_mutex);
        // This returns true when the destructor asked to stop within three seconds. That means the
        // test got past its loads without the FIFO holding a reader that long, so no probe is
        // needed.
        if (m_wake.wait_for(lock, std::chrono::seconds(3), [this] { return m_stop; }))
            return;
        // Opening to write without blocking succeeds only while a reader has it open.
        while (!m_wake.wait_for(lock, std::chrono::milliseconds(20), [this] { return m_stop; })) {
            // With O_NONBLOCK, the open fails at once when no reader has the FIFO open, so the
            // watch thread itself never blocks. The open-and-close loop repeats every 20 ms until
            // stop.
            const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                // A reader that was still blocked after three seconds is recorded here. The close
                // that follows gives it end of file, so the load goes on and the test fails
                // through ReaderWaited.
                m_readerWaited = true;
                ::close(fd);
            }
        }
    }

    const QByteArray m_path;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::atomic<bool> m_readerWaited{false};
    std::thread m_thread; // last: it starts once the rest is there
};

void ReplaceWithFifo(const QString &skin, const QString &file)
{
    RemoveSkinFile(skin, file);
    // The FIFO takes the removed file's exact path, with mode 0600. mkfifo returns 0 on success.
    QCOMPARE(::mkfifo(QFile::encodeName(SkinPath(skin, file)).constData(), 0600), 0);
}

// The settings row with a given skin name; the right-click menu on unless told.
void AddSettings(Fixture &fixture, const QString &skin, const QString &n5 = QStringLiteral("1"))
{
    // The skin name goes in the second field and `n5` in the eighth. The other fields are fixed
    // for every test.
    fixture.AddSettings({QStringLiteral("Tarnelo"), skin, QStringLiteral("639"), QString(), QString(),
                         QStringLiteral("0"), QStringLiteral("0"), n5, QStringLiteral("1"), QStringLiteral("1"),
                         QStringLiteral("1")});
    // One category with one entry is added, so HeaderCount() of 1 checks that skin loading leaves
    // the category bar filled.
    fixture.AddCategory(1, QStringLiteral("常用"));
    fixture.AddEntry(1, QStringLiteral("终端"), QStringLiteral("/usr/bin/x-terminal-emulator"), QString(),
                     QStringLiteral("常用"));
}

bool Near(QRgb a, QRgb b)
{
    // A tolerance of 8 per channel absorbs the rounding of JPG encoding. BMP pixels come back
    // exact.
    return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8 && std::abs(qBlue(a) - qBlue(b)) <= 8;
}

// The pictures of the sixteen targets, in load order.
std::vector<QImage> TargetPictures(TForm1 &form)
{
    // The order matches kPictureSizes. The last target is the bar's button bitmap, converted from
    // a pixmap, which is why it is 158 × 25.
    return {form.Image1->Picture()->Image(),          form.Image2->Picture()->Image(),
            form.Image3->Picture()->Image(),          form.Image4->Picture()->Image(),
            form.Image5->Picture()->Image(),          form.Image6->Picture()->Image(),
            form.Image7->Picture()->Image(),          form.Image8->Picture()->Image(),
            form.Image9->Picture()->Image(),          form.ImgButton1->PictureNormal()->Image(),
            form.ImgButton1->PictureEnter()->Image(), form.ImgButton1->PictureDown()->Image(),
            form.ImgButton2->PictureNormal()->Image(), form.ImgButton2->PictureEnter()->Image(),
            form.ImgButton2->PictureDown()->Image(),  form.list1->Settings().ButtonUp.Bitmap.toImage()};
}

// The fourteen colour targets, in load order.
std::vector<TColor> TargetColours(TForm1 &form)
{
    // The bar settings and the menu style are read once, so all fourteen values come from the same
    // moment.
    const TmxSettings &bar = form.list1->Settings();
    const TsuiPopupMenu::Style &menu = form.suiPopupMenu1->style();
    // Several menu targets share a key through kColourKey below. For example, the eighth target,
    // the menu's BarColor, takes key 3, the same key as the bar's background.
    return {form.Label1->FontColor(),   bar.Font.Color,         bar.ButtonFont.Color,
            bar.XPColors.Background,    bar.XPColors.BorderColor, bar.XPColors.PressedBackground,
            bar.ButtonHighlightFont.Color, menu.BarColor,       menu.BarToColor,
            menu.FontColor,             menu.SelectedBorderColor, menu.SelectedColor,
            menu.SelectedFontColor,     menu.SeparatorColor};
}

// Which key each colour target takes.
const int kColourKey[14] = {0, 1, 2, 3, 4, 5, 6, 3, 3, 2, 4, 3, 6, 3};

// The form's look as a form with no skin shows it.
struct BuiltinLook
{
    std::vector<QImage> pictures;
    std::vector<TColor> colours;
};

BuiltinLook Builtin()
{
    // The empty temporary folder means the form finds no data.db and no skins. The recorder keeps
    // any message box from showing while the built-in look is captured.
    TempFolder elsewhere; // no data.db, no skins
    MessageRecorder boxes;
    TForm1 form;
    // The images and colours are returned by value, so they outlive the form that is destroyed on
    // return.
    return {TargetPictures(form), TargetColours(form)};
}

// How many of the targets, in load order, show the skin of `tone`: colours first, then
// pictures; the count stops at the first that does not.
int ColoursFrom(TForm1 &form, int tone)
{
    const std::vector<TColor> colours = TargetColours(form);
    int n = 0;
    // The count stops at the first mismatch, so it tells how far the load got. With key 3 left
    // out, the first three targets match and the fourth, which takes key 3, does not, so the
    // result is 3.
    while (n < 14 && colours[size_t(n)] == KeyColour(tone, kColourKey[n]))
        ++n;
    return n;
}

int PicturesFrom(TForm1 &form, int tone)
{
    const std::vector<QImage> pictures = TargetPictures(form);
    int n = 0;
    // Only pixel (1, 1) is sampled. A null picture, or one from another tone or from the built-in
    // look, ends the count.
    while (n < 16 && !pictures[size_t(n)].isNull() && Near(pictures[size_t(n)].pixel(1, 1), PictureColour(tone, n)))
        ++n;
    return n;
}

// Every target from `from` on still shows the built-in look.
void ExpectBuiltinFrom(TForm1 &form, const BuiltinLook &builtin, int colourFrom, int pictureFrom)
{
    const std::vector<TColor> colours = TargetColours(form);
    for (int i = colourFrom; i < 14; ++i)
        QVERIFY2(colours[size_t(i)] == builtin.colours[size_t(i)], qPrintable(QStringLiteral("colour %1").arg(i + 1)));
    const std::vector<QImage> pictures = TargetPictures(form);
    for (int i = pictureFrom; i < 16; ++i)
        QVERIFY2(pictures[size_t(i)] == builtin.pictures[size_t(i)], qPrintable(QStringLiteral("picture %1").arg(i + 1)));
}

QWidget *const *CursorControls(TForm1 &form, std::array<QWidget *, 12> &controls)
{
    // The array is filled in place and its data returned. These twelve are the controls that take
    // the skin cursor.
    controls = {&form,        form.list1,  form.Panel1, form.Panel2, form.Panel3, form.Panel4,
                form.Panel5,  form.Panel6, form.Panel7, form.Panel8, form.Panel9, form.Panel10};
    return controls.data();
}

// The twelve controls show the skin cursor of `tone`, or the standard arrow when none.
void ExpectCursor(TForm1 &form, std::optional<int> tone)
{
    std::array<QWidget *, 12> controls;
    CursorControls(form, controls);
    for (QWidget *control : controls) {
        // Every one of the twelve is mapped to crSkin even when no skin cursor is loaded. In that
        // case the mapping shows as the standard arrow.
        QCOMPARE(form.ScreenCursors->ControlCursor(control), TForm1::crSkin);
        if (tone) {
            QCOMPARE(control->cursor().shape(), Qt::BitmapCursor);
            QCOMPARE(control->cursor().hotSpot(), CursorHotSpot(*tone));
        } else {
            QCOMPARE(control->cursor().shape(), Qt::ArrowCursor);
        }
    }
    // Panel11 is left out of the mapping and must stay at 0.
    QCOMPARE(form.ScreenCursors->ControlCursor(form.Panel11), 0);
    // A cursor is registered for crSkin exactly when a skin cursor was expected.
    QCOMPARE(form.ScreenCursors->Cursor(TForm1::crSkin) != nullptr, tone.has_value());
}

QAction *ItemNamed(TForm1 &form, const QString &name)
{
    // This is a linear search over the skin menu's items that returns the first whose text
    // matches.
    for (QAction *item : form.N7Menu->actions())
        if (item->text() == name)
            return item;
    return nullptr;
}

QStringList CheckedItems(TForm1 &form)
{
    QStringList checked;
    for (QAction *item : form.N7Menu->actions())
        if (item->isChecked())
            checked << item->text();
    return checked;
}

QString StoredSkin()
{
    // This reads the skin column of the settings table and gives an empty string when the table
    // has no row.
    const QStringList rows = Fixture::Rows(QStringLiteral("select 皮肤 from 设置;"));
    return rows.isEmpty() ? QString() : rows.first();
}

// Paint events that reach `widget` while `action` runs, before the event loop sees them.
int PaintsDuring(QWidget *widget, const std::function<void()> &action)
{
    struct Counter : QObject
    {
        int paints = 0;
        // Returning false lets each event through, so counting does not stop the widget from
        // painting.
        bool eventFilter(QObject *, QEvent *event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    // The filter is removed before the counter goes out of scope, so the widget never keeps a
    // pointer to it.
    widget->installEventFilter(&counter);
    action();
    widget->removeEventFilter(&counter);
    return counter.paints;
}

// These are the indices into the list of the seven skin names. The tones the tests give these
// skins are chosen separately.
const QString kRose = kSkinNames.at(6);  // 玫瑰红
const QString kGreen = kSkinNames.at(0); // 春草绿
const QString kBlue = kSkinNames.at(1);  // 动感兰

} // namespace

class SkinTest : public QObject
{
    Q_OBJECT

    BuiltinLook m_builtin;

private slots:
    // This runs once before all tests. The built-in look is captured once and reused by every
    // ExpectBuiltinFrom.
    void initTestCase()
    {
        // The application title is set once, before any form is made.
        Platform::SetApplicationTitle(QStringLiteral("Vornex"));
        // Every built-in picture must be non-null, so that comparing against them in
        // ExpectBuiltinFrom means something.
        m_builtin = Builtin();
        QCOMPARE(m_builtin.pictures.size(), 16u);
        for (const QImage &picture : m_builtin.pictures)
            QVERIFY(!picture.isNull());
    }

    // The stored name is a real skin, but there is no skins folder at all.
    void withoutSkinsTheBuiltinLookStays()
    {
        Fixture fixture;
        AddSettings(fixture, kRose);
        MessageRecorder boxes;
        TForm1 form;
        QVERIFY(boxes.texts().isEmpty());
        // With no skins folder, the skin menu stays disabled, no item is checked, no reader is
        // kept and no message appears.
        QVERIFY(!form.N7->isEnabled());
        QVERIFY(CheckedItems(form).isEmpty());
        QVERIFY(!SkinIni);
        ExpectBuiltinFrom(form, m_builtin, 0, 0);
        QVERIFY(!form.ScreenCursors->Cursor(TForm1::crSkin));
        QCOMPARE(form.ScreenCursors->ControlCursor(&form), 0);
        QCOMPARE(form.list1->HeaderCount(), 1); // the categories come as usual
    }

    // This is a complete skin under the stored name, so all fourteen colours, all sixteen pictures
    // and the cursor show tone 1.
    void aCompleteSkinIsAppliedWhole()
    {
        Fixture fixture;
        AddSettings(fixture, kGreen);
        MakeSkin(SkinFolder(kGreen), 1);
        TForm1 form;
        QVERIFY(form.N7->isEnabled());
        QCOMPARE(CheckedItems(form), QStringList{kGreen});
        QCOMPARE(ColoursFrom(form, 1), 14);
        QCOMPARE(PicturesFrom(form, 1), 16);
        // The menu's own two colours are not the skin's.
        QCOMPARE(form.suiPopupMenu1->style().Color, Colors::clWhite);
        // Color and BorderColor of the menu are not among the fourteen targets, so they keep white
        // and black.
        QCOMPARE(form.suiPopupMenu1->style().BorderColor, Colors::clBlack);
        ExpectCursor(form, 1);
        QVERIFY(SkinIni);
        QCOMPARE(SkinIni->FileName(), SkinPath(kGreen, kConfigFile));
        QCOMPARE(form.list1->HeaderCount(), 1);
    }

    // An eighth field of 0 leaves the form without a right-click menu.
    void theSkinIsAppliedWithTheMenuOff()
    {
        Fixture fixture;
        AddSettings(fixture, kGreen, QStringLiteral("0"));
        MakeSkin(SkinFolder(kGreen), 1);
        TForm1 form;
        // The menu's colour targets are still counted among the fourteen, so the load sets them
        // even though the menu is not attached.
        QVERIFY(!form.PopupMenu());
        QCOMPARE(ColoursFrom(form, 1), 14);
        QCOMPARE(PicturesFrom(form, 1), 16);
    }

    // The item is checked by the stored name alone, even though its folder is missing and nothing
    // is loaded.
    void aMissingStoredFolderChecksTheItemAndKeepsTheLook()
    {
        Fixture fixture;
        AddSettings(fixture, kGreen);
        MakeSkin(SkinFolder(kBlue), 2); // another skin is there, the stored one is not
        TForm1 form;
        QVERIFY(form.N7->isEnabled());
        QCOMPARE(CheckedItems(form), QStringList{kGreen});
        ExpectBuiltinFrom(form, m_builtin, 0, 0);
        ExpectCursor(form, std::nullopt);
    }

    // A complete skin of kRose's name is present in each row, so a loose match on the name would
    // show tone 1.
    void aNameThatIsNoneOfTheSeven_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("another name") << QStringLiteral("自定义");
        QTest::newRow("other letter case") << QStringLiteral("玫瑰红 ");
        QTest::newRow("empty") << QString();
    }

    void aNameThatIsNoneOfTheSeven()
    {
        // The menu is enabled because the skins folder exists. Still, no item is checked and the
        // look stays built-in.
        QFETCH(QString, name);
        Fixture fixture;
        AddSettings(fixture, name);
        MakeSkin(SkinFolder(kRose), 1);
        TForm1 form;
        QVERIFY(form.N7->isEnabled());
        QVERIFY(CheckedItems(form).isEmpty());
        ExpectBuiltinFrom(form, m_builtin, 0, 0);
    }

    // No item is checked, but the load takes the folder named by the stored string.
    void aFolderOfAnotherNameIsStillApplied()
    {
        // The paths are built from the stored name whatever it is.
        Fixture fixture;
        AddSettings(fixture, QStringLiteral("自定义"));
        MakeSkin(SkinFolder(QStringLiteral("自定义")), 3);
        TForm1 form;
        QVERIFY(CheckedItems(form).isEmpty());
        QCOMPARE(ColoursFrom(form, 3), 14);
        QCOMPARE(PicturesFrom(form, 3), 16);
    }

    // The first column is what key 0 is set to, and the second is whether the load accepts it.
    void colourValues_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("isColour");
        QTest::newRow("clRed") << QStringLiteral("clRed") << true;
        QTest::newRow("CLRED") << QStringLiteral("CLRED") << true;
        // Since 255 and 0xFF are checked against clRed, these rows hold only while clRed has the
        // value 255.
        QTest::newRow("255") << QStringLiteral("255") << true;
        QTest::newRow("0xFF") << QStringLiteral("0xFF") << true;
        QTest::newRow("red") << QStringLiteral("red") << false;
        QTest::newRow("#FF0000") << QStringLiteral("#FF0000") << false;
        QTest::newRow("empty") << QString() << false;
    }

    // The title colour is the first row: red, or the load ends before anything.
    void colourValues()
    {
        QFETCH(QString, value);
        QFETCH(bool, isColour);
        Fixture fixture;
        AddSettings(fixture, kRose);
        MakeSkin(SkinFolder(kRose), 1);
        // Only key 0 is replaced. The other six keys keep tone 1.
        QVERIFY(WriteTestFile(SkinPath(kRose, kConfigFile), Config(1, 0, value)));
        TForm1 form;
        if (isColour) {
            // Only the first colour is checked. All sixteen pictures of tone 1 show that the load
            // went past the colours.
            QCOMPARE(form.Label1->FontColor(), Colors::clRed);
            QCOMPARE(PicturesFrom(form, 1), 16);
        } else {
            // A rejected first value leaves every colour and picture built-in, because the
            // pictures come after the colours.
            ExpectBuiltinFrom(form, m_builtin, 0, 0);
            ExpectCursor(form, 1); // the cursor comes before the colours
        }
    }

    void withoutTheButtonBackgroundOnlyTheFirstThreeColoursShow()
    {
        Fixture fixture;
        AddSettings(fixture, kRose);
        MakeSkin(SkinFolder(kRose), 1);
        // Config(1, 3) leaves out the line of key 3, the fourth key.
        QVERIFY(WriteTestFile(SkinPath(kRose, kConfigFile), Config(1, 3)));
        TForm1 form;
        // The load ends at the fourth target. That target, and the menu targets that also take key
        // 3, stay built-in along with everything after them.
        QCOMPARE(ColoursFrom(form, 1), 3);
        ExpectBuiltinFrom(form, m_builtin, 3, 0);
    }

    // Without the config file, no colour is read and the load ends before the pictures. The
    // cursor, which is read first, is still applied.
    void aMissingConfigEndsAfterTheCursor()
    {
        Fixture fixture;
        AddSettings(fixture, kRose);
        MakeSkin(SkinFolder(kRose), 1);
        RemoveSkinFile(kRose, kConfigFile);
        TForm1 form;
        ExpectBuiltinFrom(form, m_builtin, 0, 0);
        ExpectCursor(form, 1);
    }

    void withoutTheBackgroundTheFirstEightPicturesShow()
    {
        Fixture fixture;
        AddSettings(fixture, kRose);
        MakeSkin(SkinFolder(kRose), 1);
        // The background is the ninth picture, at index 8.
        RemoveSkinFile(kRose, kPictureFiles[Background]);
        TForm1 form;
        QCOMPARE(ColoursFrom(form, 1), 14);
        QCOMPARE(PicturesFrom(form, 1), 8);
        ExpectBuiltinFrom(form, m_builtin, 14, 8);
    }

    // The file named .jpg holds BMP bytes, and its row is the second picture.
    void aJpgHoldingABitmapEndsTheLoadAtItsRow()
    {
        Fixture fixture;
        AddSettings(fixture, kRose);
        MakeSkin(SkinFolder(kRose), 1);
        // The colour and size are the skin's own, so only the format differs from what the name
        // says.
        QVERIFY(WriteTestFile(SkinPath(kRose, kPictureFiles[TitleMiddle]),
                              PictureBytes(kPictureSizes[TitleMiddle], "BMP", PictureColour(1, TitleMiddle))));
        TForm1 form;
        // The first picture shows and everything from the second picture on stays built-in.
        QCOMPARE(PicturesFrom(form, 1), 1);
        ExpectBuiltinFrom(form, m_builtin, 14, 1);
    }

    // The .bmp file holds JPG bytes. Its row is the thirteenth picture, so twelve show.
    void aBmpHoldingAJpegEndsTheLoadAtItsRow()
    {
        Fixture fixture;
        AddSettings(fixture, kRose);
        MakeSkin(SkinFolder(kRose), 1);
        QVERIFY(WriteTestFile(SkinPath(kRose, kPictureFiles[MinimiseNormal]),
                              PictureBytes(kPictureSizes[MinimiseNormal], "JPG", PictureColour(1, MinimiseNormal))));
        TForm1 form;
        QCOMPARE(PicturesFrom(form, 1), 12);
        ExpectBuiltinFrom(form, m_builtin, 14, 12);
    }

    void aButtonBitmapOfAnotherSizeIsDrawnStretched()
    {
        Fixture fixture;
        AddSettings(fixture, kRose);
        MakeSkin(SkinFolder(kRose), 1);
        // Twice the size, left half red and right half blue: cut at 28 × 15 it would be all red.
        QImage big(56, 30, QImage::Format_RGB32);
        // The left half stays red.
        big.fill(Qt::red);
        for (int y = 0; y < 30; ++y)
            for (int x = 28; x < 56; ++x)
                big.setPixel(x, y, qRgb(0, 0, 255));
        QVERIFY(WriteTestFile(SkinPath(kRose, kPictureFiles[CloseNormal]), Encoded(big, "BMP")));
        // The tenth picture is neither tone 1 nor built-in, so the count stops at 9. The size
        // checks that follow show the load went on past it.
        TForm1 form;
        QCOMPARE(PicturesFrom(form, 1), 9); // the tenth is the big one, loaded as it is
        QCOMPARE(form.list1->Settings().ButtonUp.Bitmap.size(), QSize(158, 25)); // and the rest after it
        QCOMPARE(form.ImgButton1->PictureNormal()->Image().size(), QSize(56, 30));
        QCOMPARE(form.ImgButton1->size(), QSize(28, 15));
        // The form must be on screen for grab to show how the button draws its picture.
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QImage shown = form.ImgButton1->grab().toImage();
        QCOMPARE(shown.size(), QSize(28, 15));
        // Stretching halves the width, so x 22 on screen maps to about x 44 in the picture, which
        // is blue. Cutting the picture without scaling would give red there.
        QVERIFY(Near(shown.pixel(5, 7), qRgb(255, 0, 0)));
        QVERIFY(Near(shown.pixel(22, 7), qRgb(0, 0, 255)));
    }

    void aSwitchWritesTheNameAndAppliesTheSkin()
    {
        Fixture fixture;
        AddSettings(fixture, kRose);
        MakeSkin(SkinFolder(kRose), 1);
        MakeSkin(SkinFolder(kGreen), 2);
        MessageRecorder boxes;
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(ColoursFrom(form, 1), 14);

        // The item is triggered directly, so the switch runs inside the counter's window.
        const int paints = PaintsDuring(form.list1, [&] { ItemNamed(form, kGreen)->trigger(); });
        QVERIFY(boxes.texts().isEmpty());
        QCOMPARE(SkinName, kGreen);
        QCOMPARE(StoredSkin(), kGreen);
        QCOMPARE(CheckedItems(form), QStringList{kGreen});
        QCOMPARE(ColoursFrom(form, 2), 14);
        QCOMPARE(PicturesFrom(form, 2), 16);
        ExpectCursor(form, 2);
        // At least one paint reached the bar while the switch ran.
        QVERIFY(paints >= 1); // the bar repaints at once
    }

    void aSwitchThatStopsPartWayDoesNotRepaintTheBar()
    {
        Fixture fixture;
        AddSettings(fixture, kRose);
        MakeSkin(SkinFolder(kRose), 1);
        MakeSkin(SkinFolder(kGreen), 2);
        RemoveSkinFile(kGreen, kPictureFiles[Background]);
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        // The green skin ends at its ninth picture.
        const int paints = PaintsDuring(form.list1, [&] { ItemNamed(form, kGreen)->trigger(); });
        // A switch that ends early sends no paint to the bar while it runs.
        QCOMPARE(paints, 0);
        QCOMPARE(ColoursFrom(form, 2), 14);
        QCOMPARE(PicturesFrom(form, 2), 8);
        // What the load did not reach keeps the previous skin's pictures.
        const std::vector<QImage> pictures = TargetPictures(form);
        // The ninth to sixteenth targets still hold rose's tone 1 pictures, not the built-in ones.
        for (int i = 8; i < 16; ++i)
            QVERIFY(Near(pictures[size_t(i)].pixel(1, 1), PictureColour(1, i)));
    }

    void clickingTheCheckedSkinAgainLoadsItAgain()
    {
        Fixture fixture;
        AddSettings(fixture, kRose);
        // The trigger adds a log row for each update of the skin column, so the log counts writes.
        fixture.Execute(QStringLiteral("create table 日志 (行 text);"
                                       "create trigger log_skin after update of 皮肤 on 设置 begin "
                                       "insert into 日志 values (new.皮肤); end;"));
        MakeSkin(SkinFolder(kRose), 1);
        TForm1 form;
        QCOMPARE(CheckedItems(form), QStringList{kRose});
        // Only the colours of the checked skin change on disk, to tone 4, after the form has
        // loaded tone 1.
        QVERIFY(WriteTestFile(SkinPath(kRose, kConfigFile), Config(4)));
        ItemNamed(form, kRose)->trigger();
        QCOMPARE(CheckedItems(form), QStringList{kRose});
        // Exactly one write of the same name happens, and the colours of tone 4 show that the
        // folder was read again.
        QCOMPARE(fixture.Log(), QStringList{kRose});
        QCOMPARE(ColoursFrom(form, 4), 14);
    }

    void aFailingWriteShowsTheErrorAndKeepsTheLook()
    {
        Fixture fixture;
        AddSettings(fixture, kRose);
        MakeSkin(SkinFolder(kRose), 1);
        MakeSkin(SkinFolder(kGreen), 2);
        {
            MessageRecorder boxes;
            TForm1 form;
            // Every update of the settings table now aborts with this message.
            fixture.Execute(QStringLiteral("create trigger refuse before update on 设置 begin "
                                           "select raise(abort, 'read only skin'); end;"));
            ItemNamed(form, kGreen)->trigger();
            // The error is shown as "SQLite3 error: ", then the message, then a full stop.
            QCOMPARE(boxes.texts(), QStringList{QStringLiteral("SQLite3 error: read only skin.")});
            // The check mark and SkinName move to green even though the write failed. The look,
            // the cursor and the stored row stay rose.
            QCOMPARE(CheckedItems(form), QStringList{kGreen});
            QCOMPARE(SkinName, kGreen);
            QCOMPARE(ColoursFrom(form, 1), 14);
            QCOMPARE(PicturesFrom(form, 1), 16);
            ExpectCursor(form, 1);
            QCOMPARE(StoredSkin(), kRose);
        }
        // The first form and its recorder were destroyed when the block closed. This form reads
        // the rose row that the failed write left.
        TForm1 next; // the next start applies the old skin
        QCOMPARE(CheckedItems(next), QStringList{kRose});
        QCOMPARE(ColoursFrom(next, 1), 14);
    }

    void aSwitchAfterTheSkinsFolderWentAway()
    {
        Fixture fixture;
        AddSettings(fixture, kRose);
        MakeSkin(SkinFolder(kRose), 1);
        MakeSkin(SkinFolder(kGreen), 2);
        TForm1 form;
        // The folder is removed after the start, so the menu was enabled with skins present.
        QVERIFY(QDir(QStringLiteral("skins")).removeRecursively());
        ItemNamed(form, kGreen)->trigger();
        QCOMPARE(StoredSkin(), kGreen);
        QCOMPARE(CheckedItems(form), QStringList{kGreen});
        // The cursor is read first, so it fails first and the skin cursor is gone.
        ExpectCursor(form, std::nullopt);
        // Without a config, the load ends at the first colour row, so the previous tone 1 colours
        // and pictures stay.
        QCOMPARE(ColoursFrom(form, 1), 14); // ended at colour row 1: the previous look stays
        QCOMPARE(PicturesFrom(form, 1), 16);
        // Whether the menu is enabled was decided at start. Losing the folder later does not
        // disable it.
        QVERIFY(form.N7->isEnabled());
    }

    // A FIFO in place of a skin file reads as a missing file, at the start and at a switch,
    // and the load goes on without waiting for a writer.
    void aFifoInPlaceOfAFileReadsAsMissing_data()
    {
        // Each row names which green file becomes a FIFO, and whether green is loaded at start or
        // by switching from rose.
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("atStart");
        QTest::addColumn<int>("colours");  // how many colour targets show the skin
        QTest::addColumn<int>("pictures"); // and how many pictures
        QTest::addColumn<bool>("cursor");
        // The expected results are the same for both moments. A FIFO config shows no colours or
        // pictures but keeps the cursor; a FIFO cursor loses only the cursor; a FIFO background
        // stops after eight pictures.
        for (const bool atStart : {true, false}) {
            const char *when = atStart ? "at start" : "at a switch";
            QTest::addRow("config.ini %s", when) << kConfigFile << atStart << 0 << 0 << true;
            QTest::addRow("Normal.ani %s", when) << kCursorFile << atStart << 14 << 16 << false;
            QTest::addRow("背景.jpg %s", when) << kPictureFiles[Background] << atStart << 14 << 8 << true;
        }
    }

    void aFifoInPlaceOfAFileReadsAsMissing()
    {
        QFETCH(QString, file);
        QFETCH(bool, atStart);
        QFETCH(int, colours);
        QFETCH(int, pictures);
        QFETCH(bool, cursor);
        Fixture fixture;
        // For a switch, rose is stored first, so the FIFO is met only when green is triggered.
        AddSettings(fixture, atStart ? kGreen : kRose);
        MakeSkin(SkinFolder(kRose), 1);
        MakeSkin(SkinFolder(kGreen), 2);
        ReplaceWithFifo(kGreen, file);
        MessageRecorder boxes;
        // The watch is built before the form, so its three seconds cover the start and the switch.
        const FifoWatch watch(SkinPath(kGreen, file));
        TForm1 form;
        if (!atStart) {
            QCOMPARE(ColoursFrom(form, 1), 14);
            ItemNamed(form, kGreen)->trigger();
        }
        // If the flag is set, some load blocked on the FIFO for at least three seconds before the
        // watch released it.
        QVERIFY2(!watch.ReaderWaited(), "the load waited for a writer on the FIFO");
        QVERIFY(boxes.texts().isEmpty());
        QCOMPARE(ColoursFrom(form, 2), colours);
        QCOMPARE(PicturesFrom(form, 2), pictures);
        ExpectCursor(form, cursor ? std::optional<int>(2) : std::nullopt);
    }

    void aSkinWithoutACursorLeavesTheArrow()
    {
        Fixture fixture;
        AddSettings(fixture, kRose);
        MakeSkin(SkinFolder(kRose), 1);
        MakeSkin(SkinFolder(kGreen), 2);
        RemoveSkinFile(kGreen, kCursorFile);
        TForm1 form;
        ExpectCursor(form, 1);
        ItemNamed(form, kGreen)->trigger();
        ExpectCursor(form, std::nullopt);
        QCOMPARE(ColoursFrom(form, 2), 14);
    }

    void repeatedSwitchingKeepsOneReaderAndOneCursor()
    {
        Fixture fixture;
        AddSettings(fixture, kRose);
        MakeSkin(SkinFolder(kRose), 1);
        MakeSkin(SkinFolder(kGreen), 2);
        TForm1 form;
        // QPointer becomes null once the cursor object it tracks is deleted. The first entry is
        // the cursor from the start.
        QList<QPointer<Platform::TAnimatedCursor>> cursors;
        cursors << form.ScreenCursors->Cursor(TForm1::crSkin);
        for (int i = 0; i < 10; ++i) {
            const Platform::TIniFile *before = SkinIni;
            // An even i chooses green and an odd i rose, so the tenth and last switch, at i = 9,
            // ends on rose.
            ItemNamed(form, i % 2 ? kRose : kGreen)->trigger();
            QVERIFY(SkinIni && SkinIni != before);
            cursors << form.ScreenCursors->Cursor(TForm1::crSkin);
        }
        // Every cursor but the newest must have been deleted, so one switch leaves exactly one
        // live skin cursor.
        for (int i = 0; i < cursors.size() - 1; ++i)
            QVERIFY2(cursors[i].isNull(), qPrintable(QStringLiteral("cursor %1 still alive").arg(i)));
        QVERIFY(!cursors.back().isNull());
        // The reader left after the last switch belongs to the rose skin.
        QCOMPARE(SkinIni->FileName(), SkinPath(kRose, kConfigFile));
    }

    // A stored name that would lead out of "skins" names no folder.
    void namesThatLeaveTheSkinsFolder_data()
    {
        // The second column is where a plain join of "skins" and the name would lead, and where
        // the test puts a complete skin.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder"); // where its paths would lead
        // For example, skins/../x leads to x, beside the skins folder.
        QTest::newRow("../x") << QStringLiteral("../x") << QStringLiteral("x");
        QTest::newRow("a/b") << QStringLiteral("a/b") << QStringLiteral("skins/a/b");
        QTest::newRow("..") << QStringLiteral("..") << QStringLiteral(".");
        QTest::newRow(".") << QStringLiteral(".") << QStringLiteral("skins");
        QTest::newRow("/ at the end") << QStringLiteral("玫瑰红/") << QStringLiteral("skins/玫瑰红");
    }

    void namesThatLeaveTheSkinsFolder()
    {
        QFETCH(QString, name);
        QFETCH(QString, folder);
        Fixture fixture;
        AddSettings(fixture, name);
        // The skins folder is made even when the row's folder lies outside it, so the menu is
        // enabled.
        QVERIFY(QDir().mkpath(QStringLiteral("skins")));
        // A complete tone 5 skin sits where the name would lead. Tone 5 is used by no other skin
        // here, so any of its colours or pictures showing would fail the check.
        MakeSkin(folder, 5);
        TForm1 form;
        QVERIFY(form.N7->isEnabled());
        ExpectBuiltinFrom(form, m_builtin, 0, 0);
        ExpectCursor(form, std::nullopt);
    }

    void eachOfTheSevenNamesLoadsItsFolder()
    {
        // Each name gets a new Fixture, scoped to one pass of the loop, and its own tone i + 1.
        // This way a folder loaded under the wrong name would show another skin's colours.
        for (int i = 0; i < DataFormat::kSkinCount; ++i) {
            Fixture fixture;
            const QString name = DataFormat::kSkinNames.at(i);
            AddSettings(fixture, name);
            MakeSkin(SkinFolder(name), i + 1);
            TForm1 form;
            QCOMPARE(CheckedItems(form), QStringList{name});
            QCOMPARE(ColoursFrom(form, i + 1), 14);
            QCOMPARE(PicturesFrom(form, i + 1), 16);
        }
    }
};

// The .moc include is needed because a class declared in this .cpp file uses Q_OBJECT.
QTEST_MAIN(SkinTest)
#include "SkinTest.moc"
