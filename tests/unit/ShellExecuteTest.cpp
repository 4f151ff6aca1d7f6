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
    ASSERT_TRUE(WriteTestFile(path, content, executable)) << path.toStdString();
}

// The started program runs on its own; wait (generously) for what it leaves behind.
std::optional<QByteArray> WaitForFile(const QString &path)
{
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

TEST(ShellExecute, TargetThatCannotBeOpenedShowsTheShellsBox)
{
    TempFolder folder;
    TestSupport::MessageRecorder recorded;
    auto *owner = reinterpret_cast<QWidget *>(0x1); // only passed along, never used here

    Platform::ShellExecute(owner, QStringLiteral("open"), QStringLiteral("games/missing.exe"), QString());
    Platform::ShellExecute(nullptr, QStringLiteral("open"),
                           QStringLiteral("::{00000000-0000-0000-0000-000000000000}"), QString());

    ASSERT_EQ(recorded.shown.size(), 2u);
    EXPECT_EQ(recorded.shown[0].owner, owner);
    EXPECT_EQ(recorded.shown[0].caption, QStringLiteral("missing.exe"));
    EXPECT_EQ(recorded.shown[0].text,
              QStringLiteral("找不到“games/missing.exe”。请确定文件名是否正确，然后再试一次。"));
    EXPECT_EQ(recorded.shown[0].icon, Platform::MessageIcon::Error);
    EXPECT_EQ(recorded.shown[0].buttons, Platform::MessageButtons::Ok);
    EXPECT_EQ(recorded.shown[1].caption, QStringLiteral("::{00000000-0000-0000-0000-000000000000}"));
    EXPECT_TRUE(recorded.shown[1].text.contains(QStringLiteral("不是一个已知的系统文件夹")));
}

TEST(ShellExecute, ProgramThatWillNotStartIsReportedNotIgnored)
{
    TempFolder folder;
    TestSupport::MessageRecorder recorded;
    // Marked executable, but neither a script nor a binary: exec refuses it.
    WriteFile(folder.file("broken"), "\x01\x02garbage", true);

    Platform::ShellExecute(nullptr, QStringLiteral("open"), QStringLiteral("broken"), QString());

    ASSERT_EQ(recorded.shown.size(), 1u);
    EXPECT_EQ(recorded.shown[0].caption, QStringLiteral("broken"));
    EXPECT_TRUE(recorded.shown[0].text.startsWith(QStringLiteral("无法启动“broken”"))) << recorded.shown[0].text.toStdString();
}

TEST(ShellExecute, HandlerRecordsInsteadOfOpening)
{
    TempFolder folder;
    TestSupport::MessageRecorder recorded;
    std::vector<Platform::ShellRequest> requests;
    Platform::SetShellHandler([&](const Platform::ShellRequest &r) { requests.push_back(r); });
    Platform::ShellExecute(nullptr, QStringLiteral("open"), QStringLiteral("missing"), QStringLiteral("p"));
    Platform::SetShellHandler({});

    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].verb, QStringLiteral("open"));
    EXPECT_EQ(requests[0].file, QStringLiteral("missing"));
    EXPECT_EQ(requests[0].parameters, QStringLiteral("p"));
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
    const int leaked = ::fcntl(STDERR_FILENO, F_DUPFD, 57); // no FD_CLOEXEC
    ASSERT_GE(leaked, 57);

    Platform::ShellExecute(nullptr, QStringLiteral("open"), QStringLiteral("report"),
                           QStringLiteral("'a b' c|d \"$HOME\""));
    ::close(leaked);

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
    EXPECT_EQ(Platform::SpawnDetached(folder.file("nothing"), {}, folder.path()), ENOENT);
    EXPECT_EQ(Platform::SpawnDetached(QStringLiteral("/bin/true"), {}, folder.file("no-such-folder")),
              ENOENT);
    EXPECT_EQ(Platform::SpawnDetached(QStringLiteral("/bin/true"), {}, folder.path()), 0);
}

} // namespace
