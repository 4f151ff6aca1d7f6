#include "platform/os/RegularFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

// Closes the descriptor on every way out.
struct Descriptor
{
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

std::optional<QByteArray> ReadResource(const QString &path, qint64 maxSize)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxSize)
        return std::nullopt;
    return file.readAll();
}

} // namespace

std::optional<QByteArray> ReadRegularFile(const QString &path, qint64 maxSize)
{
    if (path.isEmpty() || maxSize < 0)
        return std::nullopt;
    if (path.startsWith(QLatin1Char(':')))
        return ReadResource(path, maxSize);

    // O_NONBLOCK: opening a FIFO returns at once instead of waiting for a writer; for a regular
    // file it changes nothing. O_NOCTTY: a terminal device never becomes ours.
    const Descriptor file{::open(QFile::encodeName(path).constData(),
                                 O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0)
        return std::nullopt;
    struct stat info {};
    if (::fstat(file.fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > maxSize)
        return std::nullopt;

    // The file may grow while it is read: one byte more than allowed is read to see that.
    QByteArray bytes(qsizetype(info.st_size) + 1, Qt::Uninitialized);
    qint64 got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(file.fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        got += n;
        if (got == bytes.size() && got <= maxSize)
            bytes.resize(qsizetype(std::min<qint64>(maxSize + 1, got * 2)));
    }
    if (got > maxSize)
        return std::nullopt;
    bytes.truncate(qsizetype(got));
    return bytes;
}

} // namespace Platform
