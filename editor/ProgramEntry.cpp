#include "ProgramEntry.h"

#include "Application.h"
#include "DataFormat.h"
#include "SingleInstance.h"
#include "main.h"

#include <QApplication>

namespace Cendrix {

void ShowStartRefusal()
{
    Platform::MessageRequest request;
    request.text = QStringLiteral("数据库已打开，请关闭软件后再使用配置工具！");
    request.caption = QStringLiteral("错误");
    Platform::ShowMessage(request);
}

int RunProgram(int &argc, char **argv)
{
    // First of all, before the application exists: the launcher and the editor never share
    // data.db. The lock is held until the process ends.
    if (Platform::CreateNamedLock(DataFormat::kMutexName) == Platform::InstanceLock::AlreadyHeld) {
        QApplication app(argc, argv); // only to show the box
        ShowStartRefusal();
        return 0;
    }

    QApplication app(argc, argv);
    Platform::SetApplicationTitle(QStringLiteral("Vornex 配置"));
    Platform::InstallFontSubstitutions();

    TForm1 form;
    form.show();
    return QApplication::exec();
}

} // namespace Cendrix
