#include "platform/os/SingleInstance.h"
#include "PrintQString.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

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

// Where XDG_RUNTIME_DIR, XDG_STATE_HOME, HOME and TMPDIR point for one case, all inside a
// temporary folder; each restored afterwards.
class LockFolders : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *name : kVariables)
            m_saved.push_back(qgetenv(name));
        qputenv("TMPDIR", QFile::encodeName(m_base.path()));
        qputenv("HOME", QFile::encodeName(m_base.filePath(QStringLiteral("home"))));
        qputenv("XDG_STATE_HOME", QFile::encodeName(State()));
    }
    void TearDown() override
    {
        for (size_t i = 0; i < std::size(kVariables); ++i)
            m_saved[i].isNull() ? qunsetenv(kVariables[i]) : qputenv(kVariables[i], m_saved[i]);
    }
    static void Set(const char *variable, const QByteArray &value)
    {
        value.isNull() ? qunsetenv(variable) : qputenv(variable, value);
    }
    QString State() const { return m_base.filePath(QStringLiteral("state")); }
    // The folder the lock goes to when the runtime folder will not do.
    QString Private() const { return State() + QStringLiteral("/vornex"); }
    // What another user could make before us in the shared temporary folder.
    QString Planted() const { return m_base.filePath(QStringLiteral("vornex-%1").arg(geteuid())); }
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

    static constexpr const char *kVariables[] = {"XDG_RUNTIME_DIR", "XDG_STATE_HOME", "HOME", "TMPDIR"};
    QTemporaryDir m_base;
    std::vector<QByteArray> m_saved;
};

// The lock lives where no other user can put a file: a private runtime folder, else a folder
// of our own in the user's state folder, made with every folder above it that is missing.
TEST_F(LockFolders, TheLockLivesInAFolderClosedToOthers)
{
    const QString runtime = Made(QStringLiteral("run"), 0700);
    const QString shared = Made(QStringLiteral("shared"), 0777);
    const QString readable = Made(QStringLiteral("readable"), 0755);
    const QString link = m_base.filePath(QStringLiteral("link"));
    ASSERT_EQ(symlink(QFile::encodeName(runtime).constData(), QFile::encodeName(link).constData()), 0);
    const QString homeState = m_base.filePath(QStringLiteral("home/.local/state/vornex"));
    const QByteArray unset;
    struct Case
    {
        const char *name;
        QByteArray runtime; // null: unset
        QByteArray state;   // null: unset
        QString folder;
    };
    const Case cases[] = {
        {"private runtime folder", QFile::encodeName(runtime), QFile::encodeName(State()), runtime},
        {"no runtime folder", unset, QFile::encodeName(State()), Private()},
        {"runtime folder open to others", QFile::encodeName(shared), QFile::encodeName(State()), Private()},
        {"runtime folder readable by others", QFile::encodeName(readable), QFile::encodeName(State()), Private()},
        {"runtime folder a symlink", QFile::encodeName(link), QFile::encodeName(State()), Private()},
        {"relative runtime folder", QByteArray("run"), QFile::encodeName(State()), Private()},
        {"missing runtime folder", QFile::encodeName(m_base.filePath("gone")), QFile::encodeName(State()), Private()},
        {"no state folder set", unset, unset, homeState},
        {"relative state folder", unset, QByteArray("state"), homeState},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Set("XDG_RUNTIME_DIR", c.runtime);
        Set("XDG_STATE_HOME", c.state);
        const QString name = QStringLiteral("VornexqemtFolder");
        EXPECT_EQ(Platform::NamedLockPath(name), c.folder + QStringLiteral("/VornexqemtFolder.lock"));
        EXPECT_EQ(lockInChild(name), Platform::InstanceLock::Acquired);
        EXPECT_EQ(Mode(c.folder), mode_t(0700));
    }
    // The folders made on the way are closed to others too.
    EXPECT_EQ(Mode(State()), mode_t(0700));
    EXPECT_EQ(Mode(m_base.filePath(QStringLiteral("home"))), mode_t(0700));
    EXPECT_EQ(Mode(m_base.filePath(QStringLiteral("home/.local"))), mode_t(0700));
}

// What another user can make first in the shared temporary folder, the folder the lock would
// go to there, no longer matters: without a runtime folder one copy runs, the next is refused.
TEST_F(LockFolders, AFolderPlantedInTheTemporaryFolderIsNotUsed)
{
    qunsetenv("XDG_RUNTIME_DIR");
    const QString elsewhere = Made(QStringLiteral("elsewhere"), 0777);
    ASSERT_EQ(symlink(QFile::encodeName(elsewhere).constData(), QFile::encodeName(Planted()).constData()), 0);
    const QString name = QStringLiteral("VornexqemtPlanted");
    EXPECT_EQ(Platform::NamedLockPath(name), Private() + QStringLiteral("/VornexqemtPlanted.lock"));
    EXPECT_EQ(Platform::CreateNamedLock(name), Platform::InstanceLock::Acquired);
    EXPECT_EQ(lockInChild(name), Platform::InstanceLock::AlreadyHeld);
    EXPECT_TRUE(QDir(elsewhere).isEmpty());
}

// Our own folder left open (an old umask, a careless chmod) is closed again before use.
TEST_F(LockFolders, OurFolderOpenToOthersIsClosedFirst)
{
    qunsetenv("XDG_RUNTIME_DIR");
    Made(QStringLiteral("state"), 0755);
    ASSERT_EQ(mkdir(QFile::encodeName(Private()).constData(), 0777), 0);
    ASSERT_EQ(chmod(QFile::encodeName(Private()).constData(), 0777), 0);
    EXPECT_EQ(lockInChild(QStringLiteral("VornexqemtOpen")), Platform::InstanceLock::Acquired);
    EXPECT_EQ(Mode(Private()), mode_t(0700));
}

// What is not a regular file of ours in a private folder is the kind of failure that lets the
// program start: the start is never blocked by it, and nothing waits.
TEST_F(LockFolders, ALockPathThatIsNotOursFailsAndTheProgramStarts)
{
    qunsetenv("XDG_RUNTIME_DIR");
    Made(QStringLiteral("state"), 0700);
    const QString elsewhere = Made(QStringLiteral("elsewhere"), 0700);
    ASSERT_EQ(symlink(QFile::encodeName(elsewhere).constData(), QFile::encodeName(Private()).constData()), 0);
    EXPECT_EQ(Platform::NamedLockPath(QStringLiteral("VornexqemtX")), QString());
    EXPECT_EQ(lockInChild(QStringLiteral("VornexqemtX")), Platform::InstanceLock::Failed);
    ASSERT_EQ(unlink(QFile::encodeName(Private()).constData()), 0);

    ASSERT_EQ(mkdir(QFile::encodeName(Private()).constData(), 0700), 0);
    const QString fifo = Private() + QStringLiteral("/VornexqemtFifo.lock");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(lockInChild(QStringLiteral("VornexqemtFifo")), Platform::InstanceLock::Failed);
    ASSERT_TRUE(QDir(Private()).mkdir(QStringLiteral("VornexqemtDir.lock")));
    EXPECT_EQ(lockInChild(QStringLiteral("VornexqemtDir")), Platform::InstanceLock::Failed);

    // A state folder that cannot be made (a file in its way), or no home at all.
    ASSERT_TRUE(QFile(m_base.filePath(QStringLiteral("file"))).open(QIODevice::WriteOnly));
    qputenv("XDG_STATE_HOME", QFile::encodeName(m_base.filePath(QStringLiteral("file/state"))));
    EXPECT_EQ(lockInChild(QStringLiteral("VornexqemtY")), Platform::InstanceLock::Failed);
    qunsetenv("XDG_STATE_HOME");
    qunsetenv("HOME");
    EXPECT_EQ(lockInChild(QStringLiteral("VornexqemtY")), Platform::InstanceLock::Failed);
}

// Another user's files (only root can make them here): in the shared temporary folder they no
// longer matter; as our runtime folder, our folder or our lock file they are refused, and the
// program starts.
TEST_F(LockFolders, AnotherUsersFilesNeitherBlockNorServe)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "making another user's files needs root";
    const uid_t other = 65534;
    qunsetenv("XDG_RUNTIME_DIR");

    // Another user's folder where the temporary folder's lock folder would be, holding a
    // held lock of the same name.
    const QString planted = Made(QFileInfo(Planted()).fileName(), 0777);
    ASSERT_EQ(chown(QFile::encodeName(planted).constData(), other, other), 0);
    const QByteArray foreign = QFile::encodeName(planted + QStringLiteral("/VornexqemtForeign.lock"));
    const int held = open(foreign.constData(), O_RDWR | O_CREAT, 0666);
    ASSERT_GE(held, 0);
    ASSERT_EQ(fchown(held, other, other), 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    EXPECT_EQ(lockInChild(QStringLiteral("VornexqemtForeign")), Platform::InstanceLock::Acquired);
    close(held);

    // A private runtime folder of another user's.
    const QString runtime = Made(QStringLiteral("run"), 0700);
    ASSERT_EQ(chown(QFile::encodeName(runtime).constData(), other, other), 0);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    EXPECT_EQ(Platform::NamedLockPath(QStringLiteral("VornexqemtRun")),
              Private() + QStringLiteral("/VornexqemtRun.lock"));
    qunsetenv("XDG_RUNTIME_DIR");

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
