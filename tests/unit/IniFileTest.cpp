/*
 * Pins down how TIniFile::ReadString reads a skin's config.ini: each test writes bytes into a
 * TempFolder, builds a reader on the path and looks keys up. One parameterised suite writes the
 * same skin text in four encodings. Another walks a table of lookup rules: names match in any
 * case, blanks are trimmed, a matching pair of quotes is stripped, the first match wins and the
 * default comes back otherwise. Single tests cover a missing file, a folder, an oversized file and
 * a file that changes between reads. DecodeProfileText is checked directly on the bytes that
 * select each encoding.
 */
#include "platform/controls/IniFile.h"

#include "PrintQString.h"
#include "TempFolder.h"
#include "TestFiles.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

namespace {

using Platform::TIniFile;

// The three marked or UTF-8 names are built by hand so the byte-order mark can be prepended. Any
// other name goes to QStringEncoder, and an unknown one fails the test instead of passing
// unnoticed.
QByteArray Encoded(const QString &text, const char *encoding)
{
    const QByteArray name(encoding);
    if (name == "utf-8")
        return text.toUtf8();
    if (name == "utf-8-bom")
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    if (name == "utf-16le-bom") {
        QStringEncoder encoder(QStringConverter::Utf16LE);
        return QByteArray("\xFF\xFE") + QByteArray(encoder.encode(text));
    }
    QStringEncoder encoder(encoding);
    EXPECT_TRUE(encoder.isValid()) << encoding;
    return encoder.encode(text);
}

// A skin's config.ini as the old platform's tools write it: Chinese key names, CRLF.
const QString kSkinText = QStringLiteral("[Vornex]\r\n"
                                         "标题栏字体色=clWhite\r\n"
                                         "分类栏字体色=$00FFEE\r\n"
                                         "按钮背景色=16773057\r\n");

struct EncodingCase
{
    const char *encoding;
};

class IniFileEncodingTest : public testing::TestWithParam<EncodingCase>
{
};

TEST_P(IniFileEncodingTest, ReadsTheChineseKeys)
{
    TempFolder folder;
    const QByteArray bytes = Encoded(kSkinText, GetParam().encoding);
    // The Chinese key names make the GB18030 bytes differ from UTF-8, so this case really
    // exercises the non-UTF-8 fallback.
    if (QByteArray(GetParam().encoding) == "GB18030") {
        ASSERT_NE(bytes, kSkinText.toUtf8()) << "the fixture must not be UTF-8 as well";
    }
    ASSERT_TRUE(WriteTestFile(folder.file(QStringLiteral("config.ini")), bytes));

    const TIniFile ini(folder.file(QStringLiteral("config.ini")));
    const QString section = QStringLiteral("Vornex");
    EXPECT_EQ(ini.ReadString(section, QStringLiteral("标题栏字体色"), QString()), QStringLiteral("clWhite"));
    EXPECT_EQ(ini.ReadString(section, QStringLiteral("分类栏字体色"), QString()), QStringLiteral("$00FFEE"));
    EXPECT_EQ(ini.ReadString(section, QStringLiteral("按钮背景色"), QString()), QStringLiteral("16773057"));
    // A key absent from an existing section yields the caller's default.
    EXPECT_EQ(ini.ReadString(section, QStringLiteral("按钮字体色"), QStringLiteral("none")), QStringLiteral("none"));
}

INSTANTIATE_TEST_SUITE_P(Encodings, IniFileEncodingTest,
                         testing::Values(EncodingCase{"utf-8"}, EncodingCase{"utf-8-bom"},
                                         EncodingCase{"utf-16le-bom"}, EncodingCase{"GB18030"}));

struct LookupCase
{
    const char *name;
    const char *text;    // the file, UTF-8
    const char *section; // what is asked for
    const char *key;
    const char *expected; // "<default>" when the default comes back
};

// Quotes are stripped only as a matching pair at both ends, after the blanks outside them are
// trimmed, while blanks inside are kept. A repeated key gives its first value, and only the first
// section of a repeated name is searched. A bare CR ends a line just as LF does.
const LookupCase kLookupCases[] = {
    {"plain", "[Vornex]\nkey=value\n", "Vornex", "key", "value"},
    {"section in another case", "[VORNEX]\nkey=value\n", "Vornex", "key", "value"},
    {"key in another case", "[Vornex]\nKeY=value\n", "Vornex", "kEy", "value"},
    {"blanks around names and value", "  [ Vornex ]  \n\t key \t=  value with blanks \t\n", "Vornex", "key",
     "value with blanks"},
    {"double quotes", "[Vornex]\nkey=\"clRed\"\n", "Vornex", "key", "clRed"},
    {"single quotes", "[Vornex]\nkey='clRed'\n", "Vornex", "key", "clRed"},
    {"blanks outside the quotes", "[Vornex]\nkey =  \" clRed \"  \n", "Vornex", "key", " clRed "},
    {"one quote stays", "[Vornex]\nkey=\"clRed\n", "Vornex", "key", "\"clRed"},
    {"mixed quotes stay", "[Vornex]\nkey=\"clRed'\n", "Vornex", "key", "\"clRed'"},
    {"empty quotes", "[Vornex]\nkey=\"\"\n", "Vornex", "key", ""},
    {"empty value", "[Vornex]\nkey=\n", "Vornex", "key", ""},
    {"value holding =", "[Vornex]\nkey=a=b\n", "Vornex", "key", "a=b"},
    {"first of two keys", "[Vornex]\nkey=1\nkey=2\n", "Vornex", "key", "1"},
    {"bare CR line ends", "[Other]\rkey=1\r[Vornex]\rkey=2\r", "Vornex", "key", "2"},
    {"no line end at the end", "[Vornex]\nkey=value", "Vornex", "key", "value"},
    {"key in another section", "[Other]\nkey=value\n[Vornex]\nx=1\n", "Vornex", "key", "<default>"},
    {"key before any section", "key=value\n[Vornex]\n", "Vornex", "key", "<default>"},
    {"missing section", "[Other]\nkey=value\n", "Vornex", "key", "<default>"},
    {"line without =", "[Vornex]\nkey\n", "Vornex", "key", "<default>"},
    {"only the first section of the name", "[Vornex]\nx=1\n[Vornex]\nkey=value\n", "Vornex", "key",
     "<default>"},
    {"empty file", "", "Vornex", "key", "<default>"},
};

class IniFileLookupTest : public testing::TestWithParam<LookupCase>
{
};

TEST_P(IniFileLookupTest, FindsTheValueOrGivesTheDefault)
{
    const LookupCase &c = GetParam();
    TempFolder folder;
    ASSERT_TRUE(WriteTestFile(folder.file(QStringLiteral("config.ini")), QByteArray(c.text)));
    const TIniFile ini(folder.file(QStringLiteral("config.ini")));
    EXPECT_EQ(ini.ReadString(QString::fromUtf8(c.section), QString::fromUtf8(c.key), QStringLiteral("<default>")),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Lookups, IniFileLookupTest, testing::ValuesIn(kLookupCases),
                         [](const testing::TestParamInfo<LookupCase> &caseInfo) {
                             // gtest accepts only letters, digits and underscores in parameter
                             // names, so every other byte becomes '_'; "value holding =" becomes
                             // "value_holding__". The cast to unsigned char keeps bytes of 0x80
                             // and above in the range isalnum accepts. Case names must stay
                             // distinct after this mapping.
                             std::string name;
                             for (const char *p = caseInfo.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST(IniFile, AMissingFileGivesTheDefault)
{
    TempFolder folder;
    const TIniFile ini(folder.file(QStringLiteral("nowhere/config.ini")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Vornex"), QStringLiteral("标题栏字体色"), QString()), QString());
    EXPECT_EQ(ini.ReadString(QStringLiteral("Vornex"), QStringLiteral("标题栏字体色"), QStringLiteral("x")),
              QStringLiteral("x"));
}

TEST(IniFile, AFolderInPlaceOfTheFileGivesTheDefault)
{
    TempFolder folder;
    // A folder named config.ini makes the path exist but be unreadable as a file.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("config.ini")));
    const TIniFile ini(folder.file(QStringLiteral("config.ini")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Vornex"), QStringLiteral("key"), QStringLiteral("x")), QStringLiteral("x"));
}

TEST(IniFile, EveryReadGoesToTheFile)
{
    // No content is cached: a reader made before the file exists sees each later rewrite, and sees
    // the default again once the file is removed.
    TempFolder folder;
    const QString path = folder.file(QStringLiteral("config.ini"));
    const TIniFile ini(path); // made before the file exists, as creating a reader only records the path
    const QString section = QStringLiteral("Vornex");
    const QString key = QStringLiteral("按钮字体色");
    EXPECT_EQ(ini.ReadString(section, key, QString()), QString());

    ASSERT_TRUE(WriteTestFile(path, QStringLiteral("[Vornex]\n按钮字体色=clRed\n").toUtf8()));
    EXPECT_EQ(ini.ReadString(section, key, QString()), QStringLiteral("clRed"));

    ASSERT_TRUE(WriteTestFile(path, QStringLiteral("[Vornex]\n按钮字体色=clBlue\n").toUtf8()));
    EXPECT_EQ(ini.ReadString(section, key, QString()), QStringLiteral("clBlue"));

    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(ini.ReadString(section, key, QStringLiteral("gone")), QStringLiteral("gone"));
}

TEST(IniFile, AnOversizedFileReadsAsEmpty)
{
    TempFolder folder;
    QByteArray bytes("[Vornex]\nkey=value\n");
    // The padding makes the file 19 bytes over kMaxProfileFileSize, so even the key on its second
    // line is not found: the limit refuses the whole file.
    bytes += QByteArray(Platform::kMaxProfileFileSize, ' ');
    ASSERT_TRUE(WriteTestFile(folder.file(QStringLiteral("config.ini")), bytes));
    const TIniFile ini(folder.file(QStringLiteral("config.ini")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("Vornex"), QStringLiteral("key"), QStringLiteral("x")), QStringLiteral("x"));
}

struct DecodeCase
{
    const char *name;
    QByteArray bytes;
    const char *expected; // UTF-8
};

TEST(DecodeProfileText, ChoosesTheEncodingByMarkAndValidity)
{
    // A byte-order mark decides first (EF BB BF for UTF-8, FF FE for UTF-16LE). Unmarked bytes
    // that are valid UTF-8 are read as UTF-8, and anything else as GB18030. In the GB18030 case
    // the second byte is not a UTF-8 continuation byte, so UTF-8 is ruled out.
    const DecodeCase cases[] = {
        {"UTF-8", QByteArray("\xE7\xBB\xBF"), "绿"},
        {"UTF-8 with its mark", QByteArray("\xEF\xBB\xBF\xE7\xBB\xBF"), "绿"},
        {"UTF-16LE with its mark", QByteArray("\xFF\xFE\xFF\x7E", 4), "绿"},
        {"GB18030, not valid UTF-8", QByteArray("\xC2\xCC"), "绿"},
        {"plain ASCII", QByteArray("clRed"), "clRed"},
    };
    for (const DecodeCase &c : cases) {
        EXPECT_EQ(Platform::DecodeProfileText(c.bytes), QString::fromUtf8(c.expected)) << c.name;
    }
}

} // namespace
