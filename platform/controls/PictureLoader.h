#pragma once

// Stands in for the class library's picture loading by file extension: ".jpg" is decoded as
// JPEG by libjpeg, ".bmp" as a Windows bitmap. The content must be of the kind the extension
// names; any failure returns false and leaves `out` as it was. A path that is not a regular
// file (a FIFO, a device) is no picture.

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QString>
#include <QStringList>

namespace Platform {

// Larger files are refused before they are read, and pictures whose header declares a longer
// side before any pixel memory is taken: a skin's frame piece is a few hundred pixels, and a
// file linked to a device or a forged header must not make us allocate gigabytes.
constexpr qint64 kMaxPictureFileSize = 8 << 20;
constexpr int kMaxPictureSide = 4096;

// Reads the file at `path` and decodes it by its extension (letter case ignored).
bool LoadPicture(const QString &path, QImage &out);

// Decodes `bytes` as the kind `extension` names: "jpg" or ".jpg", "bmp" or ".bmp", in any
// letter case. Any other extension fails.
bool LoadPictureData(const QByteArray &bytes, const QString &extension, QImage &out);

// The two decoders on their own, for callers that already know the kind.
bool DecodeJpeg(const QByteArray &bytes, QImage &out);
bool DecodeBmp(const QByteArray &bytes, QImage &out);

// A PNG file (the programs' own pictures among the resources), read by Qt's own reader alone;
// a null image when it does not read. Qt, left to choose, first loads and asks every image
// format plugin it has, which a start pays for before its first picture.
QImage LoadPng(const QString &path);

// An icon of the PNG files at `paths`, one picture each; files that do not read are passed over.
QIcon LoadPngIcon(const QStringList &paths);

} // namespace Platform
