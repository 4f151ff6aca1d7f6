/*
 * Splits text into words in one left-to-right scan driven by a small state machine. The quote mode
 * decides how each character is read, `word` gathers the current word, and `inWord` records that a
 * word has begun even while it is empty, so '' yields one empty word. Inside single quotes nothing
 * is special; inside double quotes a backslash escapes only the five characters listed.
 */
#include "platform/os/ShellWords.h"

namespace Platform {

QStringList SplitShellWords(const QString &text)
{
    QStringList words;
    QString word;
    bool inWord = false; // a quoted empty text is a word too
    enum class Quote { None, Single, Double } quote = Quote::None;

    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const bool hasNext = i + 1 < text.size();
        switch (quote) {
        case Quote::Single:
            if (c == QLatin1Char('\''))
                quote = Quote::None;
            else
                word += c;
            continue;
        case Quote::Double:
            if (c == QLatin1Char('"')) {
                quote = Quote::None;
            } else if (c == QLatin1Char('\\') && hasNext
                       && QStringLiteral("$`\"\\\n").contains(text[i + 1])) {
                // A backslash-newline inside double quotes adds nothing; the other escaped
                // characters are added without their backslash.
                if (text[++i] != QLatin1Char('\n'))
                    word += text[i];
            } else {
                word += c;
            }
            continue;
        case Quote::None:
            break;
        }
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) {
            // Runs of blanks give no empty words, because inWord is false after the first blank.
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
            continue;
        }
        inWord = true;
        if (c == QLatin1Char('\'')) {
            quote = Quote::Single;
        } else if (c == QLatin1Char('"')) {
            quote = Quote::Double;
        } else if (c == QLatin1Char('\\') && hasNext) {
            if (text[++i] != QLatin1Char('\n')) // backslash-newline joins lines
                word += text[i];
            else if (word.isEmpty())
                inWord = false;
        } else {
            word += c; // a lone trailing backslash stays itself
        }
    }
    // An unclosed quote runs to the end of the text.
    if (inWord)
        words << word;
    return words;
}

} // namespace Platform
