#include "platform/os/SingleInstance.h"

#include <QDir>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Platform {

QString NamedLockPath(const QString &name)
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder + QLatin1Char('/') + name + QStringLiteral(".lock");
}

InstanceLock CreateNamedLock(const QString &name)
{
    const QByteArray path = QFile::encodeName(NamedLockPath(name));
    // O_CLOEXEC: programs the launcher starts must not inherit (and so keep) the lock.
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return InstanceLock::Failed;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return InstanceLock::Acquired; // fd deliberately never closed
    const int error = errno;
    ::close(fd);
    return error == EWOULDBLOCK ? InstanceLock::AlreadyHeld : InstanceLock::Failed;
}

} // namespace Platform
