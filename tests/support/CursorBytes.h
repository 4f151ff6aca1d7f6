#pragma once

// Builds cursor files byte by byte for the tests and the fuzz seeds: images in every bit
// depth with their AND masks, ".cur"/".ico" files around them, and RIFF "ACON" files around
// those, each field settable so a test can damage exactly one.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRgb>

#include <algorithm>

#include <optional>
#include <vector>

namespace CursorBytes {

inline void Put16(QByteArray &out, quint32 v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}
inline void Put32(QByteArray &out, quint32 v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
inline void Set32(QByteArray &out, qsizetype at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out[at + i] = char((v >> (8 * i)) & 0xFF);
}

// A DIB for an icon or cursor: header, colour table, colour bitmap and AND mask. Pixels whose
// alpha is below 128 are masked; paletted depths take the palette in order of first use.
inline QByteArray Dib(const QImage &source, int bitCount)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width(), h = image.height();
    std::vector<QRgb> palette;
    if (bitCount <= 8) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const QRgb c = image.pixel(x, y) | 0xFF000000u;
                if (std::find(palette.begin(), palette.end(), c) == palette.end())
                    palette.push_back(c);
            }
        palette.resize(size_t(1) << bitCount, qRgb(0, 0, 0));
    }
    QByteArray out;
    Put32(out, 40);
    Put32(out, quint32(w));
    Put32(out, quint32(2 * h));
    Put16(out, 1);
    Put16(out, quint32(bitCount));
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);
    for (QRgb c : palette) {
        out.append(char(qBlue(c)));
        out.append(char(qGreen(c)));
        out.append(char(qRed(c)));
        out.append(char(0));
    }
    const int colorStride = ((w * bitCount + 31) / 32) * 4;
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(colorStride, 0);
        for (int x = 0; x < w; ++x) {
            const QRgb c = image.pixel(x, y);
            if (bitCount == 32 || bitCount == 24) {
                const int bytes = bitCount / 8;
                row[x * bytes] = char(qBlue(c));
                row[x * bytes + 1] = char(qGreen(c));
                row[x * bytes + 2] = char(qRed(c));
                if (bitCount == 32)
                    row[x * 4 + 3] = char(qAlpha(c));
            } else {
                const int index = int(std::find(palette.begin(), palette.end(), c | 0xFF000000u) - palette.begin());
                const int bit = x * bitCount;
                row[bit / 8] = char(quint8(row[bit / 8]) | (index << (8 - bitCount - bit % 8)));
            }
        }
        out += row;
    }
    const int maskStride = ((w + 31) / 32) * 4;
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(maskStride, 0);
        for (int x = 0; x < w; ++x)
            if (qAlpha(image.pixel(x, y)) < 128)
                row[x / 8] = char(quint8(row[x / 8]) | (0x80 >> (x % 8)));
        out += row;
    }
    return out;
}

struct Entry
{
    QByteArray dib;
    QPoint hotSpot;
    int width = 32, height = 32; // as the directory states them
    std::optional<quint32> size;   // a false size, when set
    std::optional<quint32> offset; // a false offset, when set
};

// type 2 a cursor, 1 an icon
inline QByteArray IconFile(const std::vector<Entry> &entries, int type = 2)
{
    QByteArray out;
    Put16(out, 0);
    Put16(out, quint32(type));
    Put16(out, quint32(entries.size()));
    quint32 offset = 6 + 16 * quint32(entries.size());
    for (const Entry &e : entries) {
        out.append(char(e.width & 0xFF));
        out.append(char(e.height & 0xFF));
        out.append(char(0));
        out.append(char(0));
        Put16(out, quint32(e.hotSpot.x()));
        Put16(out, quint32(e.hotSpot.y()));
        Put32(out, e.size.value_or(quint32(e.dib.size())));
        Put32(out, e.offset.value_or(offset));
        offset += quint32(e.dib.size());
    }
    for (const Entry &e : entries)
        out += e.dib;
    return out;
}

inline QByteArray Cur(const QImage &image, QPoint hotSpot, int bitCount = 32)
{
    return IconFile({Entry{Dib(image, bitCount), hotSpot, image.width(), image.height(), {}, {}}});
}

inline QByteArray Chunk(const char *id, const QByteArray &data)
{
    QByteArray out(id, 4);
    Put32(out, quint32(data.size()));
    out += data;
    if (data.size() % 2)
        out.append(char(0));
    return out;
}

struct Ani
{
    std::vector<QByteArray> frames; // cursor files
    std::vector<quint32> rates;     // no "rate" chunk when empty
    std::vector<quint32> sequence;  // no "seq " chunk when empty
    std::optional<quint32> frameCount, stepCount;
    quint32 displayRate = 10;
    quint32 flags = 1; // frames are cursor files; 2 is added when there is a sequence
    quint32 headerSize = 36;
};

inline QByteArray AniFile(const Ani &ani)
{
    const quint32 frames = ani.frameCount.value_or(quint32(ani.frames.size()));
    const quint32 steps = ani.stepCount.value_or(ani.sequence.empty() ? frames : quint32(ani.sequence.size()));
    QByteArray header;
    Put32(header, 36);
    Put32(header, frames);
    Put32(header, steps);
    for (int i = 0; i < 4; ++i)
        Put32(header, 0); // width, height, bit count, planes: unused for icon frames
    Put32(header, ani.displayRate);
    Put32(header, ani.flags | (ani.sequence.empty() ? 0 : 2));
    header.resize(ani.headerSize);

    QByteArray body("ACON");
    body += Chunk("anih", header);
    if (!ani.rates.empty()) {
        QByteArray data;
        for (quint32 r : ani.rates)
            Put32(data, r);
        body += Chunk("rate", data);
    }
    if (!ani.sequence.empty()) {
        QByteArray data;
        for (quint32 s : ani.sequence)
            Put32(data, s);
        body += Chunk("seq ", data);
    }
    QByteArray list("fram");
    for (const QByteArray &frame : ani.frames)
        list += Chunk("icon", frame);
    body += Chunk("LIST", list);
    return Chunk("RIFF", body);
}

// A cursor picture with a few distinct parts: an opaque square of `color`, a transparent
// corner and one pixel of `mark` at the top left.
inline QImage TestPicture(int size, QRgb color, QRgb mark)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(color);
    for (int y = size / 2; y < size; ++y)
        for (int x = size / 2; x < size; ++x)
            image.setPixel(x, y, 0);
    image.setPixel(0, 0, mark);
    return image;
}

} // namespace CursorBytes
