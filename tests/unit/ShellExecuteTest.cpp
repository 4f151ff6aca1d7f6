/*
 * Checks that Platform::ShellExecute returns an error report, with a caption and a Chinese
 * message, instead of showing a box, and that ShowShellError shows that report owned by the given
 * window. A MessageRecorder captures every box, so tests can also check that nothing was shown.
 * Further tests cover a handler installed with SetShellHandler that receives requests instead of
 * opening them, a started program's words, folder, input and descriptors, and the errno values
 * SpawnDetached returns.
 */
#include "platform/controls/Application.h"
#include "platform/os/ProcessSpawn.h"
#include "platform/os/Shell.h"
#include "PrintQString.h"
#include "MessageRecorder.h"
#include "TempFolder.h"
#include "TestFiles.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace {

void WriteFile(const QString &path, const QByteArray &content, bool executable = false)
{
    // An ASSERT in a helper returns only from the helper, so the calling test goes on after a
    // failed write.
    ASSERT_TRUE(WriteTestFile(path, content, executable)) << path.toStdString();
}

// The started program runs on its own; wait (generously) for what it leaves behind.
std::optional<QByteArray> WaitForFile(const QString &path)
{
    // Polls every 10 ms for up to 20 seconds and returns nothing on timeout; the script writes
    // out.tmp and renames it, so the file appears complete.
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 20000) {
        QFile file(path);
        if (file.exists() && file.open(QIODevice::ReadOnly))
            return file.readAll();
        QThread::msleep(10);
    }
    return std::nullopt;
}

// The shell reports what it cannot open and shows nothing itself; the caller's box shows the
// report, owned by the caller's window.
TEST(ShellExecute, TargetThatCannotBeOpenedIsReportedForTheShellsBox)
{
    TempFolder folder;
    TestSupport::MessageRecorder recorded;
    // Only compared by value against the recorded owner.
    auto *owner = reinterpret_cast<QWidget *>(0x1); // only passed along, never used here

    const auto missing = Platform::ShellExecute(owner, QStringLiteral("open"), QStringLiteral("games/missing.exe"), QString());
    const auto unknownFolder = Platform::ShellExecute(nullptr, QStringLiteral("open"),
                                                      QStringLiteral("::{00000000-0000-0000-0000-000000000000}"), QString());
    const auto otherVerb = Platform::ShellExecute(nullptr, QStringLiteral("print"), QStringLiteral("doc.txt"), QString());
    EXPECT_TRUE(recorded.shown.empty());

    // All three targets fail, each with a report.
    ASSERT_TRUE(missing && unknownFolder && otherVerb);
    EXPECT_EQ(missing->caption, QStringLiteral("missing.exe"));
    EXPECT_EQ(missing->text, QStringLiteral("找不到“games/missing.exe”。请确定文件名是否正确，然后再试一次。"));
    EXPECT_EQ(unknownFolder->caption, QStringLiteral("::{00000000-0000-0000-0000-000000000000}"));
    EXPECT_TRUE(unknownFolder->text.contains(QStringLiteral("不是一个已知的系统文件夹")));
    EXPECT_EQ(otherVerb->caption, QStringLiteral("doc.txt"));
    EXPECT_TRUE(otherVerb->text.contains(QStringLiteral("没有可以打开它的程序")));

    Platform::ShowShellError(*missing, owner);
    ASSERT_EQ(recorded.shown.size(), 1u);
    EXPECT_EQ(recorded.shown[0].owner, owner);
    EXPECT_EQ(recorded.shown[0].caption, missing->caption);
    EXPECT_EQ(recorded.shown[0].text, missing->text);
    EXPECT_EQ(recorded.shown[0].icon, Platform::MessageIcon::Error);
    EXPECT_EQ(recorded.shown[0].buttons, Platform::MessageButtons::Ok);
}

TEST(ShellExecute, ProgramThatWillNotStartIsReportedNotIgnored)
{
    TempFolder folder;
    // Marked executable, but neither a script nor a binary: exec refuses it.
    WriteFile(folder.file("broken"), "\x01\x02garbage", true);

    const auto error = Platform::ShellExecute(nullptr, QStringLiteral("open"), QStringLiteral("broken"), QString());

    ASSERT_TRUE(error);
    EXPECT_EQ(error->caption, QStringLiteral("broken"));
    EXPECT_TRUE(error->text.startsWith(QStringLiteral("无法启动“broken”"))) << error->text.toStdString();
}

TEST(ShellExecute, HandlerRecordsInsteadOfOpening)
{
    TempFolder folder;
    TestSupport::MessageRecorder recorded;
    std::vector<Platform::ShellRequest> requests;
    Platform::SetShellHandler([&](const Platform::ShellRequest &r) { requests.push_back(r); });
    const auto error = Platform::ShellExecute(nullptr, QStringLiteral("open"), QStringLiteral("missing"), QStringLiteral("p"));
    // Cleared right after the call, before any ASSERT can leave the test early, so later tests
    // open for real.
    Platform::SetShellHandler({});

    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].verb, QStringLiteral("open"));
    EXPECT_EQ(requests[0].file, QStringLiteral("missing"));
    EXPECT_EQ(requests[0].parameters, QStringLiteral("p"));
    // With a handler set, even a missing file gives no report: the request is handed over as
    // given.
    EXPECT_FALSE(error);
    EXPECT_TRUE(recorded.shown.empty());
}

// The started program gets its words as given, our current folder, /dev/null as input and no
// descriptor of ours: a descriptor left open without close-on-exec must not reach it.
TEST(ShellExecute, StartsProgramsDetachedWithCleanDescriptors)
{
    TempFolder folder;
    TestSupport::MessageRecorder recorded;
    WriteFile(folder.file("report"),
              "#!/bin/sh\n"
              "{ pwd; for a in \"$@\"; do echo \"arg:$a\"; done;\n"
              "  echo \"stdin:$(readlink /proc/$$/fd/0)\"; ls /proc/$$/fd; } > out.tmp\n"
              "mv out.tmp out.txt\n",
              true);
    // F_DUPFD copies stderr to the lowest free descriptor at or above 57 without FD_CLOEXEC, so
    // only the spawn itself can keep it from the program.
    const int leaked = ::fcntl(STDERR_FILENO, F_DUPFD, 57); // no FD_CLOEXEC
    ASSERT_GE(leaked, 57);

    const auto error = Platform::ShellExecute(nullptr, QStringLiteral("open"), QStringLiteral("report"),
                                              QStringLiteral("'a b' c|d \"$HOME\""));
    ::close(leaked);
    EXPECT_FALSE(error);

    const auto out = WaitForFile(folder.file("out.txt"));
    ASSERT_TRUE(out) << "the program did not run";
    const QList<QByteArray> lines = out->trimmed().split('\n');
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(QString::fromLocal8Bit(lines[0]), QDir::currentPath());
    EXPECT_EQ(lines[1], "arg:a b");
    EXPECT_EQ(lines[2], "arg:c|d");
    EXPECT_EQ(lines[3], "arg:$HOME");
    EXPECT_EQ(lines[4], "stdin:/dev/null");
    const QList<QByteArray> descriptors = lines.mid(5);
    EXPECT_FALSE(descriptors.contains(QByteArray::number(leaked)))
        << "descriptor " << leaked << " leaked into the program";
    EXPECT_TRUE(recorded.shown.empty());
}

TEST(SpawnDetached, ReportsWhyExecFailed)
{
    TempFolder folder;
    // A missing program and a missing working folder both give ENOENT; a successful start gives 0.
    EXPECT_EQ(Platform::SpawnDetached(folder.file("nothing"), {}, folder.path()), ENOENT);
    EXPECT_EQ(Platform::SpawnDetached(QStringLiteral("/bin/true"), {}, folder.file("no-such-folder")),
              ENOENT);
    EXPECT_EQ(Platform::SpawnDetached(QStringLiteral("/bin/true"), {}, folder.path()), 0);
}

} // namespace
