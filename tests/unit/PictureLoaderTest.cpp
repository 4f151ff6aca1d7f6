// The picture loader: the extension names the kind, the content must be of that kind, and a
// file that is not a whole picture fails without touching the caller's image.

#include "platform/controls/PictureLoader.h"

#include "platform/controls/Graphics.h"

#include "PictureBytes.h"
#include "PrintQString.h"
#include "TempFolder.h"
#include "TestFiles.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QImage>

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

constexpr QRgb kLeft = 0xFF2060C0;  // the test picture's left half
constexpr QRgb kRight = 0xFFF0D040; // and its right half

QImage TwoColourPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, x < width / 2 ? kLeft : kRight);
    return image;
}

bool Near(QRgb a, QRgb b, int tolerance = 12)
{
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance
           && std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// What a failed load must leave behind: the caller's image exactly as it was.
QImage Sentinel()
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(0xFF00FF00);
    return image;
}

} // namespace

TEST(PictureLoader, DecodesWholePicturesOfTheKindTheirExtensionNames)
{
    const QImage source = TwoColourPicture(40, 18);
    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"piece.jpg", PictureBytes::Jpeg(source)},
        {"PIECE.JPG", PictureBytes::Jpeg(source)},
        {"按钮.Bmp", PictureBytes::Bmp(source)},
        {"button.bmp", PictureBytes::Bmp(source)},
    };
    TempFolder folder;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.file(QString::fromUtf8(c.name));
        ASSERT_TRUE(WriteTestFile(path, c.bytes));
        QImage image = Sentinel();
        ASSERT_TRUE(Platform::LoadPicture(path, image));
        ASSERT_EQ(image.size(), QSize(40, 18));
        EXPECT_TRUE(Near(image.pixel(2, 9), kLeft)) << std::hex << image.pixel(2, 9);
        EXPECT_TRUE(Near(image.pixel(37, 9), kRight)) << std::hex << image.pixel(37, 9);
        EXPECT_EQ(qAlpha(image.pixel(20, 0)), 255);
    }
}

TEST(PictureLoader, JpegIsDecodedIntoRgb32)
{
    QImage image;
    ASSERT_TRUE(Platform::LoadPictureData(PictureBytes::Jpeg(TwoColourPicture(16, 16)),
                                          QStringLiteral(".jpg"), image));
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
}

TEST(PictureLoader, EveryBadFileFailsAndLeavesTheImageAsItWas)
{
    const QImage source = TwoColourPicture(64, 48);
    const QByteArray jpeg = PictureBytes::Jpeg(source);
    const QByteArray bmp = PictureBytes::Bmp(source);
    QByteArray noEndMarker = jpeg;
    noEndMarker.chop(2);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        source.save(&buffer, "PNG");
    }
    QByteArray hugeBmp = bmp;
    // biWidth and biHeight of the info header: a forged 30000 × 30000 picture.
    const quint32 side = 30000;
    for (int i = 0; i < 4; ++i) {
        hugeBmp[18 + i] = char((side >> (8 * i)) & 0xFF);
        hugeBmp[22 + i] = char((side >> (8 * i)) & 0xFF);
    }

    const struct
    {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"truncated.jpg", jpeg.left(jpeg.size() / 2)},
        {"header_only.jpg", jpeg.left(200)},
        {"no_end_marker.jpg", noEndMarker},
        {"bitmap.jpg", bmp},
        {"png.jpg", png},
        {"jpeg.bmp", jpeg},
        {"truncated.bmp", bmp.left(bmp.size() / 3)},
        {"huge.bmp", hugeBmp},
        {"empty.jpg", QByteArray()},
        {"empty.bmp", QByteArray()},
        {"soi_only.jpg", QByteArray("\xFF\xD8\xFF\xE0", 4)},
        {"picture.png", png},
        {"no_extension", jpeg},
    };
    TempFolder folder;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = folder.file(QString::fromUtf8(c.name));
        ASSERT_TRUE(WriteTestFile(path, c.bytes));
        QImage image = Sentinel();
        EXPECT_FALSE(Platform::LoadPicture(path, image));
        EXPECT_EQ(image, Sentinel());
    }

    QImage image = Sentinel();
    EXPECT_FALSE(Platform::LoadPicture(folder.file(QStringLiteral("missing.jpg")), image));
    EXPECT_EQ(image, Sentinel());
    EXPECT_FALSE(Platform::LoadPicture(folder.path(), image)) << "a folder is no picture";
    EXPECT_EQ(image, Sentinel());
}

// A picture's file may hold 8 MiB and its sides 4,096 pixels; beyond either it is refused
// like any unusable picture: the file before it is read, the sides from the header before any
// pixel memory is taken.
TEST(PictureLoader, FileSizeAndSidesHaveLimits)
{
    constexpr qint64 kMaxPictureFileSize = 8 << 20; // 8 MiB
    constexpr int kMaxPictureSide = 4096;
    // Bytes after a picture's end are not looked at, so padding makes a file of any size.
    auto padded = [](QByteArray bytes, qint64 size) {
        bytes.append(QByteArray(qsizetype(size - bytes.size()), '\0'));
        return bytes;
    };
    const QByteArray jpeg = PictureBytes::Jpeg(TwoColourPicture(16, 16));
    const QByteArray bmp = PictureBytes::Bmp(TwoColourPicture(16, 16));
    const struct
    {
        const char *name;
        QByteArray bytes;
        bool loads;
    } cases[] = {
        {"widest.jpg", PictureBytes::Jpeg(TwoColourPicture(kMaxPictureSide, 1)), true},
        {"tallest.jpg", PictureBytes::Jpeg(TwoColourPicture(1, kMaxPictureSide)), true},
        {"too_wide.jpg", PictureBytes::Jpeg(TwoColourPicture(kMaxPictureSide + 1, 1)), false},
        {"too_tall.jpg", PictureBytes::Jpeg(TwoColourPicture(1, kMaxPictureSide + 1)), false},
        {"widest.bmp", PictureBytes::Bmp(TwoColourPicture(kMaxPictureSide, 1)), true},
        {"too_wide.bmp", PictureBytes::Bmp(TwoColourPicture(kMaxPictureSide + 1, 1)), false},
        {"too_tall.bmp", PictureBytes::Bmp(TwoColourPicture(1, kMaxPictureSide + 1)), false},
        {"largest.jpg", padded(jpeg, kMaxPictureFileSize), true},
        {"too_large.jpg", padded(jpeg, kMaxPictureFileSize + 1), false},
        {"largest.bmp", padded(bmp, kMaxPictureFileSize), true},
        {"too_large.bmp", padded(bmp, kMaxPictureFileSize + 1), false},
    };
    TempFolder folder;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        const QString path = folder.file(name);
        ASSERT_TRUE(WriteTestFile(path, c.bytes));
        QImage image = Sentinel();
        EXPECT_EQ(Platform::LoadPicture(path, image), c.loads);
        EXPECT_EQ(image == Sentinel(), !c.loads);
        QImage fromBytes = Sentinel();
        EXPECT_EQ(Platform::LoadPictureData(c.bytes, name.right(4), fromBytes), c.loads);
        if (name.endsWith(QLatin1String(".bmp"))) {
            bool loaded = true;
            try {
                TBitmap bitmap;
                bitmap.LoadFromFile(path);
            } catch (const Platform::EInvalidGraphic &) {
                loaded = false;
            }
            EXPECT_EQ(loaded, c.loads);
        }
    }
}

// An 8-bit bitmap with a palette of red and green, 4 pixels wide and one row high.
static QByteArray PalettedBmp(quint32 compression, const QByteArray &pixels)
{
    auto put16 = [](QByteArray &b, int v) { b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    auto put32 = [&](QByteArray &b, qint64 v) {
        put16(b, int(v & 0xFFFF));
        put16(b, int((v >> 16) & 0xFFFF));
    };
    const int paletteEntries = 2;
    const int pixelsAt = 14 + 40 + 4 * paletteEntries;
    QByteArray bmp("BM");
    put32(bmp, pixelsAt + pixels.size());
    put32(bmp, 0);
    put32(bmp, pixelsAt);
    put32(bmp, 40);
    put32(bmp, 4); // width
    put32(bmp, 1); // height
    put16(bmp, 1);
    put16(bmp, 8); // 8 bits a pixel
    put32(bmp, compression);
    put32(bmp, pixels.size());
    put32(bmp, 2835);
    put32(bmp, 2835);
    put32(bmp, paletteEntries);
    put32(bmp, 0);
    bmp.append(QByteArray::fromHex("0000ff00"
                                   "00ff0000")); // red, green (blue, green, red, 0)
    return bmp + pixels;
}

// A paletted bitmap whose pixels name entries its palette lacks: those pixels are black, and
// every look-up stays inside the colour table.
TEST(PictureLoader, PixelsPastAShortPaletteAreBlack)
{
    // red, green, index 200, index 255
    const QByteArray bmp = PalettedBmp(0, QByteArray::fromHex("0001c8ff"));
    QImage image;
    ASSERT_TRUE(Platform::LoadPictureData(bmp, QStringLiteral(".bmp"), image));
    ASSERT_EQ(image.size(), QSize(4, 1));
    EXPECT_EQ(image.colorCount(), 256);
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(1, 0), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(2, 0), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(3, 0), qRgb(0, 0, 0));
    QImage again;
    ASSERT_TRUE(Platform::LoadPictureData(bmp, QStringLiteral(".bmp"), again));
    EXPECT_EQ(again, image);
}

// Run-length coding may skip pixels, which Qt's reader then leaves undefined: such a bitmap is
// refused, so a picture never shows differently from one load to the next.
TEST(PictureLoader, RunLengthCodedBitmapsAreRefused)
{
    // Two red pixels, then the end of the bitmap: the other two are skipped.
    const QByteArray rle8 = PalettedBmp(1, QByteArray::fromHex("02000001"));
    const QByteArray plain = PalettedBmp(0, QByteArray::fromHex("00000000"));
    QImage image = Sentinel();
    EXPECT_FALSE(Platform::LoadPictureData(rle8, QStringLiteral(".bmp"), image));
    EXPECT_EQ(image, Sentinel());
    EXPECT_TRUE(Platform::LoadPictureData(plain, QStringLiteral(".bmp"), image));
}

namespace {

// Two pixels, opaque red and half-transparent blue, as an encoder wrote them (bytes, so that
// making the file loads nothing of Qt's either).
const QByteArray kTwoPixelPng = QByteArray::fromHex(
    "89504e470d0a1a0a0000000d4948445200000002000000010806000000f4227f8a0000000e49444154789c63"
    "f8cfc000420d000f7a037e77e97f970000000049454e44ae426082");

// Whether one of Qt's image format plugins (gif, ico, jpeg, svg …) is loaded in this process.
bool ImagePluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

void Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

} // namespace

TEST(PictureLoader, PngIsReadAsItIsOrNotAtAll)
{
    TempFolder folder;
    Write(folder.file(QStringLiteral("two.png")), kTwoPixelPng);
    Write(folder.file(QStringLiteral("jpeg.png")), PictureBytes::Jpeg(TwoColourPicture(8, 8)));
    Write(folder.file(QStringLiteral("cut.png")), kTwoPixelPng.left(40));

    const QImage image = Platform::LoadPng(folder.file(QStringLiteral("two.png")));
    ASSERT_EQ(image.size(), QSize(2, 1));
    EXPECT_EQ(image.pixel(0, 0), qRgba(255, 0, 0, 255));
    EXPECT_EQ(image.pixel(1, 0), qRgba(0, 0, 255, 128));

    for (const char *name : {"jpeg.png", "cut.png", "missing.png"})
        EXPECT_TRUE(Platform::LoadPng(folder.file(QLatin1String(name))).isNull()) << name;
}

// Qt, left to tell a picture's format itself, first loads every image format plugin it has,
// which costs a start more than its pictures do; the loader's PNG and BMP reading does not.
TEST(PictureLoader, ReadingPngAndBmpLoadsNoImagePlugin)
{
    if (ImagePluginLoaded())
        GTEST_SKIP() << "an earlier test of this process has loaded them";
    TempFolder folder;
    const QString png = folder.file(QStringLiteral("two.png"));
    Write(png, kTwoPixelPng);

    EXPECT_FALSE(Platform::LoadPng(png).isNull());
    QImage bitmap;
    EXPECT_TRUE(Platform::LoadPictureData(PalettedBmp(0, QByteArray::fromHex("00010001")),
                                          QStringLiteral(".bmp"), bitmap));
    EXPECT_FALSE(ImagePluginLoaded());

    // The check itself: Qt's own way of reading the same file does load them.
    QImage probe;
    EXPECT_TRUE(probe.load(png));
    if (!ImagePluginLoaded()) {
        // A missing package; a CI run that lacks it tests less than it claims.
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            FAIL() << "no image format plugin installed (CI=true: a missing package fails the run)";
        GTEST_SKIP() << "no image format plugin installed: nothing to tell apart";
    }
}
