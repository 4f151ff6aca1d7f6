/*
 * Reads one value from a profile file. ReadString loads the file's bytes through ReadRegularFile,
 * capped at kMaxProfileFileSize, and turns them into text with DecodeProfileText. It then hands
 * that text to FindProfileString, which scans it line by line. Decoding picks an encoding by the
 * leading mark bytes first, then by whether the bytes are valid UTF-8, and falls back to GB18030.
 * The scanner tracks whether it is before, inside or after the wanted section, and it stops at the
 * first section header after the match. Nothing is cached between calls.
 */
#include "platform/controls/IniFile.h"

#include "platform/os/RegularFile.h"

#include <QStringDecoder>
#include <QStringView>

namespace Platform {

namespace {

// Only space and tab count as blanks; other whitespace, such as a form feed, stays part of a name
// or value.
bool IsBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Returns a view into `text`, not a copy, so the result is valid only while the source string
// lives; an all-blank input gives an empty view.
QStringView TrimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text.at(begin)))
        ++begin;
    while (end > begin && IsBlank(text.at(end - 1)))
        --end;
    return text.sliced(begin, end - begin);
}

// A pair is stripped only when the first and last characters are the same quote mark: `"a"` gives
// a, `'a"` is kept whole, and a lone quote character stays as it is.
QStringView Unquote(QStringView value)
{
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            return value.sliced(1, value.size() - 2);
    }
    return value;
}

// Stateless decoding checks the whole buffer in one call; the decoded text is thrown away and only
// the error flag is used.
bool IsValidUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString unused = decoder.decode(bytes);
    return !decoder.hasError();
}

} // namespace

QString DecodeProfileText(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder decoder(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless);
        return decoder.decode(QByteArrayView(bytes).sliced(2));
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(QByteArrayView(bytes).sliced(3));
    if (IsValidUtf8(bytes))
        return QString::fromUtf8(bytes);
    // Tried only when the bytes are not valid UTF-8; isValid is false when the Qt build has no
    // converter by that name.
    QStringDecoder gb18030("GB18030", QStringConverter::Flag::Stateless);
    if (gb18030.isValid())
        return gb18030.decode(bytes);
    return QString::fromUtf8(bytes); // no converter: the undecodable bytes become U+FFFD
}

std::optional<QString> FindProfileString(const QString &text, const QString &section,
                                         const QString &key)
{
    const QStringView wantedSection = TrimBlanks(section);
    const QStringView wantedKey = TrimBlanks(key);
    enum class Where { Before, Inside, After } where = Where::Before;

    QStringView rest(text);
    while (!rest.isEmpty() && where != Where::After) {
        qsizetype end = 0;
        // A line ends at either CR or LF, so CRLF, CR and LF endings all split the same way; the
        // loop after the slice swallows the whole run of breaks.
        while (end < rest.size() && rest.at(end) != QLatin1Char('\n') && rest.at(end) != QLatin1Char('\r'))
            ++end;
        const QStringView line = TrimBlanks(rest.first(end));
        rest = rest.sliced(end);
        while (!rest.isEmpty() && (rest.front() == QLatin1Char('\n') || rest.front() == QLatin1Char('\r')))
            rest = rest.sliced(1);

        if (line.startsWith(QLatin1Char('['))) {
            // Only the first section of the name is searched, as the system's reader does.
            if (where == Where::Inside) {
                where = Where::After;
                break;
            }
            // A header without a closing bracket takes the rest of the line as its name, so
            // "[Main" matches section Main.
            qsizetype close = line.indexOf(QLatin1Char(']'));
            if (close < 0)
                close = line.size();
            const QStringView name = TrimBlanks(line.sliced(1, close - 1));
            if (name.compare(wantedSection, Qt::CaseInsensitive) == 0)
                where = Where::Inside;
            continue;
        }
        if (where != Where::Inside)
            continue;
        // A line without '=' inside the section is skipped; the value is everything after the
        // first '=', so "a=b=c" read for key a gives b=c.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        if (TrimBlanks(line.first(equals)).compare(wantedKey, Qt::CaseInsensitive) != 0)
            continue;
        // The first matching key wins; a later duplicate in the same section is never reached.
        return Unquote(TrimBlanks(line.sliced(equals + 1))).toString();
    }
    return std::nullopt;
}

QString TIniFile::ReadString(const QString &section, const QString &ident,
                             const QString &defaultValue) const
{
    // A missing, oversized or non-regular file gives no bytes, and so the default.
    const std::optional<QByteArray> bytes = ReadRegularFile(m_fileName, kMaxProfileFileSize);
    if (!bytes)
        return defaultValue;
    return FindProfileString(DecodeProfileText(*bytes), section, ident).value_or(defaultValue);
}

} // namespace Platform
