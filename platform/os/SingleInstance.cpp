#include "platform/os/SingleInstance.h"

#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

// A folder no other user can put a file into: ours, a real folder, closed to others.
bool IsPrivateFolder(const QByteArray &path)
{
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode)
           && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

// Makes the folder and each missing folder above it with mode 0700, as the base-directory
// rules ask of the state folder; false when one is missing and cannot be made.
bool MakeFolders(const QByteArray &path)
{
    for (qsizetype from = 1;;) {
        const qsizetype slash = path.indexOf('/', from);
        const QByteArray part = slash < 0 ? path : path.left(slash);
        struct stat info {};
        if (::stat(part.constData(), &info) != 0
            && (errno != ENOENT || (::mkdir(part.constData(), 0700) != 0 && errno != EEXIST)))
            return false;
        if (slash < 0)
            return true;
        from = slash + 1;
    }
}

// The user's state folder: $XDG_STATE_HOME when it is absolute (a relative one is to be
// ignored), else ~/.local/state. Empty without an absolute home.
QByteArray StateHome()
{
    const QByteArray state = qgetenv("XDG_STATE_HOME");
    if (state.startsWith('/'))
        return state;
    const QByteArray home = qgetenv("HOME");
    return home.startsWith('/') ? home + "/.local/state" : QByteArray();
}

// The runtime folder when it is private; otherwise a folder of our own in the user's state
// folder, made closed to others. Never a folder in a place every user can write to, where
// another user could make it first (or a file of the lock's name, which would block or be
// our lock). Empty when no private folder can be had.
QString LockFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.startsWith('/') && IsPrivateFolder(runtime))
        return QFile::decodeName(runtime);

    const QByteArray state = StateHome();
    if (state.isEmpty())
        return {};
    const QByteArray path = state + "/vornex";
    if (!MakeFolders(path))
        return {};
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return {};
    if ((info.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0)
        return {};
    return IsPrivateFolder(path) ? QFile::decodeName(path) : QString();
}

} // namespace

QString NamedLockPath(const QString &name)
{
    const QString folder = LockFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + name + QStringLiteral(".lock");
}

InstanceLock CreateNamedLock(const QString &name)
{
    const QString lockPath = NamedLockPath(name);
    if (lockPath.isEmpty())
        return InstanceLock::Failed;
    const QByteArray path = QFile::encodeName(lockPath);
    // O_CLOEXEC: programs the launcher starts must not inherit (and so keep) the lock.
    // O_NOFOLLOW and O_NONBLOCK: a symlink is not followed, a FIFO does not wait for a writer.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0)
        return InstanceLock::Failed;
    // Only a regular file of ours is the lock; anything else is a failure that lets us start.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        ::close(fd);
        return InstanceLock::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return InstanceLock::Acquired; // fd deliberately never closed
    const int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? InstanceLock::AlreadyHeld : InstanceLock::Failed;
}

} // namespace Platform
