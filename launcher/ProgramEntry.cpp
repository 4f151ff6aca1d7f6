/*
 * Holds the launcher's single start description, a static built on first use, and hands it both to
 * the refusal box and to the platform's run loop, along with a factory that builds the form.
 */
#include "ProgramEntry.h"

#include "Unit1.h"
#include "platform/controls/ProgramStart.h"
#include "shared/DataFormat.h"

#include <QCoreApplication>

namespace Tarnelo {

const Platform::ProgramStart &Start()
{
    static const Platform::ProgramStart start{
        DataFormat::kMutexName,
        QStringLiteral("数据库已锁定，请关闭相应软件后再运行！"),
        QStringLiteral("提醒"),
        QStringLiteral("Vornex"),
        // Hiding the form must not end the program; its completed close does.
        false,
    };
    return start;
}

void ShowStartRefusal()
{
    Platform::ShowStartRefusal(Start());
}

int RunProgram(int &argc, char **argv)
{
    return Platform::RunProgram(argc, argv, Start(), [] {
        // OpenHeaderFirst fills only the first category's buttons before the first paint; the
        // other categories' buttons follow after it.
        auto form = std::make_unique<TForm1>(nullptr, BarBuild::OpenHeaderFirst);
        QObject::connect(form.get(), &TForm1::Closed, qApp, &QCoreApplication::quit,
                         Qt::QueuedConnection);
        return form;
    });
}

} // namespace Tarnelo
