// The skin files' readers (pictures, bitmaps, cursors, settings) read only regular files: a
// FIFO or a device in a file's place reads as missing, without blocking and without taking
// memory. Each hostile read runs in a child process with a time limit and a memory limit, so a
// reader that blocks or reads without end fails the test instead of stopping it.

#include "platform/os/RegularFile.h"

#include "platform/controls/CursorFile.h"
#include "platform/controls/Graphics.h"
#include "platform/controls/IniFile.h"
#include "platform/controls/PictureLoader.h"

#include "CursorBytes.h"
#include "PictureBytes.h"
#include "PrintQString.h"
#include "TempFolder.h"
#include "TestFiles.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// How a child's read ended: Read is exit code 0, NotRead is exit code 1, Blocked is death by
// SIGALRM, and Died covers every other end, including a failed fork and exit code 2 after an
// exception.
enum class ChildEnd { Read, NotRead, Blocked, Died };

// Text for the failure message; "?" is returned only for a value outside the four enumerators.
const char *Describe(ChildEnd end)
{
    switch (end) {
    case ChildEnd::Read: return "read";
    case ChildEnd::NotRead: return "not read";
    case ChildEnd::Blocked: return "blocked until the time limit";
    case ChildEnd::Died: return "died (out of memory or a crash)";
    }
    return "?";
}

// The child may take 10 s and 1 GiB more address space than it starts with.
constexpr unsigned kChildSeconds = 10;
constexpr rlim_t kChildExtraMemory = rlim_t(1) << 30;

// Size of the whole address space of this process in bytes: the first field of /proc/self/statm
// counts pages, so 50000 pages of 4096 bytes give 204800000. If the file cannot be opened or
// parsed, the result is 0 and the child's limit becomes the extra 1 GiB alone.
rlim_t AddressSpaceNow()
{
    unsigned long long pages = 0;
    if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%llu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE));
}

// Runs read in a forked child under a time and memory limit, then maps the way the child ended to
// a ChildEnd, so a reader that hangs or reads without end cannot take the test process with it.
ChildEnd InChild(const std::function<bool()> &read)
{
    // Writes out pending stdio output before forking, so that text is written once by the parent
    // instead of also sitting in the child's copied buffers.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0)
        return ChildEnd::Died;
    if (pid == 0) {
        ::alarm(kChildSeconds); // SIGALRM ends a child that blocks
        // Measured in the child after the fork, so the soft limit is the child's own size plus 1
        // GiB; the hard limit stays unlimited.
        const rlimit limit{AddressSpaceNow() + kChildExtraMemory, RLIM_INFINITY};
        ::setrlimit(RLIMIT_AS, &limit);
        // Stays 2 if read throws, and the parent counts only exit codes 0 and 1 as a finished
        // read, so an exception is reported as Died.
        int code = 2;
        try {
            code = read() ? 0 : 1;
        } catch (...) { // std::bad_alloc past the memory limit among them
        }
        ::_exit(code);
    }
    int status = 0;
    // Retries when a signal interrupts the wait; otherwise status would be read before the child
    // has ended.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) <= 1)
        return WEXITSTATUS(status) == 0 ? ChildEnd::Read : ChildEnd::NotRead;
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
        return ChildEnd::Blocked;
    return ChildEnd::Died;
}

QImage Picture()
{
    QImage image(8, 6, QImage::Format_RGB888);
    image.fill(qRgb(0x30, 0x90, 0xC0));
    return image;
}

// One skin-file reader under test; read returns true only when the reader produced what content
// holds.
struct Reader
{
    const char *name;
    const char *file;  // the name it reads, as a skin names it
    QByteArray content; // what it reads in a regular file
    std::function<bool(const QString &)> read;
};

std::vector<Reader> Readers()
{
    using namespace CursorBytes;
    // Shared by the JPEG and BMP entries: a picture counts as read when LoadPicture reports
    // success.
    auto picture = [](const QString &path) {
        QImage image;
        return Platform::LoadPicture(path, image);
    };
    return {
        {"jpeg picture", "背景.jpg", PictureBytes::Jpeg(Picture()), picture},
        {"bitmap picture", "分类栏.bmp", PictureBytes::Bmp(Picture()), picture},
        {"bitmap", "关闭over.bmp", PictureBytes::Bmp(Picture()),
         [](const QString &path) {
             try {
                 TBitmap bitmap;
                 bitmap.LoadFromFile(path);
                 // A bitmap that loads empty counts as not read.
                 return !bitmap.Empty();
             } catch (const Platform::EInvalidGraphic &) {
                 // An unreadable file surfaces as EInvalidGraphic; any other exception reaches
                 // InChild and counts as Died.
                 return false;
             }
         }},
        {"cursor", "Normal.ani", Cur(TestPicture(32, qRgb(0, 0, 255), qRgb(255, 0, 0)), QPoint(1, 1)),
         [](const QString &path) { return Platform::ReadCursorFile(path).has_value(); }},
        {"settings", "config.ini", QByteArray("[Vornex]\nkey=clRed\n"),
         [](const QString &path) {
             // Counts as read only when the key comes back as clRed, so an empty source such as
             // /dev/null, which yields the empty default, is not read.
             return Platform::TIniFile(path).ReadString(QStringLiteral("Vornex"), QStringLiteral("key"),
                                                        QString())
                    == QStringLiteral("clRed");
         }},
    };
}

} // namespace

TEST(RegularFile, EveryReaderReadsARegularFileAndNothingInItsPlace)
{
    TempFolder folder;
    // Shared target of every reader's fifo_link_ entry.
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder.file(QStringLiteral("fifo"))).constData(), 0600), 0);
    for (const Reader &reader : Readers()) {
        SCOPED_TRACE(reader.name);
        const QString regular = folder.file(QString::fromUtf8(reader.file));
        ASSERT_TRUE(WriteTestFile(regular, reader.content));
        const QString linked = folder.file(QStringLiteral("linked_") + QString::fromUtf8(reader.file));
        ASSERT_TRUE(QFile::link(regular, linked));
        const QString fifo = folder.file(QStringLiteral("fifo_") + QString::fromUtf8(reader.file));
        // Opening a FIFO for reading with no writer blocks, so a reader that opens it ends as
        // Blocked instead of NotRead.
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QString fifoLink = folder.file(QStringLiteral("fifo_link_") + QString::fromUtf8(reader.file));
        ASSERT_TRUE(QFile::link(folder.file(QStringLiteral("fifo")), fifoLink));
        const QString zero = folder.file(QStringLiteral("zero_") + QString::fromUtf8(reader.file));
        // /dev/zero never ends: a reader that accepts it runs into the memory limit (Died) or the
        // time limit (Blocked).
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
        const QString null = folder.file(QStringLiteral("null_") + QString::fromUtf8(reader.file));
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/null"), null));

        const struct
        {
            const char *what;
            QString path;
            ChildEnd expected;
        } cases[] = {
            {"a regular file", regular, ChildEnd::Read},
            {"a link to a regular file", linked, ChildEnd::Read},
            {"a FIFO", fifo, ChildEnd::NotRead},
            {"a link to a FIFO", fifoLink, ChildEnd::NotRead},
            {"a link to /dev/zero", zero, ChildEnd::NotRead},
            {"a link to /dev/null", null, ChildEnd::NotRead},
            {"a folder", folder.path(), ChildEnd::NotRead},
            {"a missing file", folder.file(QStringLiteral("missing")), ChildEnd::NotRead},
        };
        for (const auto &c : cases) {
            // Each case runs in its own child so a hanging or exhausting read fails this case
            // alone.
            const ChildEnd end = InChild([&] { return reader.read(c.path); });
            EXPECT_EQ(end, c.expected) << c.what << ": " << Describe(end);
        }
    }
}

// The limit is inclusive: ten bytes read with a limit of 10 and fail with 9. An empty file with
// limit 0 gives an empty array rather than a failure, and an empty path fails.
TEST(RegularFile, ReadsUpToItsLimitAndNoFurther)
{
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("file"));
    const QByteArray content("0123456789");
    ASSERT_TRUE(WriteTestFile(path, content));
    EXPECT_EQ(Platform::ReadRegularFile(path, 10), content);
    EXPECT_EQ(Platform::ReadRegularFile(path, 100), content);
    EXPECT_FALSE(Platform::ReadRegularFile(path, 9));
    ASSERT_TRUE(WriteTestFile(path, QByteArray()));
    EXPECT_EQ(Platform::ReadRegularFile(path, 0), QByteArray());
    EXPECT_FALSE(Platform::ReadRegularFile(QString(), 10));
}
