#pragma once

// The application object's part that the forms rely on: its title (the caption of message and
// error boxes), the message-box seam, the default error box and the catcher every handler
// runs through.

#include <QString>
#include <functional>
#include <utility>

class QWidget;

namespace Platform {

struct ShellError;

void SetApplicationTitle(const QString &title);
QString ApplicationTitle();

// Fonts: "宋体"/"SimSun" are drawn by one CJK family rather than glyph by glyph.
void InstallFontSubstitutions();

// Qt's own texts (the standard buttons, the file dialog, the text boxes' context menus) in the
// system's language, as the programs' own texts are; under a C or English locale they stay
// English. Call once the application exists.
void InstallQtTranslations();

// --- Message boxes -------------------------------------------------------------------------

enum class MessageButtons { Ok, YesNo };
enum class MessageIcon { None, Information, Question, Warning, Error };
enum class MessageResult { Ok, Yes, No };

struct MessageRequest
{
    QWidget *owner = nullptr;
    QString text;
    QString caption;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    MessageResult defaultButton = MessageResult::Ok;
};

// Every box of the programs goes through here. Tests install a handler that records the
// request and answers it; an empty handler restores the real QMessageBox.
using MessageHandler = std::function<MessageResult(const MessageRequest &)>;
void SetMessageHandler(MessageHandler handler);
MessageResult ShowMessage(const MessageRequest &request);

// The framework's plain message box: the text, the application title as caption, OK.
void ShowPlainMessage(const QString &text, QWidget *owner = nullptr);
// The Yes/No question with a question icon and Yes as default, under its own caption.
bool AskYesNo(const QString &text, const QString &caption, QWidget *owner = nullptr);

// The shell's own box for a target it cannot open (ShellExecute's error): its text under its
// caption, the error icon, OK, owned by `owner`.
void ShowShellError(const ShellError &error, QWidget *owner);

// --- Errors ---------------------------------------------------------------------------------

// The default error box: the message with "." added when its last character sorts after ".",
// the application title as caption, OK, the error icon.
void ShowErrorBox(const QString &message);
QString ErrorBoxText(const QString &message);

// Runs one event handler; an exception that leaves it is shown in the default error box, so
// none ever crosses Qt's event loop. Returns false when the handler raised.
bool RunGuarded(const std::function<void()> &handler);

// The message of the exception being handled, for a catch (...) that shows nothing but reports
// it elsewhere: ours and std::exception give their message, anything else "unknown exception".
// Only for use inside a catch block.
QString CurrentExceptionMessage();

template <typename F>
bool Guarded(F &&handler)
{
    return RunGuarded(std::function<void()>(std::forward<F>(handler)));
}

// A slot that runs `method` of `object` through the catcher, for every binding of an event
// to its handler: connect(Button8, &QPushButton::clicked, this, GuardedSlot(this,
// &TForm1::Button8Click)). The slot takes the handler's own arguments; a signal may carry more.
template <typename T, typename... Args>
auto GuardedSlot(T *object, void (T::*method)(Args...))
{
    return [object, method](Args... args) {
        Guarded([&] { (object->*method)(std::forward<Args>(args)...); });
    };
}

} // namespace Platform
