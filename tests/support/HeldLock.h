#pragma once

// Another connection holding a lock on a database file for a while, from a thread of its own
// as another process would hold it: the test's thread may wait in SQLite's busy handler in
// the meantime, and the lock still goes when its time is up.

#include "shared/Sqlite3Wrap.h"

#include <QString>

#include <chrono>
#include <exception>
#include <future>
#include <thread>

namespace TestSupport {

class HeldLock
{
public:
    // Returns once `begin` ("begin immediate;", "begin exclusive;") holds; the lock is rolled
    // back `hold` later. Raises what the open or `begin` raised.
    HeldLock(const QString &file, std::chrono::milliseconds hold,
             const QString &begin = QStringLiteral("begin immediate;"))
    {
        std::promise<void> taken;
        std::future<void> holds = taken.get_future();
        m_thread = std::thread([file, hold, begin, taken = std::move(taken)]() mutable {
            TSQLite3Database db;
            try {
                db.Open(file);
                db.Execute(begin);
            } catch (...) {
                taken.set_exception(std::current_exception());
                return;
            }
            taken.set_value();
            std::this_thread::sleep_for(hold);
            db.Close(); // rolls the open transaction back
        });
        try {
            holds.get();
        } catch (...) {
            m_thread.join();
            throw;
        }
    }
    ~HeldLock() { m_thread.join(); }
    HeldLock(const HeldLock &) = delete;
    HeldLock &operator=(const HeldLock &) = delete;

private:
    std::thread m_thread;
};

} // namespace TestSupport
