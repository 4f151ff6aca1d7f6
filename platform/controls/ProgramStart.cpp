#include "platform/controls/ProgramStart.h"

#include "platform/controls/Application.h"
#include "platform/controls/StartupWarmUp.h"
#include "platform/os/SingleInstance.h"

#include <QApplication>
#include <QWidget>

namespace Platform {

void ShowStartRefusal(const ProgramStart &start)
{
    MessageRequest request;
    request.text = start.refusalText;
    request.caption = start.refusalCaption;
    request.buttons = MessageButtons::Ok;
    request.icon = MessageIcon::None;
    ShowMessage(request);
}

int RunProgram(int &argc, char **argv, const ProgramStart &start,
               const std::function<std::unique_ptr<QWidget>()> &makeForm)
{
    // First of all, before the application exists: the lock is held until the process ends.
    if (CreateNamedLock(start.lockName) == InstanceLock::AlreadyHeld) {
        QApplication app(argc, argv); // only to show the box
        InstallQtTranslations();
        ShowStartRefusal(start);
        return 0;
    }

    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(start.quitOnLastWindowClosed);
    SetApplicationTitle(start.title);
    InstallFontSubstitutions();
    InstallQtTranslations();
    // The font database loads beside the making of the form.
    const StartupWarmUp warmUp;

    const std::unique_ptr<QWidget> form = makeForm();
    form->show();
    return QApplication::exec();
}

} // namespace Platform
