/*
 * Checks the platform layer's message-box helpers without showing any window: a MessageRecorder
 * collects each MessageRequest in its shown vector and answers it itself. The tests cover how
 * ErrorBoxText ends a message, and how Guarded runs a handler, turns anything thrown into one
 * error box and returns false. They also cover how CurrentExceptionMessage names whatever a catch
 * (...) holds, and which caption, icon and buttons each kind of box gets. SetApplicationTitle runs
 * before any box whose caption must be that title.
 */
#include "platform/controls/Application.h"
#include "platform/controls/Conversions.h"
#include "platform/controls/Exceptions.h"
#include "MessageRecorder.h"
#include "PrintQString.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

// A full stop is added only when the last character compares greater than '.'. 'e' and a CJK
// character get one; '.', '!' and '-' all sort at or below '.' and leave the text alone. An empty
// string stays empty rather than becoming ".".
TEST(DefaultErrorBox, FullStopAddedWhenTheLastCharacterSortsAfterIt)
{
    EXPECT_EQ(Platform::ErrorBoxText(QStringLiteral("SQLite3 error: no such table: 设置")),
              QStringLiteral("SQLite3 error: no such table: 设置."));
    EXPECT_EQ(Platform::ErrorBoxText(QStringLiteral("SQLite3 error: database is not connected.")),
              QStringLiteral("SQLite3 error: database is not connected."));
    EXPECT_EQ(Platform::ErrorBoxText(QStringLiteral("value")), QStringLiteral("value."));
    EXPECT_EQ(Platform::ErrorBoxText(QStringLiteral("done!")), QStringLiteral("done!")); // '!' < '.'
    EXPECT_EQ(Platform::ErrorBoxText(QStringLiteral("a-")), QStringLiteral("a-"));
    EXPECT_EQ(Platform::ErrorBoxText(QString()), QString());
}

// Guarded runs the lambda and catches what leaves it. A handler that returns normally yields true
// and records nothing, so exactly one box is expected after both calls.
TEST(DefaultErrorBox, TheCatcherShowsWhatLeavesAHandlerAndGoesOn)
{
    TestSupport::MessageRecorder boxes;
    const std::vector<Platform::MessageRequest> &shown = boxes.shown;
    Platform::SetApplicationTitle(QStringLiteral("Vornex"));

    bool after = false;
    EXPECT_FALSE(Platform::Guarded([&] {
        throw Platform::EConvertError(QStringLiteral("''x'' is not a valid integer value"));
        // Never reached, because the throw leaves the lambda first; the check below proves the
        // handler stopped there.
        after = true;
    }));
    EXPECT_FALSE(after);
    EXPECT_TRUE(Platform::Guarded([] {}));

    ASSERT_EQ(shown.size(), 1u);
    // The message gets its full stop from the same rule ErrorBoxText applies.
    EXPECT_EQ(shown[0].text, QStringLiteral("''x'' is not a valid integer value."));
    EXPECT_EQ(shown[0].caption, QStringLiteral("Vornex"));
    EXPECT_EQ(shown[0].icon, Platform::MessageIcon::Error);
    EXPECT_EQ(shown[0].buttons, Platform::MessageButtons::Ok);
}

// A QString can hold a NUL. The box must carry all of "6", NUL, "39" inside the conversion
// message, so the expected text is built with arg() from the same string rather than from a
// literal that would stop at the NUL.
TEST(DefaultErrorBox, ShowsAStoredTextWholeAlsoPastANul)
{
    TestSupport::MessageRecorder boxes;
    const std::vector<Platform::MessageRequest> &shown = boxes.shown;
    const QString height = QStringLiteral("6") + QChar(0) + QStringLiteral("39");
    EXPECT_FALSE(Platform::Guarded([&] { Platform::StrToInt(height); }));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, QStringLiteral("''%1'' is not a valid integer value.").arg(height));
}

// What a silent catch (...) reports of the exception it holds: our own message whole (past a
// NUL too), a standard exception's what(), and for anything else that it was unknown.
TEST(CurrentExceptionMessage, NamesWhatWasCaught)
{
    const QString stored = QStringLiteral("6") + QChar(0) + QStringLiteral("39");
    const struct
    {
        const char *what;
        std::function<void()> raise;
        QString message;
    } cases[] = {
        {"ours", [&] { throw Platform::EConvertError(stored); }, stored},
        {"standard", [] { throw std::out_of_range("List index out of bounds"); },
         QStringLiteral("List index out of bounds")},
        {"anything else", [] { throw 42; }, QStringLiteral("unknown exception")},
    };
    for (const auto &c : cases) {
        QString message;
        try {
            c.raise();
        } catch (...) {
            // Called inside the catch block, while the exception is still the current one.
            message = Platform::CurrentExceptionMessage();
        }
        EXPECT_EQ(message, c.message) << c.what;
    }
}

// The recorder answers every box with No, so AskYesNo returns false. A question shows its own
// caption and Yes as its default button, while ShowPlainMessage falls back to the title set just
// before it, with no icon.
TEST(MessageBoxes, QuestionAndPlainMessageShapes)
{
    TestSupport::MessageRecorder boxes(Platform::MessageResult::No);
    const std::vector<Platform::MessageRequest> &shown = boxes.shown;
    Platform::SetApplicationTitle(QStringLiteral("Vornex 配置"));
    EXPECT_FALSE(Platform::AskYesNo(QStringLiteral("sure?"), QStringLiteral("删除软件")));
    Platform::ShowPlainMessage(QStringLiteral("基本设置修改成功！"));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].caption, QStringLiteral("删除软件"));
    EXPECT_EQ(shown[0].buttons, Platform::MessageButtons::YesNo);
    EXPECT_EQ(shown[0].icon, Platform::MessageIcon::Question);
    EXPECT_EQ(shown[0].defaultButton, Platform::MessageResult::Yes);
    EXPECT_EQ(shown[1].caption, QStringLiteral("Vornex 配置"));
    EXPECT_EQ(shown[1].icon, Platform::MessageIcon::None);
}

} // namespace
