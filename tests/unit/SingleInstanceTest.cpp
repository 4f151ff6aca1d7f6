#include "platform/os/SingleInstance.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// The lock is per process, so the "second program" is a forked child.
Platform::InstanceLock lockInChild(const QString &name)
{
    const pid_t pid = fork();
    if (pid == 0)
        _exit(int(Platform::CreateNamedLock(name)));
    int status = 0;
    waitpid(pid, &status, 0);
    return Platform::InstanceLock(WEXITSTATUS(status));
}

TEST(SingleInstance, SecondHolderIsRefusedUntilTheFirstEnds)
{
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    const QString name = QStringLiteral("VornexqemtTest");

    EXPECT_EQ(lockInChild(name), Platform::InstanceLock::Acquired); // child ended: lock gone
    EXPECT_EQ(Platform::CreateNamedLock(name), Platform::InstanceLock::Acquired);
    EXPECT_EQ(lockInChild(name), Platform::InstanceLock::AlreadyHeld);
    EXPECT_TRUE(Platform::NamedLockPath(name).startsWith(runtime.path()));
}

TEST(SingleInstance, ASymlinkInPlaceOfTheLockIsNotFollowed)
{
    QTemporaryDir runtime;
    qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    const QString name = QStringLiteral("VornexqemtLink");
    const QString target = runtime.filePath(QStringLiteral("elsewhere"));
    ASSERT_EQ(symlink(target.toLocal8Bit().constData(), Platform::NamedLockPath(name).toLocal8Bit().constData()), 0);
    EXPECT_EQ(Platform::CreateNamedLock(name), Platform::InstanceLock::Failed); // starts anyway
    EXPECT_FALSE(QFileInfo::exists(target));
}

} // namespace
