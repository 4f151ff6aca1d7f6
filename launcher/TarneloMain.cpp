#include "TarneloMain.h"

#include "Application.h"
#include "DataFormat.h"
#include "SingleInstance.h"
#include "Unit1.h"

#include <QApplication>

void ShowLockedRefusal()
{
    Platform::MessageRequest request;
    request.owner = nullptr;
    request.text = QStringLiteral("数据库已锁定，请关闭相应软件后再运行！");
    request.caption = QStringLiteral("提醒");
    request.buttons = Platform::MessageButtons::Ok;
    request.icon = Platform::MessageIcon::None;
    Platform::ShowMessage(request);
}

int TarneloMain(int &argc, char **argv)
{
    // First of all, before the application exists: the lock is held until the process ends.
    if (Platform::CreateNamedLock(DataFormat::kMutexName) == Platform::InstanceLock::AlreadyHeld) {
        QApplication app(argc, argv); // only to show the box
        ShowLockedRefusal();
        return 0;
    }

    QApplication app(argc, argv);
    // The form is a tool window, which never counts as the last window; the program ends
    // when the form's close completes, and hiding it must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    Platform::SetApplicationTitle(QStringLiteral("Vornex"));
    Platform::InstallFontSubstitutions();

    TForm1 form;
    QObject::connect(&form, &TForm1::Closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    form.show();
    return app.exec();
}
