#pragma once

// Stands in for the system's cursor loader: reads RIFF "ACON" animated cursors and plain cursor
// or icon files (".cur", ".ico") into frames with their hot spots and a sequence of steps at the
// file's rates. Images may be 32-bit (with alpha), 24-bit or paletted (1, 4 and 8 bits), each
// with its AND mask. Every size, count and offset is checked against the file before anything
// is allocated for it, so a damaged or hostile file is simply no cursor.

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QString>

#include <optional>
#include <vector>

namespace Platform {

// Limits of what we take from a file; anything beyond them is no cursor.
constexpr qint64 kMaxCursorFileSize = 8 << 20;
constexpr int kMaxCursorSide = 256;
constexpr int kMaxCursorFrames = 1024;
constexpr int kMaxCursorSteps = 4096;
constexpr qint64 kMaxCursorPixels = 4 << 20; // over all frames together

struct CursorFrame
{
    QImage image; // ARGB32
    QPoint hotSpot;
};

struct CursorStep
{
    int frame = 0;   // index into frames
    int jiffies = 1; // how long it shows, in 1/60 s
};

struct CursorAnimation
{
    std::vector<CursorFrame> frames;
    std::vector<CursorStep> steps; // one step for a static cursor
};

// Milliseconds of a step: the file counts in jiffies of 1/60 second.
constexpr int JiffiesToMs(int jiffies)
{
    return int((qint64(jiffies) * 1000 + 30) / 60);
}

std::optional<CursorAnimation> ParseCursorData(QByteArrayView bytes);
// Only a regular file is read: a FIFO or a device in its place is no cursor.
std::optional<CursorAnimation> ReadCursorFile(const QString &path);

} // namespace Platform
