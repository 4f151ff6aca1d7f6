#include "platform/os/DesktopEntry.h"

#include "platform/os/ShellWords.h"

#include <QFile>

namespace Platform {

namespace {

// The string escapes of a value: \s \n \t \r \\ ; any other backslash pair stays as it is,
// so the Exec line's own quoting (\" \$ …) reaches the word splitter intact.
QString UnescapeValue(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value[++i];
        switch (next.unicode()) {
        case 's': out += QLatin1Char(' '); break;
        case 'n': out += QLatin1Char('\n'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case '\\': out += QLatin1Char('\\'); break;
        default:
            out += c;
            out += next;
            break;
        }
    }
    return out;
}

bool IsFieldCode(QChar c)
{
    return QStringLiteral("fFuUdDnNickvm").contains(c);
}

} // namespace

std::optional<DesktopEntry> ReadDesktopEntry(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Desktop files are small; a huge one is not a desktop file.
    if (f.size() > 1024 * 1024)
        return std::nullopt;
    return ParseDesktopEntry(f.readAll());
}

std::optional<DesktopEntry> ParseDesktopEntry(const QByteArray &contents)
{
    DesktopEntry entry;
    bool inGroup = false;
    bool seenGroup = false;
    const QList<QByteArray> lines = contents.split('\n');
    for (const QByteArray &raw : lines) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line == QLatin1String("[Desktop Entry]");
            seenGroup = seenGroup || inGroup;
            continue;
        }
        if (!inGroup)
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        const QString value = UnescapeValue(line.mid(eq + 1).trimmed());
        if (key == QLatin1String("Type"))
            entry.type = value;
        else if (key == QLatin1String("Exec"))
            entry.exec = value;
        else if (key == QLatin1String("TryExec"))
            entry.tryExec = value;
        else if (key == QLatin1String("Path"))
            entry.path = value;
        else if (key == QLatin1String("Icon"))
            entry.icon = value;
        else if (key == QLatin1String("URL"))
            entry.url = value;
        else if (key == QLatin1String("Terminal"))
            entry.terminal = value == QLatin1String("true");
    }
    if (!seenGroup)
        return std::nullopt;
    return entry;
}

QStringList DesktopExecArguments(const QString &exec)
{
    QStringList arguments;
    for (const QString &word : SplitShellWords(exec)) {
        // A field code standing alone is an argument we have nothing for: drop it whole.
        if (word.size() == 2 && word[0] == QLatin1Char('%') && IsFieldCode(word[1]))
            continue;
        QString cleaned;
        for (qsizetype i = 0; i < word.size(); ++i) {
            if (word[i] == QLatin1Char('%') && i + 1 < word.size()) {
                const QChar code = word[++i];
                if (code == QLatin1Char('%'))
                    cleaned += QLatin1Char('%');
                // Any other code inside a word expands to nothing.
                continue;
            }
            cleaned += word[i];
        }
        arguments << cleaned;
    }
    return arguments;
}

} // namespace Platform
