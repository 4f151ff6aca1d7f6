#pragma once

#include <QString>
#include <QStringList>

namespace Platform {

// POSIX shell word splitting, without expansion: blanks separate, quotes and backslashes group,
// "|", "$", "*" and "~" are plain characters. An unclosed quote runs to the end of the text.
QStringList SplitShellWords(const QString &text);

} // namespace Platform
