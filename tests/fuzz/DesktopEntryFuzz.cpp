// The .desktop reader: whatever it reads, written out again as a plain entry, reads the same;
// the Exec line's arguments are its shell words less the field codes.

#include "FuzzCheck.h"

#include "platform/os/DesktopEntry.h"
#include "platform/os/ShellWords.h"

#include <QByteArray>

namespace {

// The string escapes the reader undoes; every blank as \s, so trimming cannot touch it.
QString Escape(const QString &value)
{
    QString out;
    for (QChar c : value) {
        switch (c.unicode()) {
        case ' ': out += QLatin1String("\\s"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\t': out += QLatin1String("\\t"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\\': out += QLatin1String("\\\\"); break;
        default: out += c; break;
        }
    }
    return out;
}

QByteArray Write(const Platform::DesktopEntry &entry)
{
    QString text = QStringLiteral("[Desktop Entry]\n");
    const auto line = [&](const char *key, const QString &value) {
        text += QLatin1String(key) + QLatin1Char('=') + Escape(value) + QLatin1Char('\n');
    };
    line("Type", entry.type);
    line("Exec", entry.exec);
    line("TryExec", entry.tryExec);
    line("Path", entry.path);
    line("Icon", entry.icon);
    line("URL", entry.url);
    line("Terminal", entry.terminal ? QStringLiteral("true") : QStringLiteral("false"));
    return text.toUtf8();
}

bool Same(const Platform::DesktopEntry &a, const Platform::DesktopEntry &b)
{
    return a.type == b.type && a.exec == b.exec && a.tryExec == b.tryExec && a.path == b.path
           && a.icon == b.icon && a.url == b.url && a.terminal == b.terminal;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    const QByteArray contents(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto entry = Platform::ParseDesktopEntry(contents);
    FUZZ_CHECK(!entry || contents.contains("[Desktop Entry]"));
    if (!entry)
        return 0;

    const auto again = Platform::ParseDesktopEntry(Write(*entry));
    FUZZ_CHECK(again && Same(*entry, *again));

    const QStringList arguments = Platform::DesktopExecArguments(entry->exec);
    const QStringList words = Platform::SplitShellWords(entry->exec);
    FUZZ_CHECK(arguments.size() <= words.size());
    if (!entry->exec.contains(QLatin1Char('%')))
        FUZZ_CHECK(arguments == words);
    return 0;
}
