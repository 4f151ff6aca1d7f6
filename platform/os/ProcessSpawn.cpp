#include "platform/os/ProcessSpawn.h"

#include <QFile>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace Platform {

namespace {

// Closes every descriptor from `first` up to and including `last`. Async-signal-safe.
void CloseRange(int first, int last)
{
    if (first > last)
        return;
#ifdef SYS_close_range
    if (::syscall(SYS_close_range, unsigned(first), unsigned(last), 0U) == 0)
        return;
#endif
    const long limit = ::sysconf(_SC_OPEN_MAX);
    const int end = last < limit ? last : int(limit > 0 ? limit - 1 : 1023);
    for (int fd = first; fd <= end; ++fd)
        ::close(fd);
}

[[noreturn]] void ReportAndExit(int pipeFd, int error)
{
    [[maybe_unused]] const ssize_t n = ::write(pipeFd, &error, sizeof error);
    ::_exit(127);
}

} // namespace

int SpawnDetached(const QString &program, const QStringList &arguments,
                  const QString &workingDirectory)
{
    // Everything the child needs is made before fork: after it, only async-signal-safe calls.
    const QByteArray path = QFile::encodeName(program);
    const QByteArray folder = QFile::encodeName(workingDirectory);
    std::vector<QByteArray> storage;
    storage.reserve(size_t(arguments.size()) + 1);
    storage.push_back(path);
    for (const QString &argument : arguments)
        storage.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &a : storage)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return errno;

    const pid_t middle = ::fork();
    if (middle < 0) {
        const int error = errno;
        ::close(report[0]);
        ::close(report[1]);
        return error;
    }
    if (middle == 0) {
        // The middle process only makes the real child and leaves, so init adopts that child
        // and nobody has to reap it.
        ::setsid();
        const pid_t child = ::fork();
        if (child != 0)
            ::_exit(child < 0 ? 1 : 0);

        sigset_t none;
        sigemptyset(&none);
        ::pthread_sigmask(SIG_SETMASK, &none, nullptr);

        const int devNull = ::open("/dev/null", O_RDONLY);
        if (devNull >= 0 && devNull != STDIN_FILENO) {
            ::dup2(devNull, STDIN_FILENO);
            ::close(devNull);
        }
        // No descriptor of ours may survive into the program, apart from the report pipe,
        // which closes itself on exec.
        const int keep = report[1];
        ::close(report[0]);
        CloseRange(STDERR_FILENO + 1, keep - 1);
        CloseRange(keep + 1, ~0U >> 1);

        if (!folder.isEmpty() && ::chdir(folder.constData()) != 0)
            ReportAndExit(keep, errno);
        ::execv(path.constData(), argv.data());
        ReportAndExit(keep, errno);
    }

    ::close(report[1]);
    int status = 0;
    while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
    }
    int error = 0;
    ssize_t got;
    do {
        got = ::read(report[0], &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    ::close(report[0]);
    if (got == ssize_t(sizeof error))
        return error; // the child told us why exec failed
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return ECHILD; // the second fork failed
    return 0;
}

} // namespace Platform
