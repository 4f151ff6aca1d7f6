/*
 * Decodes cursor bytes in layers: ParseCursorData sends a RIFF "ACON" file to ParseAni and
 * anything else to ParseIconFile, which ranks the directory with BestEntry and hands one image's
 * bytes to DecodeImage. Every read goes through the Bytes view, and each range is checked with
 * has() before it is read; sub() narrows the view to one chunk or image. A pixel budget passed by
 * reference is shared by all frames of one file, so each decoded image lowers what the rest may
 * use. A static file becomes one frame shown for a single one-jiffy step.
 */
#include "platform/controls/CursorFile.h"

#include "platform/os/RegularFile.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Platform {

namespace {

// A bounded little-endian view of the file: every read says whether it fitted.
class Bytes
{
public:
    explicit Bytes(QByteArrayView data) : m_data(data) {}

    qsizetype size() const { return m_data.size(); }
    bool has(qint64 offset, qint64 length) const
    {
        // Comparing length with size minus offset keeps offset plus length from overflowing; a
        // zero length at the very end is accepted.
        return offset >= 0 && length >= 0 && offset <= m_data.size() && length <= m_data.size() - offset;
    }
    // The readers do no bounds check of their own, so callers must have checked the range with
    // has() first.
    quint8 u8(qsizetype offset) const { return quint8(m_data[offset]); }
    quint16 u16(qsizetype offset) const { return quint16(u8(offset) | (u8(offset + 1) << 8)); }
    quint32 u32(qsizetype offset) const { return quint32(u16(offset)) | (quint32(u16(offset + 2)) << 16); }
    qint32 i32(qsizetype offset) const { return qint32(u32(offset)); }
    bool tag(qsizetype offset, const char (&fourcc)[5]) const
    {
        return has(offset, 4) && std::memcmp(m_data.data() + offset, fourcc, 4) == 0;
    }
    Bytes sub(qsizetype offset, qsizetype length) const { return Bytes(m_data.sliced(offset, length)); }

private:
    QByteArrayView m_data;
};

constexpr int kMaxDirectoryEntries = 256;

struct DirectoryEntry
{
    int width = 0;  // as the directory says; 0 means 256
    int height = 0;
    int bitCount = 0;
    QPoint hotSpot;
    quint32 size = 0;
    quint32 offset = 0;
};

// One image of an icon or cursor file: a DIB header, its colour table, the colour bitmap and
// the AND mask, both bottom-up, rows padded to 32 bits.
std::optional<QImage> DecodeImage(const Bytes &dib, qint64 &pixelBudget)
{
    // 40 bytes is the smallest header holding every field read below.
    if (!dib.has(0, 40))
        return std::nullopt;
    const quint32 headerSize = dib.u32(0);
    const qint32 width = dib.i32(4);
    const qint32 doubledHeight = dib.i32(8);
    const int planes = dib.u16(12);
    const int bitCount = dib.u16(14);
    const quint32 compression = dib.u32(16);
    const quint32 colorsUsed = dib.u32(32);

    // A longer header is allowed; its extra fields are skipped, as the colour table starts at
    // headerSize.
    if (headerSize < 40 || !dib.has(0, headerSize))
        return std::nullopt;
    // The height counts the colour bitmap and the mask together.
    if (width < 1 || width > kMaxCursorSide || doubledHeight < 2 || doubledHeight > 2 * kMaxCursorSide
        || doubledHeight % 2 != 0 || planes != 1 || compression != 0)
        return std::nullopt;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
        return std::nullopt;
    const int height = doubledHeight / 2;

    qint64 colors = 0;
    if (bitCount <= 8) {
        const qint64 most = qint64(1) << bitCount;
        if (colorsUsed > most)
            return std::nullopt;
        // A colorsUsed of 0 means the full table, e.g. 16 entries for 4 bits.
        colors = colorsUsed == 0 ? most : colorsUsed;
    } else if (colorsUsed > 256) {
        return std::nullopt; // a colour table before true-colour pixels is only skipped
    } else {
        colors = colorsUsed;
    }

    // Rows are rounded up to whole 32-bit words: width 20 at 4 bits is 80 bits, so (80 + 31) / 32
    // = 3 words, 12 bytes; its mask row is (20 + 31) / 32 = 1 word, 4 bytes.
    const qint64 colorStride = ((qint64(width) * bitCount + 31) / 32) * 4;
    const qint64 maskStride = ((qint64(width) + 31) / 32) * 4;
    const qint64 paletteOffset = headerSize;
    const qint64 colorOffset = paletteOffset + colors * 4;
    const qint64 maskOffset = colorOffset + colorStride * height;
    // The palette and colour bitmap lie before the mask, so this one check covers every byte read
    // below.
    if (!dib.has(maskOffset, maskStride * height))
        return std::nullopt;
    const qint64 pixels = qint64(width) * height;
    // A rejected image leaves the budget untouched; an accepted one spends width × height of it.
    if (pixels > pixelBudget)
        return std::nullopt;
    pixelBudget -= pixels;

    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull())
        return std::nullopt;

    // An index beyond the table gives black instead of a read past it.
    auto paletteColor = [&](quint32 index) -> QRgb {
        if (index >= quint32(colors))
            return qRgb(0, 0, 0);
        const qsizetype at = qsizetype(paletteOffset + qint64(index) * 4);
        return qRgb(dib.u8(at + 2), dib.u8(at + 1), dib.u8(at));
    };

    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom-up, so image row y reads file row height − 1 − y.
        const qsizetype row = qsizetype(colorOffset + colorStride * (height - 1 - y));
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            switch (bitCount) {
            case 32: {
                const qsizetype at = row + qsizetype(x) * 4;
                const int alpha = dib.u8(at + 3);
                anyAlpha = anyAlpha || alpha != 0;
                line[x] = qRgba(dib.u8(at + 2), dib.u8(at + 1), dib.u8(at), alpha);
                break;
            }
            case 24: {
                const qsizetype at = row + qsizetype(x) * 3;
                line[x] = qRgb(dib.u8(at + 2), dib.u8(at + 1), dib.u8(at));
                break;
            }
            default: {
                // Paletted pixels are packed from the high bits down: at 4 bits, x = 2 is the high
                // nibble of byte 1 (shift 4) and x = 3 its low nibble (shift 0).
                const int bitOffset = x * bitCount;
                const quint8 byte = dib.u8(row + bitOffset / 8);
                const int shift = 8 - bitCount - bitOffset % 8;
                line[x] = paletteColor((byte >> shift) & ((1u << bitCount) - 1));
                break;
            }
            }
        }
    }

    // A 32-bit image with any alpha carries its own transparency and its mask is ignored, as
    // the system does; every other image takes it from the mask.
    if (bitCount == 32 && anyAlpha)
        return image;
    for (int y = 0; y < height; ++y) {
        const qsizetype row = qsizetype(maskOffset + maskStride * (height - 1 - y));
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            // Mask bits run from the most significant bit of each byte; a set bit makes the pixel
            // transparent where the colour is black.
            const bool masked = (dib.u8(row + x / 8) >> (7 - x % 8)) & 1;
            if (!masked)
                line[x] |= 0xFF000000u;
            else if ((line[x] & 0x00FFFFFFu) == 0)
                line[x] = 0; // transparent
            else
                line[x] = qRgb(0, 0, 0); // inverts the screen there: no such pixel here, black shows
        }
    }
    return image;
}

// Which directory entry the system would take for its standard 32 × 32 cursor: the nearest
// size, then the most colours.
int BestEntry(const std::vector<DirectoryEntry> &entries)
{
    // A tie in distance and bit count keeps the earlier entry.
    int best = 0;
    auto distance = [](const DirectoryEntry &e) {
        const int w = e.width == 0 ? 256 : e.width;
        const int h = e.height == 0 ? 256 : e.height;
        // A 48 × 48 entry is 32 away and a 16 × 16 one also 32, so the bit count decides between
        // them.
        return std::abs(w - 32) + std::abs(h - 32);
    };
    for (int i = 1; i < int(entries.size()); ++i) {
        const int d = distance(entries[i]);
        const int bestD = distance(entries[best]);
        if (d < bestD || (d == bestD && entries[i].bitCount > entries[best].bitCount))
            best = i;
    }
    return best;
}

std::optional<CursorFrame> ParseIconFile(const Bytes &file, qint64 &pixelBudget)
{
    // The first word must be zero.
    if (!file.has(0, 6) || file.u16(0) != 0)
        return std::nullopt;
    const int type = file.u16(2); // 1 icon, 2 cursor
    const int count = file.u16(4);
    if ((type != 1 && type != 2) || count < 1 || count > kMaxDirectoryEntries
        || !file.has(6, qint64(count) * 16))
        return std::nullopt;

    std::vector<DirectoryEntry> entries;
    entries.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const qsizetype at = 6 + qsizetype(i) * 16;
        DirectoryEntry entry;
        entry.width = file.u8(at);
        entry.height = file.u8(at + 1);
        entry.hotSpot = QPoint(file.u16(at + 4), file.u16(at + 6));
        // For an icon the word at 6 is the bit count; for a cursor the words at 4 and 6 hold the
        // hot spot, so its bit count stays 0 and only the size ranks its entries.
        entry.bitCount = type == 1 ? file.u16(at + 6) : 0;
        entry.size = file.u32(at + 8);
        entry.offset = file.u32(at + 12);
        // An entry whose data lie outside the file is dropped; with none left there is no cursor.
        if (file.has(entry.offset, entry.size))
            entries.push_back(entry);
    }
    if (entries.empty())
        return std::nullopt;

    const DirectoryEntry &entry = entries[size_t(BestEntry(entries))];
    const std::optional<QImage> image =
        DecodeImage(file.sub(qsizetype(entry.offset), qsizetype(entry.size)), pixelBudget);
    if (!image)
        return std::nullopt;
    CursorFrame frame;
    frame.image = *image;
    // An icon's hot spot is its centre; a cursor's is in its directory, kept inside the image.
    if (type == 1) {
        frame.hotSpot = QPoint(image->width() / 2, image->height() / 2);
    } else {
        // A hot spot of (40, 5) in a 32 × 32 image becomes (31, 5).
        frame.hotSpot = QPoint(std::min(entry.hotSpot.x(), image->width() - 1),
                               std::min(entry.hotSpot.y(), image->height() - 1));
    }
    return frame;
}

struct Chunk
{
    qsizetype offset = 0; // of the data, past the eight bytes of id and size
    qsizetype size = 0;
    bool found = false;
};

constexpr quint32 kAfIcon = 1;     // frames are icon or cursor files, not raw bitmaps
constexpr quint32 kAfSequence = 2; // a "seq " chunk orders the frames

std::optional<CursorAnimation> ParseAni(const Bytes &file)
{
    const quint32 riffSize = file.u32(4);
    // The size counts from offset 8 and must at least cover the "ACON" form type.
    if (riffSize < 4 || !file.has(8, riffSize))
        return std::nullopt; // cut off
    const qint64 end = qint64(8) + riffSize;

    Chunk header, rates, sequence;
    std::vector<Chunk> icons;
    // Chunks start past the RIFF header and the form type.
    qint64 at = 12;
    while (at + 8 <= end) {
        const quint32 size = file.u32(qsizetype(at + 4));
        // A chunk claiming more bytes than remain makes the whole file no cursor.
        if (qint64(size) > end - at - 8)
            return std::nullopt;
        const qsizetype data = qsizetype(at + 8);
        const Chunk chunk{data, qsizetype(size), true};
        if (file.tag(qsizetype(at), "anih")) {
            header = chunk;
        } else if (file.tag(qsizetype(at), "rate")) {
            rates = chunk;
        } else if (file.tag(qsizetype(at), "seq ")) {
            sequence = chunk;
        } else if (file.tag(qsizetype(at), "LIST") && size >= 4 && file.tag(data, "fram")) {
            const qint64 listEnd = qint64(data) + size;
            qint64 sub = qint64(data) + 4;
            while (sub + 8 <= listEnd) {
                const quint32 subSize = file.u32(qsizetype(sub + 4));
                if (qint64(subSize) > listEnd - sub - 8)
                    return std::nullopt;
                if (file.tag(qsizetype(sub), "icon")) {
                    if (int(icons.size()) >= kMaxCursorFrames)
                        return std::nullopt;
                    icons.push_back(Chunk{qsizetype(sub + 8), qsizetype(subSize), true});
                }
                sub += 8 + qint64(subSize) + (subSize & 1);
            }
        }
        // A chunk of size 5 at offset 12 puts the next one at 12 + 8 + 5 + 1 = 26.
        at += 8 + qint64(size) + (size & 1); // chunks are padded to an even size
    }

    // 36 bytes reach the flags field at offset 32.
    if (!header.found || header.size < 36)
        return std::nullopt;
    const Bytes anih = file.sub(header.offset, header.size);
    const quint32 frameCount = anih.u32(4);
    const quint32 stepCount = anih.u32(8);
    const quint32 displayRate = anih.u32(28);
    const quint32 flags = anih.u32(32);
    if (!(flags & kAfIcon))
        return std::nullopt; // raw frames: not what a cursor file holds in practice
    if (frameCount < 1 || frameCount > quint32(kMaxCursorFrames) || frameCount > icons.size())
        return std::nullopt;
    if (stepCount < 1 || stepCount > quint32(kMaxCursorSteps))
        return std::nullopt;
    // Without a usable "seq " chunk the steps show frames 0, 1, 2 … in order, so there can be no
    // more steps than frames.
    const bool sequenced = (flags & kAfSequence) && sequence.found;
    if (sequenced ? sequence.size < qsizetype(stepCount) * 4 : stepCount > frameCount)
        return std::nullopt;
    if (rates.found && rates.size < qsizetype(stepCount) * 4)
        return std::nullopt;

    CursorAnimation animation;
    animation.steps.reserve(stepCount);
    for (quint32 i = 0; i < stepCount; ++i) {
        CursorStep step;
        const quint32 frame = sequenced ? file.u32(sequence.offset + qsizetype(i) * 4) : i;
        if (frame >= frameCount)
            return std::nullopt;
        step.frame = int(frame);
        // A "rate" chunk gives each step its own time; otherwise every step uses the header's
        // display rate.
        const quint32 jiffies = rates.found ? file.u32(rates.offset + qsizetype(i) * 4) : displayRate;
        // A rate of zero would spin the timer; the slowest kept is ten minutes a step.
        step.jiffies = int(std::clamp<quint32>(jiffies, 1, 60 * 60 * 10));
        animation.steps.push_back(step);
    }

    // One budget for all frames together, so many small frames cannot add up beyond
    // kMaxCursorPixels.
    qint64 budget = kMaxCursorPixels;
    animation.frames.reserve(frameCount);
    for (quint32 i = 0; i < frameCount; ++i) {
        // Only the first frameCount "icon" chunks are decoded; any beyond them are ignored.
        std::optional<CursorFrame> frame = ParseIconFile(file.sub(icons[i].offset, icons[i].size), budget);
        if (!frame)
            return std::nullopt;
        animation.frames.push_back(std::move(*frame));
    }
    return animation;
}

} // namespace

std::optional<CursorAnimation> ParseCursorData(QByteArrayView data)
{
    const Bytes file(data);
    // 12 bytes hold a RIFF header with its form type, and more than an icon header needs.
    if (file.size() > kMaxCursorFileSize || !file.has(0, 12))
        return std::nullopt;
    if (file.tag(0, "RIFF")) {
        if (!file.tag(8, "ACON"))
            return std::nullopt;
        return ParseAni(file);
    }
    qint64 budget = kMaxCursorPixels;
    std::optional<CursorFrame> frame = ParseIconFile(file, budget);
    if (!frame)
        return std::nullopt;
    CursorAnimation animation;
    animation.frames.push_back(std::move(*frame));
    // Frame 0 for one jiffy: a single step, so the cursor never changes.
    animation.steps.push_back(CursorStep{0, 1});
    return animation;
}

std::optional<CursorAnimation> ReadCursorFile(const QString &path)
{
    const std::optional<QByteArray> bytes = ReadRegularFile(path, kMaxCursorFileSize);
    // A file that cannot be read is no cursor, as is one the parser rejects.
    if (!bytes)
        return std::nullopt;
    return ParseCursorData(*bytes);
}

} // namespace Platform
