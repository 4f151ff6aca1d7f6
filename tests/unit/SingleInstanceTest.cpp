#include "platform/os/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

// Where XDG_RUNTIME_DIR and TMPDIR point for one case; both restored afterwards.
class LockFolders : public testing::Test
{
protected:
    void SetUp() override
    {
        m_runtime = qgetenv("XDG_RUNTIME_DIR");
        m_tmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(m_base.path()));
    }
    void TearDown() override
    {
        m_runtime.isNull() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", m_runtime);
        m_tmp.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", m_tmp);
    }
    QString Private() const { return m_base.filePath(QStringLiteral("vornex-%1").arg(geteuid())); }
    QString Made(const QString &name, mode_t mode) const
    {
        const QString path = m_base.filePath(name);
        EXPECT_EQ(mkdir(QFile::encodeName(path).constData(), mode), 0);
        EXPECT_EQ(chmod(QFile::encodeName(path).constData(), mode), 0); // past the umask
        return path;
    }
    static mode_t Mode(const QString &path)
    {
        struct stat info {};
        lstat(QFile::encodeName(path).constData(), &info);
        return info.st_mode & 0777;
    }

    QTemporaryDir m_base;
    QByteArray m_runtime;
    QByteArray m_tmp;
};

// The lock lives where no other user can put a file: a private runtime folder, else a folder
// of our own under the temporary folder.
TEST_F(LockFolders, TheLockLivesInAFolderClosedToOthers)
{
    const QString runtime = Made(QStringLiteral("run"), 0700);
    const QString shared = Made(QStringLiteral("shared"), 0777);
    struct Case
    {
        const char *name;
        QByteArray runtime; // null: unset
        QString folder;
    };
    const Case cases[] = {
        {"private runtime folder", QFile::encodeName(runtime), runtime},
        {"no runtime folder", QByteArray(), Private()},
        {"runtime folder open to others", QFile::encodeName(shared), Private()},
        {"relative runtime folder", QByteArray("run"), Private()},
        {"missing runtime folder", QFile::encodeName(m_base.filePath("gone")), Private()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.runtime.isNull() ? qunsetenv("XDG_RUNTIME_DIR") : qputenv("XDG_RUNTIME_DIR", c.runtime);
        const QString name = QStringLiteral("VornexqemtFolder");
        EXPECT_EQ(Platform::NamedLockPath(name), c.folder + QStringLiteral("/VornexqemtFolder.lock"));
        EXPECT_EQ(lockInChild(name), Platform::InstanceLock::Acquired);
        EXPECT_EQ(Mode(c.folder), mode_t(0700));
    }
}

// Our own folder left open (an old umask, a careless chmod) is closed again before use.
TEST_F(LockFolders, OurFolderOpenToOthersIsClosedFirst)
{
    qunsetenv("XDG_RUNTIME_DIR");
    Made(QFileInfo(Private()).fileName(), 0777);
    EXPECT_EQ(lockInChild(QStringLiteral("VornexqemtOpen")), Platform::InstanceLock::Acquired);
    EXPECT_EQ(Mode(Private()), mode_t(0700));
}

// What is not a regular file of ours in a private folder is the kind of failure that lets the
// program start: the start is never blocked by it, and nothing waits.
TEST_F(LockFolders, ALockPathThatIsNotOursFailsAndTheProgramStarts)
{
    qunsetenv("XDG_RUNTIME_DIR");
    const QString elsewhere = Made(QStringLiteral("elsewhere"), 0700);
    ASSERT_EQ(symlink(QFile::encodeName(elsewhere).constData(), QFile::encodeName(Private()).constData()), 0);
    EXPECT_EQ(Platform::NamedLockPath(QStringLiteral("VornexqemtX")), QString());
    EXPECT_EQ(lockInChild(QStringLiteral("VornexqemtX")), Platform::InstanceLock::Failed);
    ASSERT_EQ(unlink(QFile::encodeName(Private()).constData()), 0);

    Made(QFileInfo(Private()).fileName(), 0700);
    const QString fifo = Private() + QStringLiteral("/VornexqemtFifo.lock");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(lockInChild(QStringLiteral("VornexqemtFifo")), Platform::InstanceLock::Failed);
    ASSERT_TRUE(QDir(Private()).mkdir(QStringLiteral("VornexqemtDir.lock")));
    EXPECT_EQ(lockInChild(QStringLiteral("VornexqemtDir")), Platform::InstanceLock::Failed);
}

// Another user's files (only root can make them here): in the shared temporary folder they no
// longer matter; as our folder or our lock file they are refused, and the program starts.
TEST_F(LockFolders, AnotherUsersFilesNeitherBlockNorServe)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "making another user's files needs root";
    const uid_t other = 65534;
    qunsetenv("XDG_RUNTIME_DIR");

    // Another user's lock of the same name in the shared folder, held.
    const QByteArray foreign = QFile::encodeName(m_base.filePath(QStringLiteral("VornexqemtForeign.lock")));
    const int held = open(foreign.constData(), O_RDWR | O_CREAT, 0666);
    ASSERT_GE(held, 0);
    ASSERT_EQ(fchown(held, other, other), 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    EXPECT_EQ(lockInChild(QStringLiteral("VornexqemtForeign")), Platform::InstanceLock::Acquired);
    close(held);

    // Our lock file turned into another user's.
    const QString file = Private() + QStringLiteral("/VornexqemtOwned.lock");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    ASSERT_EQ(chown(QFile::encodeName(file).constData(), other, other), 0);
    EXPECT_EQ(lockInChild(QStringLiteral("VornexqemtOwned")), Platform::InstanceLock::Failed);

    // Our folder name taken by another user.
    ASSERT_EQ(chown(QFile::encodeName(Private()).constData(), other, other), 0);
    EXPECT_EQ(lockInChild(QStringLiteral("VornexqemtTaken")), Platform::InstanceLock::Failed);
}

} // namespace
