// Draws every built-in picture of both programs into one folder, at build time:
//   generate_artwork <folder>
// The file names are the resource names under ":/artwork/".

#include "FramePictures.h"
#include "IconPictures.h"
#include "SkinPictures.h"
#include "shared/SkinFormat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

namespace {

// Set by Write and WriteBytes whenever a file cannot be written; writing carries on with the
// remaining files, and main turns the flag into exit code 1.
bool g_failed = false;

enum class Kind { Png, Jpeg, Bitmap24 };

// Names may contain subfolders, such as "frame/image1.jpg", so the file's parent folder is created
// first; the image is then converted to the format the chosen kind needs before saving.
void Write(const QDir &folder, const QString &name, const QImage &image, Kind kind)
{
    const QString path = folder.filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    bool ok = false;
    switch (kind) {
    case Kind::Png:
        // ARGB32 keeps the alpha channel, which PNG can store.
        ok = image.convertToFormat(QImage::Format_ARGB32).save(path, "PNG");
        break;
    case Kind::Jpeg:
        // JPEG has no alpha, so RGB32 drops it; 95 is the quality passed to the writer.
        ok = image.convertToFormat(QImage::Format_RGB32).save(path, "JPG", 95);
        break;
    case Kind::Bitmap24:
        // RGB888 makes the writer store 24 bits a pixel, as the frame's bitmaps are.
        ok = image.convertToFormat(QImage::Format_RGB888).save(path, "BMP");
        break;
    }
    if (!ok) {
        std::fprintf(stderr, "generate_artwork: cannot write %s\n", qPrintable(path));
        g_failed = true;
    }
}

// Produces builtin/0.png onwards, editor/0.png onwards, a 64-pixel icon per program at the top
// level (tarnelo.png), and five more sizes under icons/, such as icons/cendrix_16.png.
void WriteIcons(const QDir &out)
{
    for (int i = 0; i < Artwork::kBuiltinIconCount; ++i)
        Write(out, QStringLiteral("builtin/%1.png").arg(i), Artwork::BuiltinIcon(i), Kind::Png);
    for (int i = 0; i < Artwork::kEditorPictureCount; ++i)
        Write(out, QStringLiteral("editor/%1.png").arg(i), Artwork::EditorPicture(i), Kind::Png);

    const struct
    {
        Artwork::Program program;
        const char *name;
    } programs[] = {{Artwork::Program::Tarnelo, "tarnelo"}, {Artwork::Program::Cendrix, "cendrix"}};
    for (const auto &entry : programs) {
        const QString name = QString::fromLatin1(entry.name);
        Write(out, name + QStringLiteral(".png"), Artwork::ProgramIcon(entry.program, 64), Kind::Png);
        for (int size : {16, 24, 32, 48, 128})
            Write(out, QStringLiteral("icons/%1_%2.png").arg(name).arg(size),
                  Artwork::ProgramIcon(entry.program, size), Kind::Png);
    }
}

void WriteFrame(const QDir &out)
{
    using namespace Artwork;
    const FrameTheme theme = BuiltinFrameTheme();
    // The header tile goes to the top level as header_tile.bmp, not under frame/.
    Write(out, QStringLiteral("header_tile.bmp"), HeaderTile(theme), Kind::Bitmap24);

    const struct
    {
        const char *name;
        QImage image;
    } pieces[] = {
        {"image1.jpg", TitleLeft(theme)},   {"image2.jpg", TitleMiddle(theme)},
        {"image3.jpg", TitleRight(theme)},  {"image4.jpg", BorderLeft(theme)},
        {"image5.jpg", BorderRight(theme)}, {"image6.jpg", BottomLeft(theme)},
        {"image7.jpg", BottomEdge(theme)},  {"image8.jpg", BottomRight(theme)},
        {"image9.jpg", Background(theme)},
    };
    // The nine frame pieces are saved as JPEG under frame/, image1.jpg to image9.jpg, in the order
    // the table lists them.
    for (const auto &piece : pieces)
        Write(out, QStringLiteral("frame/") + QLatin1String(piece.name), piece.image, Kind::Jpeg);

    const struct
    {
        const char *suffix;
        ButtonState state;
    } states[] = {{"normal", ButtonState::Normal},
                  {"enter", ButtonState::Enter},
                  {"down", ButtonState::Down}};
    // Each state gives two bitmaps, for example frame/close_enter.bmp and frame/min_enter.bmp.
    for (const auto &s : states) {
        const QString suffix = QLatin1String(s.suffix);
        Write(out, QStringLiteral("frame/close_%1.bmp").arg(suffix), CloseButton(theme, s.state),
              Kind::Bitmap24);
        Write(out, QStringLiteral("frame/min_%1.bmp").arg(suffix), MinimiseButton(theme, s.state),
              Kind::Bitmap24);
    }
}

// Writes the bytes unchanged; a failed open or a write shorter than the data both count as
// failure.
void WriteBytes(const QDir &folder, const QString &name, const QByteArray &bytes)
{
    const QString path = folder.filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "generate_artwork: cannot write %s\n", qPrintable(path));
        g_failed = true;
    }
}

// The seven shipped skins, each a folder under skins/ named as the skin.
void WriteSkins(const QDir &out)
{
    using namespace Artwork;
    namespace Skin = SkinFormat;
    for (const SkinTheme &skin : ShippedSkins()) {
        // Each skin's files go under the skins folder, in a subfolder named exactly as the theme's
        // name; the trailing slash lets the file names be appended directly.
        const QString folder = Skin::kSkinsFolder + QLatin1Char('/') + skin.name + QLatin1Char('/');
        WriteBytes(out, folder + Skin::kConfigFile, SkinConfig(skin));
        WriteBytes(out, folder + Skin::kCursorFile, SkinCursor(skin));
        const struct
        {
            Skin::Picture piece;
            QImage image;
        } pictures[] = {
            {Skin::TitleLeft, SkinTitleLeft(skin)},
            {Skin::TitleMiddle, SkinTitleMiddle(skin)},
            {Skin::TitleRight, SkinTitleRight(skin)},
            {Skin::BorderLeft, SkinBorder(skin, true)},
            {Skin::BorderRight, SkinBorder(skin, false)},
            {Skin::BottomLeft, SkinBottomCorner(skin, true)},
            {Skin::BottomMiddle, SkinBottomEdge(skin)},
            {Skin::BottomRight, SkinBottomCorner(skin, false)},
            {Skin::Background, SkinBackground(skin)},
            {Skin::CloseNormal, SkinCloseButton(skin, SkinButtonState::Normal)},
            {Skin::CloseEnter, SkinCloseButton(skin, SkinButtonState::Enter)},
            {Skin::CloseDown, SkinCloseButton(skin, SkinButtonState::Down)},
            {Skin::MinimiseNormal, SkinMinimiseButton(skin, SkinButtonState::Normal)},
            {Skin::MinimiseEnter, SkinMinimiseButton(skin, SkinButtonState::Enter)},
            {Skin::MinimiseDown, SkinMinimiseButton(skin, SkinButtonState::Down)},
            {Skin::HeaderTile, SkinHeaderTile(skin)},
        };
        // This only proves the table has as many rows as there are pictures, not that each picture
        // appears exactly once.
        static_assert(sizeof(pictures) / sizeof(pictures[0]) == Skin::PictureCount);
        for (const auto &picture : pictures) {
            const QString &name = Skin::kPictureFiles[picture.piece];
            // The file format follows the name in kPictureFiles: a name ending in ".jpg"
            // (case-sensitive) is saved as JPEG, any other as a 24-bit bitmap.
            Write(out, folder + name, picture.image,
                  name.endsWith(QLatin1String(".jpg")) ? Kind::Jpeg : Kind::Bitmap24);
        }
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // The drawing functions run with a QGuiApplication present; its constructor also removes the
    // options Qt recognises from argc and argv, so the check below sees only the folder argument.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: generate_artwork <folder>\n");
        // Exit code 2 means wrong usage, kept apart from 1 for a failed write.
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    WriteIcons(out);
    WriteFrame(out);
    WriteSkins(out);
    // The stamp is written after every other file, even when an earlier write failed; only the
    // exit code reports that failure.
    WriteBytes(out, QStringLiteral("skins.stamp"), QByteArray("the skins are drawn\n"));
    // Returns 1 if any image or byte file could not be written, otherwise 0.
    return g_failed ? 1 : 0;
}
