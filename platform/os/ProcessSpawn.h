#pragma once

// Starting a program the way the shell does: detached (we never wait for it or reap it), in
// its own session, with stdin from /dev/null and none of our descriptors beyond stdout and
// stderr. No shell is involved: `program` is executed with `arguments` as they are.

#include <QString>
#include <QStringList>

namespace Platform {

// 0 when the program was executed, otherwise the errno of the failure (ENOENT, EACCES,
// ENOEXEC, …), also when the working directory cannot be entered.
int SpawnDetached(const QString &program, const QStringList &arguments,
                  const QString &workingDirectory);

} // namespace Platform
