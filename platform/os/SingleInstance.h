#pragma once

#include <QString>

namespace Platform {

enum class InstanceLock { Acquired, AlreadyHeld, Failed };

// Stands in for a named mutex created owned and never released: an exclusive flock on a
// per-user file named after it in a folder closed to other users (the runtime folder when it
// is private, else "vornex" in the user's state folder, $XDG_STATE_HOME or ~/.local/state).
// The descriptor stays open until the process ends, when the kernel drops the lock (also on a
// crash). Only AlreadyHeld refuses a start; any other failure lets the program run.
InstanceLock CreateNamedLock(const QString &name);

// Where the lock of that name lives (for tests and messages); empty when no private folder
// can be had.
QString NamedLockPath(const QString &name);

} // namespace Platform
