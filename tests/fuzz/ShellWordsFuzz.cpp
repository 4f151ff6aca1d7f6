// Shell word splitting: quoting words and splitting the quoted line gives back the words, and a
// split line quoted again splits the same.

#include "FuzzCheck.h"

#include "platform/os/ShellWords.h"

#include <QRegularExpression>

namespace {

// POSIX single quoting; a ' inside ends the quote, is escaped, and a new quote starts.
QString Quote(const QString &word)
{
    QString quoted = word;
    quoted.replace(QLatin1String("'"), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString QuoteAll(const QStringList &words, const QString &separator)
{
    QStringList quoted;
    for (const QString &word : words)
        quoted << Quote(word);
    return quoted.join(separator);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    const QString text = FuzzText(data, size);

    // The input as words of its own: NUL bytes separate them.
    const QStringList words = text.split(QChar(0));
    FUZZ_CHECK(Platform::SplitShellWords(QuoteAll(words, QStringLiteral(" "))) == words);
    FUZZ_CHECK(Platform::SplitShellWords(QuoteAll(words, QStringLiteral(" \t\n "))) == words);

    // The input as a command line.
    const QStringList split = Platform::SplitShellWords(text);
    FUZZ_CHECK(Platform::SplitShellWords(QuoteAll(split, QStringLiteral(" "))) == split);
    // Blanks only separate: a text without quotes, backslashes or blanks is one word.
    static const QRegularExpression special(QStringLiteral("[ \\t\\n'\"\\\\]"));
    if (!text.isEmpty() && !text.contains(special))
        FUZZ_CHECK(split == QStringList{text});
    return 0;
}
