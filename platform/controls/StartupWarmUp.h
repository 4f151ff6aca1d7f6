#pragma once

// What a first paint needs that no widget has to do itself: Qt's font database, with the
// fallbacks of the design's font. A thread of its own loads it while the form is being made,
// which measures no text until it is shown; the form then finds the database ready. The
// database is thread-safe, so a form that asks first only waits for what is still loading.

#include <memory>

class QThread;

namespace Platform {

class StartupWarmUp
{
public:
    StartupWarmUp(); // starts the thread: the application must exist, its fonts be substituted
    ~StartupWarmUp(); // waits for it
    StartupWarmUp(const StartupWarmUp &) = delete;
    StartupWarmUp &operator=(const StartupWarmUp &) = delete;

private:
    std::unique_ptr<QThread> m_thread;
};

} // namespace Platform
