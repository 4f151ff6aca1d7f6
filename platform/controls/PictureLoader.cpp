#include "platform/controls/PictureLoader.h"

#include "platform/os/RegularFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>

#include <csetjmp>
#include <memory>
#include <cstddef>
#include <cstdio> // jpeglib.h needs FILE and size_t declared first

#include <jpeglib.h>

namespace Platform {

namespace {

constexpr int kMaxSide = kMaxPictureSide;

// libjpeg's default error handler calls exit(); ours jumps back to the decoder instead.
struct JpegError
{
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

[[noreturn]] void JpegErrorExit(j_common_ptr info)
{
    auto *error = reinterpret_cast<JpegError *>(info->err);
    std::longjmp(error->jump, 1);
}

// A warning (msg_level -1) is what libjpeg gives for a file cut off inside its image data: it
// then fills the rest with grey and reports success. We take it as the failure it is.
void JpegEmitMessage(j_common_ptr info, int msgLevel)
{
    if (msgLevel < 0)
        JpegErrorExit(info);
}

void JpegOutputMessage(j_common_ptr) {}

// Everything the decode touches after setjmp lives here, behind a pointer, so the jump back
// leaves nothing in registers that the error path would read.
struct JpegJob
{
    jpeg_decompress_struct info;
    JpegError error;
    QImage image;
};

bool DecodeJpegInto(const QByteArray &bytes, JpegJob *job)
{
    job->info.err = jpeg_std_error(&job->error.mgr);
    job->error.mgr.error_exit = JpegErrorExit;
    job->error.mgr.emit_message = JpegEmitMessage;
    job->error.mgr.output_message = JpegOutputMessage;
    if (setjmp(job->error.jump)) {
        jpeg_destroy_decompress(&job->info);
        return false;
    }
    jpeg_create_decompress(&job->info);
    jpeg_mem_src(&job->info, reinterpret_cast<const unsigned char *>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&job->info, TRUE) != JPEG_HEADER_OK) {
        jpeg_destroy_decompress(&job->info);
        return false;
    }
    const long long width = job->info.image_width;
    const long long height = job->info.image_height;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        jpeg_destroy_decompress(&job->info);
        return false;
    }
    // BGRX in memory is QImage's RGB32 on a little-endian machine, with the X byte 0xFF.
    job->info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&job->info);
    if (job->info.output_width != JDIMENSION(width) || job->info.output_height != JDIMENSION(height)
        || job->info.output_components != 4) {
        jpeg_destroy_decompress(&job->info);
        return false;
    }
    job->image = QImage(int(width), int(height), QImage::Format_RGB32);
    if (job->image.isNull()) {
        jpeg_destroy_decompress(&job->info);
        return false;
    }
    while (job->info.output_scanline < job->info.output_height) {
        JSAMPROW row = job->image.scanLine(int(job->info.output_scanline));
        if (jpeg_read_scanlines(&job->info, &row, 1) != 1) {
            jpeg_destroy_decompress(&job->info);
            return false;
        }
    }
    jpeg_finish_decompress(&job->info);
    jpeg_destroy_decompress(&job->info);
    return true;
}

quint32 ReadLE(const QByteArray &bytes, int at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes[at + i]);
    return value;
}

// Qt's bitmap reader takes a file cut off inside its pixels and fills the rest; the class
// library's reader fails on the short read. So the pixels the headers promise must be there.
bool BmpHoldsItsPixels(const QByteArray &bytes)
{
    constexpr int kFileHeader = 14;
    if (bytes.size() < kFileHeader + 12)
        return false;
    const quint32 pixelsAt = ReadLE(bytes, 10, 4);
    const quint32 infoSize = ReadLE(bytes, kFileHeader, 4);
    long long width = 0;
    long long height = 0;
    quint32 bitCount = 0;
    quint32 compression = 0;
    if (infoSize == 12) { // the OS/2 core header
        width = ReadLE(bytes, kFileHeader + 4, 2);
        height = ReadLE(bytes, kFileHeader + 6, 2);
        bitCount = ReadLE(bytes, kFileHeader + 10, 2);
    } else if (infoSize >= 40 && bytes.size() >= kFileHeader + 40) {
        width = qint32(ReadLE(bytes, kFileHeader + 4, 4));
        height = qint32(ReadLE(bytes, kFileHeader + 8, 4));
        bitCount = ReadLE(bytes, kFileHeader + 14, 2);
        compression = ReadLE(bytes, kFileHeader + 16, 4);
    } else {
        return false;
    }
    if (height < 0)
        height = -height; // stored top-down
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return false;
    // Run-length coded bitmaps are refused: the pixels a run skips are left as whatever Qt's
    // reader found in memory, so one file would show differently from load to load.
    constexpr quint32 kRgb = 0, kBitFields = 3;
    if (compression != kRgb && compression != kBitFields)
        return false;
    const long long stride = (width * bitCount + 31) / 32 * 4;
    return qint64(pixelsAt) + stride * height <= bytes.size();
}

QString NormalisedExtension(const QString &extension)
{
    QString ext = extension.toLower();
    if (ext.startsWith(QLatin1Char('.')))
        ext.remove(0, 1);
    return ext;
}

} // namespace

bool DecodeJpeg(const QByteArray &bytes, QImage &out)
{
    // The start of image marker: anything else is not of the kind ".jpg" names.
    if (bytes.size() < 4 || bytes.size() > kMaxPictureFileSize || quint8(bytes[0]) != 0xFF
        || quint8(bytes[1]) != 0xD8)
        return false;
    auto job = std::make_unique<JpegJob>();
    if (!DecodeJpegInto(bytes, job.get()))
        return false;
    out = std::move(job->image);
    return true;
}

bool DecodeBmp(const QByteArray &bytes, QImage &out)
{
    if (bytes.size() > kMaxPictureFileSize || !bytes.startsWith("BM") || !BmpHoldsItsPixels(bytes))
        return false;
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    // The format is forced: the content is read as a bitmap or not at all, by Qt's own reader.
    QImageReader reader(&buffer, "bmp");
    reader.setDecideFormatFromContent(false);
    reader.setAutoDetectImageFormat(false);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxSide || size.height() > kMaxSide)
        return false;
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return false;
    // A palette shorter than its pixels' indices leaves Qt reading past the colour table when
    // it draws or compares them; the missing entries are black.
    if (image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono
        || image.format() == QImage::Format_MonoLSB) {
        const int entries = 1 << image.depth();
        if (image.colorCount() < entries) {
            QList<QRgb> table = image.colorTable();
            table.resize(entries, qRgb(0, 0, 0));
            image.setColorTable(table);
        }
    }
    out = std::move(image);
    return true;
}

bool LoadPictureData(const QByteArray &bytes, const QString &extension, QImage &out)
{
    const QString ext = NormalisedExtension(extension);
    if (ext == QLatin1String("jpg"))
        return DecodeJpeg(bytes, out);
    if (ext == QLatin1String("bmp"))
        return DecodeBmp(bytes, out);
    return false;
}

QImage LoadPng(const QString &path)
{
    QImageReader reader(path, "png");
    reader.setDecideFormatFromContent(false);
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QIcon LoadPngIcon(const QStringList &paths)
{
    QIcon icon;
    for (const QString &path : paths) {
        const QImage picture = LoadPng(path);
        if (!picture.isNull())
            icon.addPixmap(QPixmap::fromImage(picture));
    }
    return icon;
}

bool LoadPicture(const QString &path, QImage &out)
{
    const std::optional<QByteArray> bytes = ReadRegularFile(path, kMaxPictureFileSize);
    return bytes && LoadPictureData(*bytes, QFileInfo(path).suffix(), out);
}

} // namespace Platform
