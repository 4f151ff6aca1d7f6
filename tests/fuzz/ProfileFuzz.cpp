// The profile reader: any file decodes to some text; every value found is one trimmed line of
// it, and a value written back between quotes reads back exactly.

#include "FuzzCheck.h"

#include "platform/controls/IniFile.h"

#include <QByteArray>
#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = Platform::DecodeProfileText(bytes);

    // The skin's seven keys, and a name the input itself may spell in any case.
    static const QStringList kKeys = {
        QStringLiteral("标题栏字体色"), QStringLiteral("分类栏字体色"), QStringLiteral("按钮字体色"),
        QStringLiteral("按钮背景色"),   QStringLiteral("按钮边框色"),   QStringLiteral("按下时背景"),
        QStringLiteral("焦点按钮字体色"), QStringLiteral("key")};
    for (const QString &key : kKeys) {
        const auto value = Platform::FindProfileString(text, QStringLiteral("Vornex"), key);
        if (!value)
            continue;
        FUZZ_CHECK(!value->contains(QLatin1Char('\n')) && !value->contains(QLatin1Char('\r')));
        FUZZ_CHECK(text.contains(*value));

        const QString written = QStringLiteral("[vornex]\r\n") + key + QStringLiteral("=\"") + *value
                                + QStringLiteral("\"\r\n");
        const auto back = Platform::FindProfileString(written, QStringLiteral("VORNEX"), key);
        FUZZ_CHECK(back && *back == *value);
    }
    return 0;
}
