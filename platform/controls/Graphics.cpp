/*
 * Loads bitmap and picture images from files or bytes, raising EInvalidGraphic when reading or
 * decoding fails. Each image is decoded into a local first, so a failed load leaves the held image
 * unchanged. TPicture stores through SetImage, so its change notification runs after each
 * successful load.
 */
#include "platform/controls/Graphics.h"

#include "platform/controls/PictureLoader.h"
#include "platform/os/RegularFile.h"

#include <QPainter>
#include <QRect>

namespace {

[[noreturn]] void RaiseInvalidGraphic(const QString &path)
{
    throw Platform::EInvalidGraphic(QStringLiteral("Cannot load picture \"%1\"").arg(path));
}

} // namespace

void TBitmap::LoadFromFile(const QString &path)
{
    // Reading is capped at the picture size limit; a file that yields no bytes raises the same
    // error as undecodable data.
    const std::optional<QByteArray> bytes = Platform::ReadRegularFile(path, Platform::kMaxPictureFileSize);
    QImage image;
    if (!bytes || !Platform::DecodeBmp(*bytes, image))
        RaiseInvalidGraphic(path);
    m_image = std::move(image);
}

void TBitmap::LoadFromData(const QByteArray &bytes)
{
    QImage image;
    if (!Platform::DecodeBmp(bytes, image))
        throw Platform::EInvalidGraphic(QStringLiteral("Bitmap image is not valid"));
    m_image = std::move(image);
}

void TBitmap::StretchDraw(QPainter &painter, const QRect &rect) const
{
    // An empty bitmap draws nothing; otherwise it is scaled to fill the rectangle.
    if (!m_image.isNull())
        painter.drawImage(rect, m_image);
}

void TPicture::SetImage(QImage image)
{
    m_image = std::move(image);
    // Runs only when a handler is set.
    if (m_onChange)
        m_onChange();
}

void TPicture::LoadFromFile(const QString &path)
{
    QImage image;
    if (!Platform::LoadPicture(path, image))
        RaiseInvalidGraphic(path);
    SetImage(std::move(image));
}

void TPicture::LoadFromData(const QByteArray &bytes, const QString &extension)
{
    QImage image;
    if (!Platform::LoadPictureData(bytes, extension, image))
        throw Platform::EInvalidGraphic(QStringLiteral("Cannot load picture of kind \"%1\"").arg(extension));
    SetImage(std::move(image));
}
