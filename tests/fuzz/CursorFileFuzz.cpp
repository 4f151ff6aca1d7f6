// The cursor-file reader: whatever it accepts is a usable cursor (frames within the limits, hot
// spots inside their images, every step naming a frame), and it never reads or allocates past
// what the file and the limits allow (the sanitizers watch that).

#include "FuzzCheck.h"

#include "platform/controls/CursorFile.h"

#include <QByteArrayView>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto cursor = Platform::ParseCursorData(bytes);
    if (!cursor)
        return 0;

    FUZZ_CHECK(!cursor->frames.empty() && cursor->frames.size() <= size_t(Platform::kMaxCursorFrames));
    FUZZ_CHECK(!cursor->steps.empty() && cursor->steps.size() <= size_t(Platform::kMaxCursorSteps));
    qint64 pixels = 0;
    for (const Platform::CursorFrame &frame : cursor->frames) {
        const QImage &image = frame.image;
        FUZZ_CHECK(image.format() == QImage::Format_ARGB32);
        FUZZ_CHECK(image.width() >= 1 && image.width() <= Platform::kMaxCursorSide);
        FUZZ_CHECK(image.height() >= 1 && image.height() <= Platform::kMaxCursorSide);
        FUZZ_CHECK(image.rect().contains(frame.hotSpot));
        pixels += qint64(image.width()) * image.height();
    }
    FUZZ_CHECK(pixels <= Platform::kMaxCursorPixels);
    for (const Platform::CursorStep &step : cursor->steps) {
        FUZZ_CHECK(step.frame >= 0 && size_t(step.frame) < cursor->frames.size());
        FUZZ_CHECK(step.jiffies >= 1);
    }

    // A cursor file is read the same every time.
    const auto again = Platform::ParseCursorData(bytes);
    FUZZ_CHECK(again && again->frames.size() == cursor->frames.size()
               && again->frames.front().image == cursor->frames.front().image);
    return 0;
}
