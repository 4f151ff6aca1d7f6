// The picture loader: the first byte picks the kind (even ".jpg", odd ".bmp"), the rest is the
// file. Whatever it accepts is a whole picture within the size limits; whatever it refuses
// leaves the caller's image untouched; and the same bytes always give the same answer.

#include "FuzzCheck.h"

#include "platform/controls/PictureLoader.h"

#include <QByteArray>
#include <QImage>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const QString extension = (data[0] & 1) ? QStringLiteral(".bmp") : QStringLiteral(".jpg");
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    QImage sentinel(2, 2, QImage::Format_RGB32);
    sentinel.fill(0xFF123456);
    QImage image = sentinel;
    const bool loaded = Platform::LoadPictureData(bytes, extension, image);
    if (!loaded) {
        FUZZ_CHECK(image == sentinel);
        return 0;
    }
    FUZZ_CHECK(!image.isNull());
    FUZZ_CHECK(image.width() >= 1 && image.height() >= 1);
    FUZZ_CHECK(image.width() <= Platform::kMaxPictureSide && image.height() <= Platform::kMaxPictureSide);
    if (extension == QLatin1String(".jpg"))
        FUZZ_CHECK(image.format() == QImage::Format_RGB32);

    QImage again;
    FUZZ_CHECK(Platform::LoadPictureData(bytes, extension, again) && again == image);
    return 0;
}
