#pragma once

// Stands in for the class library's picture loading by file extension: ".jpg" is decoded as
// JPEG by libjpeg, ".bmp" as a Windows bitmap. The content must be of the kind the extension
// names; any failure returns false and leaves `out` as it was.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace Platform {

// Reads the file at `path` and decodes it by its extension (letter case ignored).
bool LoadPicture(const QString &path, QImage &out);

// Decodes `bytes` as the kind `extension` names: "jpg" or ".jpg", "bmp" or ".bmp", in any
// letter case. Any other extension fails.
bool LoadPictureData(const QByteArray &bytes, const QString &extension, QImage &out);

// The two decoders on their own, for callers that already know the kind.
bool DecodeJpeg(const QByteArray &bytes, QImage &out);
bool DecodeBmp(const QByteArray &bytes, QImage &out);

} // namespace Platform
