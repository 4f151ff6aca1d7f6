/*
 * Application-wide services for the forms: the stored title, a replaceable message handler, font
 * substitutions, Qt translations and exception catching. Every box helper fills a MessageRequest
 * and passes it to ShowMessage. ShowMessage hands it to the installed handler when there is one,
 * or else runs a modal QMessageBox. RunGuarded and CurrentExceptionMessage turn any exception into
 * text; the first shows it in the default error box.
 */
#include "platform/controls/Application.h"

#include "platform/controls/ClassicFont.h"
#include "platform/controls/Exceptions.h"
#include "platform/os/Shell.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

namespace Platform {

namespace {
QString g_title;
// When set, it answers every ShowMessage call in place of a real box.
MessageHandler g_handler;

QMessageBox::Icon toQtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Question: return QMessageBox::Question;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::None: break;
    }
    // MessageIcon::None and any value outside the enum give no icon.
    return QMessageBox::NoIcon;
}
} // namespace

void SetApplicationTitle(const QString &title)
{
    // Kept as ours only: Qt appends an application display name to every window title and
    // message-box caption ("Cendrix — Vornex 配置", "删除软件 — Vornex 配置").
    g_title = title;
}

QString ApplicationTitle()
{
    return g_title;
}

void InstallFontSubstitutions()
{
    const QStringList families = {QStringLiteral("WenQuanYi Micro Hei"),
                                  QStringLiteral("Noto Sans CJK SC"),
                                  QStringLiteral("Droid Sans Fallback")};
    // Both the classic family name and "SimSun" map to the same ordered fallback list.
    QFont::insertSubstitutions(kClassicFontFamily, families);
    QFont::insertSubstitutions(QStringLiteral("SimSun"), families);
}

void InstallQtTranslations()
{
    // "qtbase" holds every text of the modules we use; a locale without a catalogue loads none.
    auto *translator = new QTranslator(QCoreApplication::instance());
    // Looks in Qt's translations folder for qtbase_<locale>.qm, falling back to shorter locale
    // names. The translator is parented to the application, and one that fails to load is deleted
    // at once.
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

void SetMessageHandler(MessageHandler handler)
{
    g_handler = std::move(handler);
}

MessageResult ShowMessage(const MessageRequest &request)
{
    if (g_handler)
        return g_handler(request);

    QMessageBox box(toQtIcon(request.icon), request.caption, request.text, QMessageBox::NoButton,
                    request.owner);
    // The default is No only when asked for; any other defaultButton makes Yes the default.
    if (request.buttons == MessageButtons::YesNo) {
        QPushButton *yes = box.addButton(QMessageBox::Yes);
        QPushButton *no = box.addButton(QMessageBox::No);
        box.setDefaultButton(request.defaultButton == MessageResult::No ? no : yes);
        box.exec();
        // Any close that is not a click on Yes, such as Escape, counts as No.
        return box.clickedButton() == yes ? MessageResult::Yes : MessageResult::No;
    }
    // The Ok path ignores defaultButton and always reports Ok.
    box.addButton(QMessageBox::Ok);
    box.exec();
    return MessageResult::Ok;
}

void ShowPlainMessage(const QString &text, QWidget *owner)
{
    MessageRequest request;
    request.owner = owner;
    request.text = text;
    request.caption = ApplicationTitle();
    ShowMessage(request);
}

bool AskYesNo(const QString &text, const QString &caption, QWidget *owner)
{
    MessageRequest request;
    request.owner = owner;
    request.text = text;
    request.caption = caption;
    request.buttons = MessageButtons::YesNo;
    request.icon = MessageIcon::Question;
    request.defaultButton = MessageResult::Yes;
    return ShowMessage(request) == MessageResult::Yes;
}

void ShowShellError(const ShellError &error, QWidget *owner)
{
    MessageRequest request;
    request.owner = owner;
    request.caption = error.caption;
    request.text = error.text;
    request.icon = MessageIcon::Error;
    ShowMessage(request);
}

QString ErrorBoxText(const QString &message)
{
    // Compares the last UTF-16 unit with '.' (0x2E): "File not found" gains a period, while
    // "Done!" (0x21), "a, b," and "x." stay as they are.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void ShowErrorBox(const QString &message)
{
    MessageRequest request;
    request.text = ErrorBoxText(message);
    request.caption = ApplicationTitle();
    request.icon = MessageIcon::Error;
    ShowMessage(request);
}

bool RunGuarded(const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (const Exception &e) {
        ShowErrorBox(e.message());
    } catch (const std::exception &e) {
        ShowErrorBox(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowErrorBox(QStringLiteral("Unknown error"));
    }
    return false;
}

QString CurrentExceptionMessage()
{
    try {
        // Rethrows the exception being handled; outside a catch block this calls std::terminate.
        throw;
    } catch (const Exception &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

} // namespace Platform
