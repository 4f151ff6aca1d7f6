/*
 * Builds cursor, icon and animated-cursor files in memory with the CursorBytes helpers and reads
 * them with ParseCursorData. A successful read gives frames (image and hot spot) and steps (frame
 * index and duration in jiffies); a refused one gives nullopt. Good files are checked at every
 * pixel depth, with frame choice, hot spots, sequences and rates. The damage table then changes
 * one field of a good file at a time, and every cut of a good file, and each must be refused
 * without a crash.
 */
#include "platform/controls/CursorFile.h"

#include "CursorBytes.h"
#include "PrintQString.h"
#include "TempFolder.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace CursorBytes;
using Platform::ParseCursorData;

// kRed serves as the mark colour ExpectPicture looks for at pixel (0, 0).
const QRgb kBlue = qRgb(0x20, 0x40, 0xC0);
const QRgb kWhite = qRgb(0xFF, 0xFF, 0xFF);
const QRgb kRed = qRgb(0xFF, 0x00, 0x00);

// The picture read back has the colour where it is opaque and nothing where it is masked.
void ExpectPicture(const QImage &image, int size, QRgb color, QRgb mark)
{
    ASSERT_EQ(image.size(), QSize(size, size));
    EXPECT_EQ(image.pixel(0, 0), mark | 0xFF000000u);
    EXPECT_EQ(image.pixel(1, 0), color | 0xFF000000u);
    EXPECT_EQ(image.pixel(size / 2 - 1, size - 1), color | 0xFF000000u); // bottom rows are first in the file
    EXPECT_EQ(qAlpha(image.pixel(size - 1, size - 1)), 0);
    EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 0);
}

struct DepthCase
{
    // Bits per pixel written into the DIB header; 8, 4 and 1 bit go through a colour table.
    int bitCount;
    QRgb color;
    QRgb mark;
    int size;
};

class CursorDepthTest : public testing::TestWithParam<DepthCase>
{
};

TEST_P(CursorDepthTest, ReadsTheImageWithItsMaskAndHotSpot)
{
    const DepthCase &c = GetParam();
    const QByteArray file = Cur(TestPicture(c.size, c.color, c.mark), QPoint(3, 5), c.bitCount);
    const std::optional<Platform::CursorAnimation> cursor = ParseCursorData(file);
    ASSERT_TRUE(cursor) << c.bitCount << " bits";
    ASSERT_EQ(cursor->frames.size(), 1u);
    ASSERT_EQ(cursor->steps.size(), 1u);
    EXPECT_EQ(cursor->frames[0].hotSpot, QPoint(3, 5));
    ExpectPicture(cursor->frames[0].image, c.size, c.color, c.mark);
}

// Padding is to 4-byte rows. 6 pixels at 24 bits are 18 bytes, padded to 20; 6 at 4 bits are 3
// bytes, padded to 4; 10 at 1 bit are 2 bytes, padded to 4.
INSTANTIATE_TEST_SUITE_P(Depths, CursorDepthTest,
                         testing::Values(DepthCase{32, kBlue, kRed, 32}, DepthCase{24, kBlue, kRed, 32},
                                         DepthCase{8, kBlue, kRed, 32}, DepthCase{4, kBlue, kRed, 32},
                                         DepthCase{1, kWhite, qRgb(0, 0, 0), 32},
                                         // rows that do not fill 32 bits are padded
                                         DepthCase{24, kBlue, kRed, 6}, DepthCase{4, kBlue, kRed, 6},
                                         DepthCase{1, kWhite, qRgb(0, 0, 0), 10}));

TEST(CursorFile, A32BitImageWithoutAlphaTakesTheMask)
{
    // Old tools write 32 bits with the alpha byte zero everywhere: the mask says what shows.
    QImage picture = TestPicture(32, kBlue, kRed);
    QByteArray dib = Dib(picture, 32);
    // Pixel data starts after the 40-byte info header, with no colour table at 32 bits. Byte 3 of
    // each 4-byte pixel is its alpha.
    const int pixels = 40;
    for (int i = 0; i < 32 * 32; ++i)
        dib[pixels + i * 4 + 3] = 0;
    const auto cursor = ParseCursorData(IconFile({Entry{dib, QPoint(1, 1), 32, 32, {}, {}}}));
    ASSERT_TRUE(cursor);
    ExpectPicture(cursor->frames[0].image, 32, kBlue, kRed);
}

TEST(CursorFile, AnIconHasItsHotSpotInTheCentre)
{
    // Written as an icon (last argument 1), the stored hot spot (3, 5) is ignored and the centre
    // of the 32-pixel image, (16, 16), is used.
    const QByteArray file = IconFile({Entry{Dib(TestPicture(32, kBlue, kRed), 32), QPoint(3, 5), 32, 32, {}, {}}}, 1);
    const auto cursor = ParseCursorData(file);
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->frames[0].hotSpot, QPoint(16, 16));
}

TEST(CursorFile, TakesTheImageNearestTheStandardSize)
{
    // Of 16, 32 and 48 pixels the 32 entry is chosen, and its own hot spot comes with it.
    const QByteArray file = IconFile({Entry{Dib(TestPicture(16, kRed, kRed), 32), QPoint(1, 1), 16, 16, {}, {}},
                                      Entry{Dib(TestPicture(32, kBlue, kRed), 32), QPoint(2, 2), 32, 32, {}, {}},
                                      Entry{Dib(TestPicture(48, kWhite, kRed), 32), QPoint(3, 3), 48, 48, {}, {}}});
    const auto cursor = ParseCursorData(file);
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->frames[0].image.size(), QSize(32, 32));
    EXPECT_EQ(cursor->frames[0].hotSpot, QPoint(2, 2));
}

TEST(CursorFile, AHotSpotOutsideTheImageIsKeptInside)
{
    // A hot spot of (500, 40) is clamped to (31, 31), the last pixel of the 32-pixel image on each
    // axis.
    const auto cursor = ParseCursorData(Cur(TestPicture(32, kBlue, kRed), QPoint(500, 40)));
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->frames[0].hotSpot, QPoint(31, 31));
}

TEST(AnimatedCursorFile, ReadsFramesRatesAndHotSpots)
{
    Ani ani;
    ani.frames = {Cur(TestPicture(32, kBlue, kRed), QPoint(4, 6)), Cur(TestPicture(32, kWhite, kRed), QPoint(7, 9))};
    ani.rates = {12, 30};
    const auto cursor = ParseCursorData(AniFile(ani));
    ASSERT_TRUE(cursor);
    ASSERT_EQ(cursor->frames.size(), 2u);
    EXPECT_EQ(cursor->frames[0].hotSpot, QPoint(4, 6));
    EXPECT_EQ(cursor->frames[1].hotSpot, QPoint(7, 9));
    ExpectPicture(cursor->frames[0].image, 32, kBlue, kRed);
    ExpectPicture(cursor->frames[1].image, 32, kWhite, kRed);
    ASSERT_EQ(cursor->steps.size(), 2u);
    EXPECT_EQ(cursor->steps[0].frame, 0);
    EXPECT_EQ(cursor->steps[0].jiffies, 12);
    EXPECT_EQ(cursor->steps[1].frame, 1);
    EXPECT_EQ(cursor->steps[1].jiffies, 30);
    // A jiffy is a sixtieth of a second: 12 gives 200 ms and 30 gives 500 ms.
    EXPECT_EQ(Platform::JiffiesToMs(12), 200);
    EXPECT_EQ(Platform::JiffiesToMs(30), 500);
}

TEST(AnimatedCursorFile, FollowsItsSequenceAndTheDisplayRate)
{
    Ani ani;
    ani.frames = {Cur(TestPicture(32, kBlue, kRed), QPoint(0, 0)), Cur(TestPicture(32, kWhite, kRed), QPoint(0, 0))};
    // Each sequence entry is the frame shown at that step, so two frames can make four steps and
    // repeat.
    ani.sequence = {1, 0, 0, 1};
    ani.displayRate = 7; // no "rate" chunk: every step takes the header's rate
    const auto cursor = ParseCursorData(AniFile(ani));
    ASSERT_TRUE(cursor);
    ASSERT_EQ(cursor->steps.size(), 4u);
    const int frames[] = {1, 0, 0, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(cursor->steps[size_t(i)].frame, frames[i]);
        EXPECT_EQ(cursor->steps[size_t(i)].jiffies, 7);
    }
}

TEST(AnimatedCursorFile, ARateOfZeroBecomesOneJiffy)
{
    // A zero duration would leave the animation no time per step, so the parser raises it to one
    // jiffy.
    Ani ani;
    ani.frames = {Cur(TestPicture(32, kBlue, kRed), {}), Cur(TestPicture(32, kWhite, kRed), {})};
    ani.rates = {0, 0};
    const auto cursor = ParseCursorData(AniFile(ani));
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->steps[0].jiffies, 1);
}

TEST(AnimatedCursorFile, SkipsChunksItDoesNotKnow)
{
    Ani ani;
    ani.frames = {Cur(TestPicture(32, kBlue, kRed), QPoint(4, 6))};
    QByteArray file = AniFile(ani);
    // An INFO list with an odd-sized name, padded, before the header.
    const QByteArray info = Chunk("LIST", QByteArray("INFO") + Chunk("INAM", QByteArray("abc")));
    // Offset 12 lies just past "RIFF", its size and "ACON".
    file.insert(12, info);
    // The RIFF size at offset 4 counts everything after its first 8 bytes, so it must grow with
    // the insertion.
    Set32(file, 4, quint32(file.size() - 8));
    const auto cursor = ParseCursorData(file);
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->frames[0].hotSpot, QPoint(4, 6));
}

TEST(CursorFile, ReadsFromAFile)
{
    TempFolder folder;
    ASSERT_TRUE(WriteTestFile(folder.file(QStringLiteral("Normal.ani")),
                              Cur(TestPicture(32, kBlue, kRed), QPoint(2, 2))));
    EXPECT_TRUE(Platform::ReadCursorFile(folder.file(QStringLiteral("Normal.ani"))));
    EXPECT_FALSE(Platform::ReadCursorFile(folder.file(QStringLiteral("missing.ani"))));
    // A folder opens as no readable cursor and gives nullopt, as a missing file does.
    EXPECT_FALSE(Platform::ReadCursorFile(folder.path())); // a folder
}

// --- Damaged files: each is no cursor, without a crash -----------------------------------

QByteArray GoodAni()
{
    // Has rates and a sequence, so the damage cases can reach those chunks.
    Ani ani;
    ani.frames = {Cur(TestPicture(32, kBlue, kRed), QPoint(4, 6)), Cur(TestPicture(32, kWhite, kRed), QPoint(7, 9))};
    ani.rates = {12, 30};
    ani.sequence = {0, 1};
    return AniFile(ani);
}

QByteArray GoodCur()
{
    // Stored at 8 bits, so its DIB carries a colour table for the colour-count cases.
    return Cur(TestPicture(32, kBlue, kRed), QPoint(4, 6), 8);
}

// Offsets inside GoodCur(): the directory entry and the DIB header after it.
constexpr int kEntry = 6;
// 6 bytes of file header plus one 16-byte directory entry. Within the entry +8 is the image size
// and +12 its offset; within the DIB +4 is width, +8 height, +12 planes, +14 bits, +16
// compression, +32 colours used.
constexpr int kDib = 22;

struct DamageCase
{
    const char *name;
    std::function<QByteArray()> make;
};

// Takes the file by value, so each case changes its own copy of the good file.
QByteArray With32(QByteArray file, qsizetype at, quint32 value)
{
    Set32(file, at, value);
    return file;
}

// Writes the 16-bit value little-endian, low byte first.
QByteArray With16(QByteArray file, qsizetype at, quint32 value)
{
    file[at] = char(value & 0xFF);
    file[at + 1] = char((value >> 8) & 0xFF);
    return file;
}

// Two frames with no rates or sequence, which makes each count change below the only damage.
Ani TwoFrames()
{
    Ani ani;
    ani.frames = {Cur(TestPicture(32, kBlue, kRed), {}), Cur(TestPicture(32, kWhite, kRed), {})};
    return ani;
}

const DamageCase kDamageCases[] = {
    {"empty", [] { return QByteArray(); }},
    {"a few bytes", [] { return QByteArray("RIFF\x04", 5); }},
    {"RIFF of another kind", [] { return With32(GoodAni(), 8, 0x45564157); /* "WAVE" */ }},
    {"RIFF size past the end", [] { return With32(GoodAni(), 4, 0xFFFFFFF0); }},
    {"RIFF size too small for its kind", [] { return With32(GoodAni(), 4, 2); }},
    {"chunk size past the end", [] { return With32(GoodAni(), 16, 0x7FFFFFFF); }},
    {"header too short", [] { Ani a = TwoFrames(); a.headerSize = 20; return AniFile(a); }},
    {"zero frames", [] { Ani a = TwoFrames(); a.frameCount = 0; return AniFile(a); }},
    {"huge frame count", [] { Ani a = TwoFrames(); a.frameCount = 0xFFFFFFFF; return AniFile(a); }},
    {"more frames than icon chunks", [] { Ani a = TwoFrames(); a.frameCount = 3; return AniFile(a); }},
    {"zero steps", [] { Ani a = TwoFrames(); a.stepCount = 0; return AniFile(a); }},
    {"huge step count", [] { Ani a = TwoFrames(); a.stepCount = 0x40000000; return AniFile(a); }},
    {"more steps than frames, no sequence", [] { Ani a = TwoFrames(); a.stepCount = 3; return AniFile(a); }},
    {"sequence shorter than the steps", [] { Ani a = TwoFrames(); a.sequence = {0, 1}; a.stepCount = 5; return AniFile(a); }},
    {"sequence naming a missing frame", [] { Ani a = TwoFrames(); a.sequence = {0, 2}; return AniFile(a); }},
    {"rates shorter than the steps", [] { Ani a = TwoFrames(); a.rates = {5}; return AniFile(a); }},
    {"raw frames instead of cursor files", [] { Ani a = TwoFrames(); a.flags = 0; return AniFile(a); }},
    {"no header", [] {
         // Builds a frame list with no "anih" header chunk before it.
         QByteArray list("fram");
         list += Chunk("icon", GoodCur());
         return Chunk("RIFF", QByteArray("ACON") + Chunk("LIST", list));
     }},
    {"no frame list", [] { return Chunk("RIFF", QByteArray("ACON") + Chunk("anih", QByteArray(36, '\0'))); }},
    {"icon chunk size past its list", [] {
         QByteArray list("fram");
         list += Chunk("icon", GoodCur());
         // Offset 8 of the list is the icon chunk's size, after "fram" and "icon"; the new size
         // runs far past the list.
         Set32(list, 8, 0x00FFFFFF);
         QByteArray header;
         // Builds a 36-byte header by hand, its first field stating that size, so the header
         // itself is sound and only the icon size is damaged.
         for (quint32 v : {36u, 1u, 1u, 0u, 0u, 0u, 0u, 10u, 1u})
             Put32(header, v);
         return Chunk("RIFF", QByteArray("ACON") + Chunk("anih", header) + Chunk("LIST", list));
     }},
    {"a frame that is an animated cursor", [] { Ani a; a.frames = {GoodAni()}; return AniFile(a); }},
    {"a damaged frame", [] { Ani a; a.frames = {GoodCur().left(100)}; return AniFile(a); }},
    {"too many frames", [] {
         Ani a;
         // One more than kMaxCursorFrames tiny 2-pixel frames: the frame limit is exceeded while
         // the pixel total stays small.
         a.frames.assign(size_t(Platform::kMaxCursorFrames) + 1, Cur(TestPicture(2, kWhite, qRgb(0, 0, 0)), {}, 1));
         a.stepCount = 1;
         return AniFile(a);
     }},
    {"frames past the pixel budget", [] {
         Ani a;
         // Each 256 × 256 frame holds 65536 pixels, so kMaxCursorPixels / 65536 + 1 frames exceed
         // the budget by at least one frame.
         a.frames.assign(size_t(Platform::kMaxCursorPixels / (256 * 256)) + 1,
                         Cur(TestPicture(256, kWhite, qRgb(0, 0, 0)), {}, 1));
         a.stepCount = 1;
         return AniFile(a);
     }},
    {"cursor file of another type", [] { return With16(GoodCur(), 2, 3); }},
    {"reserved word set", [] { return With16(GoodCur(), 0, 1); }},
    {"no images", [] { return With16(GoodCur(), 4, 0); }},
    {"huge image count", [] { return With16(GoodCur(), 4, 0xFFFF); }},
    {"image offset past the end", [] { return With32(GoodCur(), kEntry + 12, 0xFFFFFF00); }},
    {"image size past the end", [] { return With32(GoodCur(), kEntry + 8, 0x7FFFFFFF); }},
    {"header size past the image", [] { return With32(GoodCur(), kDib, 0x10000); }},
    {"header size too small", [] { return With32(GoodCur(), kDib, 12); }},
    {"zero width", [] { return With32(GoodCur(), kDib + 4, 0); }},
    {"huge width", [] { return With32(GoodCur(), kDib + 4, 100000); }},
    {"negative width", [] { return With32(GoodCur(), kDib + 4, 0xFFFFFFE0); }},
    {"odd height", [] { return With32(GoodCur(), kDib + 8, 63); }},
    {"huge height", [] { return With32(GoodCur(), kDib + 8, 0x7FFFFFFE); }},
    {"top-down height", [] { return With32(GoodCur(), kDib + 8, quint32(-64)); }},
    {"two planes", [] { return With16(GoodCur(), kDib + 12, 2); }},
    {"16 bits a pixel", [] { return With16(GoodCur(), kDib + 14, 16); }},
    {"compressed", [] { return With32(GoodCur(), kDib + 16, 1); }},
    {"more colours than the depth holds", [] { return With32(GoodCur(), kDib + 32, 257); }},
    {"huge colour count", [] { return With32(GoodCur(), kDib + 32, 0xFFFFFFFF); }},
    {"mask cut off", [] { QByteArray f = GoodCur(); return f.left(f.size() - 1); }},
};

class DamagedCursorTest : public testing::TestWithParam<DamageCase>
{
};

TEST_P(DamagedCursorTest, IsNoCursor)
{
    EXPECT_FALSE(ParseCursorData(GetParam().make()));
}

// The generator turns each case name into a parameter name by replacing every character that is
// not a letter or digit with '_'.
INSTANTIATE_TEST_SUITE_P(Damage, DamagedCursorTest, testing::ValuesIn(kDamageCases),
                         [](const testing::TestParamInfo<DamageCase> &caseInfo) {
                             std::string name;
                             for (const char *p = caseInfo.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(DamagedCursor, TheGoodFilesOfTheDamageTableAreCursors)
{
    // Each damage above is one change to these; they must be read whole.
    EXPECT_TRUE(ParseCursorData(GoodAni()));
    EXPECT_TRUE(ParseCursorData(GoodCur()));
    EXPECT_TRUE(ParseCursorData(AniFile(TwoFrames())));
}

// Each prefix from empty to one byte short is tried. The ASSERT stops at the first cut that is
// read as a cursor and reports its length.
TEST(DamagedCursor, EveryCutOfAFileIsNoCursor)
{
    for (const QByteArray &file : {GoodAni(), GoodCur()}) {
        for (qsizetype length = 0; length < file.size(); ++length)
            ASSERT_FALSE(ParseCursorData(QByteArrayView(file).first(length))) << "cut at " << length;
    }
}

} // namespace
