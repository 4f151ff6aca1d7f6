// The built-in pictures as the programs find them: linked in through vornex_artwork alone.

#include "platform/controls/PictureLoader.h"
#include "platform/os/DesktopEntry.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <QString>

#include <gtest/gtest.h>

namespace {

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
    const char *name;
    int width;
    int height;
};

int BitsPerPixel(const QByteArray &bmp)
{
    // BITMAPINFOHEADER.biBitCount: 14 bytes of file header, then 14 more into the info header.
    if (bmp.size() < 30)
        return 0;
    return quint8(bmp[28]) | (quint8(bmp[29]) << 8);
}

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
    QSet<QByteArray> distinct;
    for (int i = 0; i < count; ++i) {
        const QString name = QStringLiteral("%1/%2.png").arg(QLatin1String(folder)).arg(i);
        ExpectPicture({qPrintable(name), size, size});
        const QImage image(QStringLiteral(":/artwork/") + name);
        SCOPED_TRACE(qPrintable(name));
        ASSERT_TRUE(image.hasAlphaChannel());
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
TEST(Artwork, DesktopFilesStartTheProgramsInTheirFolder)
{
    const QString dist = QStringLiteral(VORNEX_DIST_DIR);
    for (const char *program : {"Tarnelo", "Cendrix"}) {
        const QString name = QString::fromLatin1(program);
        SCOPED_TRACE(program);
        const auto entry = Platform::ReadDesktopEntry(dist + QLatin1Char('/') + name.toLower()
                                                      + QStringLiteral(".desktop"));
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->type, QStringLiteral("Application"));
        EXPECT_EQ(Platform::DesktopExecArguments(entry->exec), QStringList{dist + QLatin1Char('/') + name});
        EXPECT_EQ(entry->path, dist);
        EXPECT_EQ(entry->icon, dist + QStringLiteral("/icons/") + name.toLower() + QStringLiteral(".png"));
        EXPECT_TRUE(QFileInfo(entry->icon).isFile());
    }
}

} // namespace
