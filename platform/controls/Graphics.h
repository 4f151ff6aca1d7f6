#pragma once

// Stand-ins for the class library's picture objects. A TBitmap holds one image and reads only
// Windows bitmaps, whatever a file's name says; a TPicture reads by the file's extension
// (".jpg" as JPEG, ".bmp" as a bitmap) and tells its owner when its content changed.
// A failed load raises EInvalidGraphic and leaves the old content.

#include "platform/controls/Colors.h"
#include "platform/controls/Exceptions.h"

#include <QFont>
#include <QImage>
#include <QString>

#include <functional>

class QPainter;
class QRect;

namespace Platform {

class EInvalidGraphic : public Exception
{
public:
    using Exception::Exception;
};

} // namespace Platform

class TBitmap
{
public:
    TBitmap() = default;
    explicit TBitmap(QImage image) : m_image(std::move(image)) {}

    bool Empty() const { return m_image.isNull(); }
    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    const QImage &Image() const { return m_image; }
    void SetImage(QImage image) { m_image = std::move(image); }

    // Copies the other bitmap's image; a null source empties this one.
    void Assign(const TBitmap *source) { m_image = source ? source->m_image : QImage(); }

    // The file's content read as a bitmap; a path that is not a regular file is no bitmap.
    void LoadFromFile(const QString &path);
    void LoadFromData(const QByteArray &bytes);

    // Draws the image scaled into `rect`; an empty bitmap draws nothing.
    void StretchDraw(QPainter &painter, const QRect &rect) const;

private:
    QImage m_image;
};

class TPicture
{
public:
    bool Empty() const { return m_image.isNull(); }
    int Width() const { return m_image.width(); }
    int Height() const { return m_image.height(); }
    const QImage &Image() const { return m_image; }
    void SetImage(QImage image);

    // By the extension of `path`, letter case ignored.
    void LoadFromFile(const QString &path);
    // By `extension` (".jpg", "bmp" …), as LoadFromFile would read a file of that name.
    void LoadFromData(const QByteArray &bytes, const QString &extension);

    // Called after every change of the content: the owning control repaints.
    void SetOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

private:
    QImage m_image;
    std::function<void()> m_onChange;
};

// A font with its colour, as the class library's font object carries both.
struct TFont
{
    QFont Font;
    TColor Color = Colors::clWindowText;
    bool operator==(const TFont &) const = default;
};
