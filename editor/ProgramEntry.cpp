/*
 * Holds the editor's start data as a function-local static made on the first call, and hands it to
 * the shared platform routines for the refusal and the run, together with a factory that makes the
 * editor's TForm1.
 */
#include "ProgramEntry.h"

#include "main.h"
#include "platform/controls/ProgramStart.h"
#include "shared/DataFormat.h"

namespace Cendrix {

const Platform::ProgramStart &Start()
{
    static const Platform::ProgramStart start{
        DataFormat::kMutexName,
        QStringLiteral("数据库已打开，请关闭软件后再使用配置工具！"),
        QStringLiteral("错误"),
        QStringLiteral("Vornex 配置"),
    };
    return start;
}

void ShowStartRefusal()
{
    Platform::ShowStartRefusal(Start());
}

int RunProgram(int &argc, char **argv)
{
    return Platform::RunProgram(argc, argv, Start(), [] { return std::make_unique<TForm1>(); });
}

} // namespace Cendrix
