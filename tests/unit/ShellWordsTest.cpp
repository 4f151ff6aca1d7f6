/*
 * Tests for splitting command text into words by POSIX quoting rules, for turning a desktop
 * entry's Exec value into arguments, and for reading the [Desktop Entry] group of a file written
 * to a temporary folder. Splitting does no expansion, so $HOME, ~, globs and command substitutions
 * come back as plain words.
 */
#include "platform/os/DesktopEntry.h"
#include "platform/os/ShellWords.h"
#include "PrintQString.h"
#include "TempFolder.h"
#include "TestFiles.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

struct WordsCase
{
    const char *text;
    QStringList expected;
};

TEST(SplitShellWords, FollowsPosixWordRulesWithoutExpansion)
{
    // Unclosed quotes keep their text as if closed, and a lone trailing backslash stays in its
    // word, so no input is refused.
    const WordsCase cases[] = {
        {"", {}},
        {"   \t ", {}},
        {"a", {"a"}},
        {"  a   b\tc\nd ", {"a", "b", "c", "d"}},
        {"\"a b\" c", {"a b", "c"}},
        {"'a b' c", {"a b", "c"}},
        {"a\" b \"c", {"a b c"}},             // quotes join with the text around them
        {"\"\" ''", {"", ""}},                // empty quoted words are words
        {"a\\ b", {"a b"}},
        {"\\\"x\\\"", {"\"x\""}},
        {"'it'\\''s'", {"it's"}},
        {"\"a \\\" \\\\ \\$ \\` \\x\"", {"a \" \\ $ ` \\x"}}, // inside "": only $ ` \" \\ escape
        {"'\\n \"q\"'", {"\\n \"q\""}},          // inside '': nothing escapes
        {"a|b | c", {"a|b", "|", "c"}},        // no pipes, no shell
        {"$HOME ~ *.txt `id` $(id) ;", {"$HOME", "~", "*.txt", "`id`", "$(id)", ";"}},
        {"a\\\nb", {"ab"}},                    // backslash-newline joins
        {"trailing\\", {"trailing\\"}},
        {"\"unclosed quote", {"unclosed quote"}},
        {"'unclosed", {"unclosed"}},
        {"中文 \"参 数\"", {"中文", "参 数"}},
    };
    for (const WordsCase &c : cases)
        EXPECT_EQ(Platform::SplitShellWords(QString::fromUtf8(c.text)), c.expected) << "text: " << c.text;
}

TEST(DesktopExecArguments, RemovesFieldCodesAndKeepsQuoting)
{
    // Field codes are dropped whether they stand alone or sit inside a word, so --title=%c leaves
    // --title=, and %% becomes one percent sign. Quoting is then undone as in SplitShellWords.
    const WordsCase cases[] = {
        {"firefox %u", {"firefox"}},
        {"gimp-2.10 %U --new", {"gimp-2.10", "--new"}},
        {"app %f %F %d %D %n %N %i %c %k %v %m", {"app"}},
        {"app --title=%c --rate=100%%", {"app", "--title=", "--rate=100%"}},
        {"\"/opt/My App/run\" \"a b\"", {"/opt/My App/run", "a b"}},
        {"sh -c \"echo \\\"hi\\\" \\$HOME\"", {"sh", "-c", "echo \"hi\" $HOME"}},
        {"", {}},
    };
    for (const WordsCase &c : cases)
        EXPECT_EQ(Platform::DesktopExecArguments(QString::fromUtf8(c.text)), c.expected) << "exec: " << c.text;
}

// ASSERT_TRUE needs a void function, so the check lives here; a failed write returns from this
// helper, not from the calling test.
void WriteFile(const QString &path, const QByteArray &content, bool executable = false)
{
    ASSERT_TRUE(WriteTestFile(path, content, executable)) << path.toStdString();
}

TEST(ReadDesktopEntry, ReadsItsOwnGroupOnly)
{
    TempFolder folder;
    // Spaces around = are trimmed, backslash-s reads as a space and a doubled backslash as one,
    // while %U stays in exec. The localised Icon key and every key of the later action group are
    // ignored.
    WriteFile(folder.file("a.desktop"),
              "# comment\n"
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Name=A\n"
              "Exec = \"/opt/a b/run\" --x\\s1 \\\\y %U\n"
              "Icon[zh_CN]=localised\n"
              "Icon=accessories-text-editor\n"
              "Path=/srv/work\n"
              "Terminal=true\n"
              "[Desktop Action New]\n"
              "Exec=other\n"
              "Icon=other\n");
    const auto entry = Platform::ReadDesktopEntry(folder.file("a.desktop"));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->type, QStringLiteral("Application"));
    EXPECT_EQ(entry->exec, QStringLiteral("\"/opt/a b/run\" --x 1 \\y %U"));
    EXPECT_EQ(entry->icon, QStringLiteral("accessories-text-editor"));
    EXPECT_EQ(entry->path, QStringLiteral("/srv/work"));
    EXPECT_TRUE(entry->terminal);

    // A file without a [Desktop Entry] group and a file that does not exist both give no entry.
    WriteFile(folder.file("none.desktop"), "[Other]\nExec=x\n");
    EXPECT_FALSE(Platform::ReadDesktopEntry(folder.file("none.desktop")));
    EXPECT_FALSE(Platform::ReadDesktopEntry(folder.file("missing.desktop")));
}

} // namespace
