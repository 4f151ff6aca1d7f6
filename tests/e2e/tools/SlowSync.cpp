// Preloaded into a program (LD_PRELOAD) so that each fsync and fdatasync takes
// E2E_SLOW_SYNC_MS milliseconds longer: a database write then lasts long enough for a kill -9
// to land inside it.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>

namespace {

void Delay()
{
    static const long ms = [] {
        const char *text = std::getenv("E2E_SLOW_SYNC_MS");
        return text ? std::strtol(text, nullptr, 10) : 0L;
    }();
    if (ms > 0)
        usleep(useconds_t(ms * 1000));
}

template <typename F>
F Next(const char *name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" int fsync(int fd)
{
    static const auto next = Next<int (*)(int)>("fsync");
    Delay();
    return next(fd);
}

extern "C" int fdatasync(int fd)
{
    static const auto next = Next<int (*)(int)>("fdatasync");
    Delay();
    return next(fd);
}
