/*
 * Routes shell requests to the handler SetShellHandler last installed, splits text into words at
 * single spaces, and gives every path a null icon.
 */
#include "Shell.h"

// Placeholder until the shell layer lands.
namespace Platform {
namespace {
ShellHandler g_handler;
}
void SetShellHandler(ShellHandler handler) { g_handler = std::move(handler); }
void ShellExecute(QWidget *owner, const QString &verb, const QString &file, const QString &parameters)
{
    // With no handler installed, the request is dropped without any error.
    if (g_handler)
        g_handler(ShellRequest{owner, verb, file, parameters});
}
// Runs of spaces yield no empty words: "a  b" gives two words.
QStringList SplitShellWords(const QString &text) { return text.split(QLatin1Char(' '), Qt::SkipEmptyParts); }
QIcon ShellIconFor(const QString &) { return QIcon(); }
} // namespace Platform
