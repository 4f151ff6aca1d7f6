/*
 * ShellExecute either passes each request to the installed ShellHandler, or plans the open with
 * PlanShellOpen against the real system and starts the planned program detached. Any planning or
 * start failure becomes a ShellError whose caption is the target's short name and whose text is
 * the fixed message for that ShellFailure.
 */
#include "platform/os/Shell.h"

#include "platform/os/ProcessSpawn.h"
#include "platform/os/ShellPlan.h"

#include <QFileInfo>

#include <cstring>

namespace Platform {

namespace {

// Empty until SetShellHandler installs one; while set, every request goes to it and no error is
// ever reported.
ShellHandler g_handler;

// The box names the target by its file name; a web address or shell folder by itself.
QString TargetCaption(const QString &target)
{
    const QString name = QFileInfo(target).fileName();
    return name.isEmpty() || target.contains(QLatin1String("://")) || target.startsWith(QLatin1String("::"))
               ? target
               : name;
}

// StartFailed adds the strerror text of `error`; None gives an empty text.
QString FailureText(ShellFailure failure, const QString &target, int error)
{
    switch (failure) {
    case ShellFailure::NotFound:
        return QStringLiteral("找不到“%1”。请确定文件名是否正确，然后再试一次。").arg(target);
    case ShellFailure::NoProgram:
        return QStringLiteral("无法打开“%1”：这台电脑上没有可以打开它的程序。").arg(target);
    case ShellFailure::UnknownShellFolder:
        return QStringLiteral("无法打开“%1”：这不是一个已知的系统文件夹。").arg(target);
    case ShellFailure::StartFailed:
        return QStringLiteral("无法启动“%1”（%2）。")
            .arg(target, QString::fromLocal8Bit(std::strerror(error)));
    case ShellFailure::None:
        break;
    }
    return {};
}

// `error` matters only for StartFailed; the other failures leave it at 0.
ShellError CannotOpen(const QString &target, ShellFailure failure, int error = 0)
{
    return ShellError{TargetCaption(target), FailureText(failure, target, error)};
}

} // namespace

void SetShellHandler(ShellHandler handler)
{
    g_handler = std::move(handler);
}

std::optional<ShellError> ShellExecute(QWidget *owner, const QString &verb, const QString &file,
                                       const QString &parameters)
{
    if (g_handler) {
        g_handler(ShellRequest{owner, verb, file, parameters});
        return std::nullopt;
    }
    // "open" is the only verb we have; an empty verb means the default one, which is "open".
    if (!verb.isEmpty() && verb.compare(QLatin1String("open"), Qt::CaseInsensitive) != 0)
        return CannotOpen(file, ShellFailure::NoProgram);
    const ShellPlan plan = PlanShellOpen(file, parameters, ShellEnvironment::System());
    if (plan.failure != ShellFailure::None)
        return CannotOpen(file, plan.failure);
    // SpawnDetached returns 0 on success, so any nonzero value is the errno of the failed start.
    if (const int error = SpawnDetached(plan.program, plan.arguments, plan.workingDirectory))
        return CannotOpen(file, ShellFailure::StartFailed, error);
    return std::nullopt;
}

} // namespace Platform
