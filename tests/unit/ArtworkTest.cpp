// The built-in pictures as the programs find them: linked in through vornex_artwork alone.

#include "platform/controls/Colors.h"
#include "platform/controls/CursorFile.h"
#include "platform/controls/IniFile.h"
#include "platform/controls/PictureLoader.h"
#include "shared/DataFormat.h"
#include "shared/SkinFormat.h"
#include "platform/os/DesktopEntry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Writes the NUL-terminated text without its terminator. It is true only when the file opened and
// every byte went out.
bool WriteFile(const QString &path, const char *content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == qint64(qstrlen(content));
}

// Reads a resource path (":/...") or an ordinary file. An unreadable name gives an empty array,
// which the callers treat as missing.
QByteArray ReadResource(const QString &name)
{
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// A stored picture with the size it must have and the kind its extension names.
struct Picture
{
    // Relative to ":/artwork/"; the extension decides which format and signature ExpectPicture
    // checks.
    const char *name;
    int width;
    int height;
};

// Reads the little-endian 16-bit field at bytes 28 and 29. A file too short to hold it yields 0,
// which never equals the 24 the callers expect.
int BitsPerPixel(const QByteArray &bmp)
{
    // BITMAPINFOHEADER.biBitCount: 14 bytes of file header, then 14 more into the info header.
    if (bmp.size() < 30)
        return 0;
    return quint8(bmp[28]) | (quint8(bmp[29]) << 8);
}

// The checks run in order: resource present, leading bytes matching the extension (PNG signature,
// JPEG start-of-image marker, "BM"), 24 bits per pixel for bitmaps, decoding by Qt in that format,
// the size, and for JPG and BMP the project's own loader too. An ASSERT failure returns from this
// helper only, so a caller's loop goes on with the next picture.
void ExpectPicture(const Picture &picture)
{
    const QString name = QStringLiteral(":/artwork/") + QLatin1String(picture.name);
    SCOPED_TRACE(picture.name);
    const QByteArray bytes = ReadResource(name);
    ASSERT_FALSE(bytes.isEmpty()) << "missing resource";

    QByteArray format;
    if (name.endsWith(QLatin1String(".png"))) {
        format = "PNG";
        EXPECT_TRUE(bytes.startsWith("\x89PNG"));
    } else if (name.endsWith(QLatin1String(".jpg"))) {
        format = "JPG";
        EXPECT_TRUE(bytes.startsWith("\xFF\xD8\xFF"));
    } else {
        // Any name ending neither in .png nor .jpg is treated as a bitmap.
        format = "BMP";
        EXPECT_TRUE(bytes.startsWith("BM"));
        EXPECT_EQ(BitsPerPixel(bytes), 24);
    }
    const QImage image = QImage::fromData(bytes, format.constData());
    ASSERT_FALSE(image.isNull()) << "does not decode as " << format.constData();
    EXPECT_EQ(image.size(), QSize(picture.width, picture.height));
    if (format != "PNG") {
        // The launcher decodes its frame with its own loader, as it decodes a skin's pictures.
        QImage loaded;
        ASSERT_TRUE(Platform::LoadPicture(name, loaded)) << "our loader refuses it";
        EXPECT_EQ(loaded.size(), QSize(picture.width, picture.height));
    }
}

TEST(Artwork, FramePicturesHaveTheirSizesAndKinds)
{
    // These sixteen sizes, in this order, are the same as kSkinPictureSizes below.
    const Picture pictures[] = {
        {"frame/image1.jpg", 75, 26},  {"frame/image2.jpg", 75, 26},
        {"frame/image3.jpg", 120, 26}, {"frame/image4.jpg", 8, 18},
        {"frame/image5.jpg", 8, 18},   {"frame/image6.jpg", 8, 8},
        {"frame/image7.jpg", 50, 8},   {"frame/image8.jpg", 8, 8},
        {"frame/image9.jpg", 160, 138},
        {"frame/close_normal.bmp", 28, 15}, {"frame/close_enter.bmp", 28, 15},
        {"frame/close_down.bmp", 28, 15},   {"frame/min_normal.bmp", 28, 15},
        {"frame/min_enter.bmp", 28, 15},    {"frame/min_down.bmp", 28, 15},
        {"header_tile.bmp", 158, 25},
    };
    for (const Picture &picture : pictures)
        ExpectPicture(picture);
}

// Each icon must be a picture of its own, with a see-through background around a solid figure.
void ExpectIconSet(const char *folder, int count, int size)
{
    // Keyed by the raw pixel bytes, so two identical images collapse into one entry and the final
    // count falls short of count.
    QSet<QByteArray> distinct;
    for (int i = 0; i < count; ++i) {
        // Files are named 0.png up to count-1.png inside the folder.
        const QString name = QStringLiteral("%1/%2.png").arg(QLatin1String(folder)).arg(i);
        ExpectPicture({qPrintable(name), size, size});
        const QImage image(QStringLiteral(":/artwork/") + name);
        SCOPED_TRACE(qPrintable(name));
        ASSERT_TRUE(image.hasAlphaChannel());
        // clear counts fully transparent pixels and solid fully opaque ones. For the 24-pixel set,
        // solid must exceed 576 / 4 = 144.
        int clear = 0, solid = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const int alpha = qAlpha(image.pixel(x, y));
                clear += alpha == 0;
                solid += alpha == 255;
            }
        }
        EXPECT_GT(clear, 0);
        EXPECT_GT(solid, size * size / 4);
        distinct.insert(QByteArray(reinterpret_cast<const char *>(image.constBits()),
                                   int(image.sizeInBytes())));
    }
    EXPECT_EQ(distinct.size(), count);
}

TEST(Artwork, BuiltinIconsAreEightTransparentPictures)
{
    ExpectIconSet("builtin", 8, 24);
}

TEST(Artwork, EditorPicturesAreSixTransparentPictures)
{
    ExpectIconSet("editor", 6, 16);
}

// Each program icon must be square, at least 32 pixels wide and carry alpha. The two sized copies
// under icons/ must match the sizes in their names.
TEST(Artwork, ProgramIconsAreLargeEnoughForTheTray)
{
    for (const char *name : {":/artwork/tarnelo.png", ":/artwork/cendrix.png"}) {
        const QImage image{QString::fromLatin1(name)};
        EXPECT_GE(image.width(), 32) << name;
        EXPECT_EQ(image.width(), image.height()) << name;
        EXPECT_TRUE(image.hasAlphaChannel()) << name;
    }
    EXPECT_EQ(QImage(QStringLiteral(":/artwork/icons/tarnelo_16.png")).size(), QSize(16, 16));
    EXPECT_EQ(QImage(QStringLiteral(":/artwork/icons/cendrix_128.png")).size(), QSize(128, 128));
}

// The shipped .desktop files start each program from the program folder, with its icon.
// The program folder may be copied anywhere: its entries name no folder of the build. The
// command changes to the folder of the entry itself (%k, which our reader drops as a field
// code it has no value for) and starts the program there; the e2e tests run it for real.
TEST(Artwork, DesktopFilesStartTheProgramsInTheirFolder)
{
    // VORNEX_DIST_DIR is defined by the build as the program folder it fills.
    const QString dist = QStringLiteral(VORNEX_DIST_DIR);
    for (const char *program : {"Tarnelo", "Cendrix"}) {
        const QString name = QString::fromLatin1(program);
        SCOPED_TRACE(program);
        const QString file = dist + QLatin1Char('/') + name.toLower() + QStringLiteral(".desktop");
        const auto entry = Platform::ReadDesktopEntry(file);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->type, QStringLiteral("Application"));
        // Inside sh -c, "$0" is the first argument after the script, which %k fills with the
        // entry's own path. dirname then gives the folder to change to before exec runs the
        // program.
        EXPECT_EQ(Platform::DesktopExecArguments(entry->exec),
                  (QStringList{QStringLiteral("sh"), QStringLiteral("-c"),
                               QStringLiteral("cd \"$(dirname \"$0\")\" && exec ./") + name}));
        EXPECT_TRUE(entry->exec.endsWith(QStringLiteral(" %k"))) << entry->exec.toStdString();
        // No Path key, since the working folder is found at run time from the entry's location.
        EXPECT_EQ(entry->path, QString());
        EXPECT_EQ(entry->icon, name.toLower());
        QFile text(file);
        ASSERT_TRUE(text.open(QIODevice::ReadOnly));
        // The raw text must not contain the build's own folder, so a copied program folder still
        // works.
        EXPECT_FALSE(text.readAll().contains(dist.toUtf8()));
    }
}

// --- The shipped skins, as the build leaves them in the program folder ---------------------

double Luminance(QRgb c)
{
    // Relative luminance as WCAG defines it: each channel is scaled to 0..1 and linearised, then
    // weighted, so white gives 1.0 and black 0.0.
    auto channel = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

// WCAG contrast ratio, independent of argument order. It ranges from 1 for equal colours to (1 +
// 0.05) / (0 + 0.05) = 21 for white on black.
double Contrast(QRgb a, QRgb b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The average colour of a rectangle of a picture.
QRgb Average(const QImage &image, const QRect &area)
{
    // Bounds are inclusive (top() to bottom(), left() to right()), and each channel is averaged by
    // integer division, which truncates.
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            r += qRed(c), g += qGreen(c), b += qBlue(c), ++n;
        }
    return qRgb(int(r / n), int(g / n), int(b / n));
}

// Text that does not parse yields qRgb(1, 2, 3) instead of stopping the test, so the contrast
// checks still run; the parse itself is checked in SevenCompleteFoldersNamedAsTheSkins.
QRgb ColourOf(const QString &text)
{
    const std::optional<TColor> colour = Platform::StringToColor(text);
    return colour ? Platform::ToQColor(*colour).rgb() : qRgb(1, 2, 3);
}

// Ends with a slash, so SkinFile only appends the skin and file names.
const QString kSkinsDir = QStringLiteral(VORNEX_DIST_DIR "/skins/");

// The sizes of a skin's sixteen pictures, in the order of SkinFormat::Picture.
const QSize kSkinPictureSizes[SkinFormat::PictureCount] = {
    {75, 26}, {75, 26}, {120, 26}, {8, 18}, {8, 18}, {8, 8}, {50, 8}, {8, 8}, {160, 138},
    {28, 15}, {28, 15}, {28, 15},  {28, 15}, {28, 15}, {28, 15}, {158, 25},
};

QString SkinFile(const QString &skin, const QString &file)
{
    return kSkinsDir + skin + QLatin1Char('/') + file;
}

// Maps a picture of SkinFormat::Picture to its file name through kPictureFiles, in the same order
// as kSkinPictureSizes.
QString SkinFile(const QString &skin, SkinFormat::Picture picture)
{
    return SkinFile(skin, SkinFormat::kPictureFiles[picture]);
}

// For every skin the test checks: the file count, every colour key parsing, an animated cursor
// with at least two frames and steps whose first frame has its hot spot at (0, 0), is nearly
// opaque at (2, 6) and clear at (30, 2), and each picture loading at its size, bitmaps at 24 bits.
TEST(ShippedSkins, SevenCompleteFoldersNamedAsTheSkins)
{
    for (const QString &skin : DataFormat::kSkinNames) {
        SCOPED_TRACE(qPrintable(skin));
        const QString folder = kSkinsDir + skin + QLatin1Char('/');
        const QStringList files = QDir(folder).entryList(QDir::Files);
        EXPECT_EQ(files.size(), SkinFormat::PictureCount + 2); // with config.ini and Normal.ani

        const Platform::TIniFile ini(SkinFile(skin, SkinFormat::kConfigFile));
        // An empty or missing key reads as an empty string, which StringToColor rejects.
        for (const QString &key : SkinFormat::kColourKeys) {
            const QString value = ini.ReadString(SkinFormat::kSection, key, QString());
            EXPECT_TRUE(Platform::StringToColor(value)) << qPrintable(key) << " = '" << qPrintable(value) << "'";
        }

        const auto cursor = Platform::ReadCursorFile(SkinFile(skin, SkinFormat::kCursorFile));
        ASSERT_TRUE(cursor) << "Normal.ani is no cursor";
        EXPECT_GE(cursor->frames.size(), 2u);
        EXPECT_GE(cursor->steps.size(), 2u);
        EXPECT_EQ(cursor->frames[0].hotSpot, QPoint(0, 0)); // the arrow's tip
        EXPECT_GT(qAlpha(cursor->frames[0].image.pixel(2, 6)), 200);
        EXPECT_EQ(qAlpha(cursor->frames[0].image.pixel(30, 2)), 0);

        for (int picture = 0; picture < SkinFormat::PictureCount; ++picture) {
            SCOPED_TRACE(qPrintable(SkinFormat::kPictureFiles[picture]));
            const QString path = SkinFile(skin, SkinFormat::Picture(picture));
            QImage loaded;
            ASSERT_TRUE(Platform::LoadPicture(path, loaded));
            EXPECT_EQ(loaded.size(), kSkinPictureSizes[picture]);
            if (path.endsWith(QLatin1String(".bmp"))) {
                QFile file(path);
                ASSERT_TRUE(file.open(QIODevice::ReadOnly));
                EXPECT_EQ(BitsPerPixel(file.readAll()), 24);
            }
        }
    }
}

TEST(ShippedSkins, TextColoursAreReadableOnTheirPictures)
{
    // The thresholds are the WCAG AA ratios: 3.0 for the larger title and header captions, 4.5 for
    // normal text.
    for (const QString &skin : DataFormat::kSkinNames) {
        SCOPED_TRACE(qPrintable(skin));
        using namespace SkinFormat;
        const Platform::TIniFile ini(SkinFile(skin, kConfigFile));
        auto colour = [&](Colour key) { return ColourOf(ini.ReadString(kSection, kColourKeys[key], QString())); };
        QImage title, header, background;
        ASSERT_TRUE(Platform::LoadPicture(SkinFile(skin, TitleLeft), title));
        ASSERT_TRUE(Platform::LoadPicture(SkinFile(skin, HeaderTile), header));
        ASSERT_TRUE(Platform::LoadPicture(SkinFile(skin, Background), background));

        // The title where its text lies, the header caption on its tile, the button captions on
        // the background and on the menu's white items, the highlighted text on its fill.
        EXPECT_GE(Contrast(colour(TitleText), Average(title, QRect(8, 8, 48, 12))), 3.0);
        EXPECT_GE(Contrast(colour(HeaderText), Average(header, QRect(10, 6, 140, 13))), 3.0);
        EXPECT_GE(Contrast(colour(ButtonText), Average(background, background.rect())), 4.5);
        EXPECT_GE(Contrast(colour(ButtonText), qRgb(255, 255, 255)), 4.5);
        // The highlighted text is checked against the button-back colour it is drawn on, and the
        // button text against the pressed fill.
        EXPECT_GE(Contrast(colour(HotText), colour(ButtonBack)), 4.5);
        EXPECT_GE(Contrast(colour(ButtonText), colour(PressedBack)), 4.5);
    }
}

// Each set keeps one entry per distinct average colour, so a size of 7 holds only when all seven
// skins differ in their title middle, background and header tile.
TEST(ShippedSkins, NoTwoLookAlike)
{
    QSet<QRgb> titles, backgrounds, headers;
    for (const QString &skin : DataFormat::kSkinNames) {
        QImage title, background, header;
        ASSERT_TRUE(Platform::LoadPicture(SkinFile(skin, SkinFormat::TitleMiddle), title));
        ASSERT_TRUE(Platform::LoadPicture(SkinFile(skin, SkinFormat::Background), background));
        ASSERT_TRUE(Platform::LoadPicture(SkinFile(skin, SkinFormat::HeaderTile), header));
        titles.insert(Average(title, title.rect()));
        backgrounds.insert(Average(background, background.rect()));
        headers.insert(Average(header, header.rect()));
    }
    EXPECT_EQ(titles.size(), 7);
    EXPECT_EQ(backgrounds.size(), 7);
    EXPECT_EQ(headers.size(), 7);
}

TEST(ShippedSkins, TheTitleBarHasRoundedTopCorners)
{
    for (const QString &skin : DataFormat::kSkinNames) {
        SCOPED_TRACE(qPrintable(skin));
        QImage left, right;
        ASSERT_TRUE(Platform::LoadPicture(SkinFile(skin, SkinFormat::TitleLeft), left));
        ASSERT_TRUE(Platform::LoadPicture(SkinFile(skin, SkinFormat::TitleRight), right));
        // Outside the curve the corner shows the outline colour, further in the bar's face.
        const QRgb outerLeft = left.pixel(1, 1), innerLeft = left.pixel(10, 10);
        // (1, 1) and (118, 1) lie in the outer corners of the two end pieces; (10, 10) and (100,
        // 10) lie inside the bar's face.
        const QRgb outerRight = right.pixel(118, 1), innerRight = right.pixel(100, 10);
        EXPECT_GT(Contrast(outerLeft, innerLeft), 1.5);
        EXPECT_GT(Contrast(outerRight, innerRight), 1.5);
        // Away from the corners the top rows of both pieces must be nearly the same colour, a
        // ratio under 1.2.
        EXPECT_LT(Contrast(left.pixel(30, 1), right.pixel(60, 1)), 1.2); // the top edge away from them is one
    }
}

// The build writes the skins as it writes data.db: only what is missing.
TEST(ShippedSkins, TheBuildAddsMissingFilesAndKeepsTheUsers)
{
    // Two temporary trees stand for the shipped skins and the user's program folder. The non-ASCII
    // folder and file names are copied as they are.
    QTemporaryDir from, to;
    ASSERT_TRUE(QDir(from.path()).mkpath(QStringLiteral("玫瑰红")));
    ASSERT_TRUE(WriteFile(from.filePath(QStringLiteral("玫瑰红/config.ini")), "shipped"));
    ASSERT_TRUE(WriteFile(from.filePath(QStringLiteral("玫瑰红/背景.jpg")), "shipped"));
    ASSERT_TRUE(QDir(to.path()).mkpath(QStringLiteral("玫瑰红")));
    ASSERT_TRUE(WriteFile(to.filePath(QStringLiteral("玫瑰红/config.ini")), "the user's own"));

    // Runs the build's copy script in CMake script mode (-P), with FROM and TO passed as cache
    // definitions.
    QProcess cmake;
    cmake.start(QStringLiteral(VORNEX_CMAKE_COMMAND),
                {QStringLiteral("-DFROM=") + from.path(), QStringLiteral("-DTO=") + to.path(), QStringLiteral("-P"),
                 QStringLiteral(VORNEX_COPY_MISSING)});
    // Waits at most 30000 ms; a script that hangs fails the test instead of blocking the run.
    ASSERT_TRUE(cmake.waitForFinished(30000));
    ASSERT_EQ(cmake.exitCode(), 0) << cmake.readAllStandardError().constData();

    // The file that already existed keeps the user's text; only the missing one is copied.
    EXPECT_EQ(ReadResource(to.filePath(QStringLiteral("玫瑰红/config.ini"))), QByteArray("the user's own"));
    EXPECT_EQ(ReadResource(to.filePath(QStringLiteral("玫瑰红/背景.jpg"))), QByteArray("shipped"));
}

} // namespace
