/*
 * Turns a shell target and its parameters into a ShellPlan without running anything: either a
 * program with arguments and a working directory, or a ShellFailure. Everything it learns from
 * outside (folders, where a program is installed) comes through ShellEnvironment, so a caller can
 * supply its own folders and findProgram, while System() fills them from the running system.
 * PlanShellOpen sorts the target in a fixed order (web address, shell folder, missing path,
 * folder, .desktop file, executable, document), and each branch ends in Run or Fail.
 */
#include "platform/os/ShellPlan.h"

#include "platform/os/DesktopEntry.h"
#include "platform/os/ShellTargets.h"
#include "platform/os/ShellWords.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Platform {

namespace {

// Only `failure` is set; program, arguments and folder stay empty.
ShellPlan Fail(ShellFailure failure)
{
    ShellPlan plan;
    plan.failure = failure;
    return plan;
}

// `failure` keeps its default, which callers read as success.
ShellPlan Run(const QString &program, const QStringList &arguments, const QString &folder)
{
    ShellPlan plan;
    plan.program = program;
    plan.arguments = arguments;
    plan.workingDirectory = folder;
    return plan;
}

// Web pages, documents and folders go to the desktop's default application.
ShellPlan OpenWithDesktop(const QString &what, const ShellEnvironment &env)
{
    // An empty result from findProgram means xdg-open is not installed, so nothing can open the
    // target.
    const QString opener = env.findProgram(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return Fail(ShellFailure::NoProgram);
    return Run(opener, {what}, env.currentFolder);
}

// The first of `candidates` that is installed, with its arguments.
ShellPlan RunFirstInstalled(const QList<QStringList> &candidates, const ShellEnvironment &env)
{
    // The first word of each candidate is the program name and the rest are its arguments; the
    // list order is the order of preference. For example, {"gnome-control-center", "printers"}
    // runs the found path with the argument "printers".
    for (const QStringList &candidate : candidates) {
        const QString program = env.findProgram(candidate.first());
        if (!program.isEmpty())
            return Run(program, candidate.mid(1), env.currentFolder);
    }
    return Fail(ShellFailure::NoProgram);
}

// File managers that browse the desktop's virtual locations (computer:///, network:///, trash:///).
const QStringList kLocationBrowsers = {QStringLiteral("nautilus"), QStringLiteral("nemo"),
                                       QStringLiteral("caja")};

QList<QStringList> WithBrowsers(const QString &location)
{
    QList<QStringList> candidates;
    for (const QString &browser : kLocationBrowsers)
        candidates << QStringList{browser, location};
    return candidates;
}

ShellPlan PlanShellFolder(ShellFolder shellFolder, const ShellEnvironment &env)
{
    const auto is = [&](ShellFolder known) { return shellFolder == known; };
    if (is(ShellFolder::Computer)) {
        ShellPlan plan = RunFirstInstalled(WithBrowsers(QStringLiteral("computer:///")), env);
        // With no location browser installed, the root folder opens in the default application
        // instead.
        return plan.failure == ShellFailure::None ? plan : OpenWithDesktop(QStringLiteral("/"), env);
    }
    if (is(ShellFolder::Documents)) {
        // The home folder stands in when documentsFolder is not an existing directory, for example
        // when it is empty.
        const QString folder = QFileInfo(env.documentsFolder).isDir() ? env.documentsFolder
                                                                      : env.homeFolder;
        return OpenWithDesktop(folder, env);
    }
    if (is(ShellFolder::ControlPanel)) {
        return RunFirstInstalled({{QStringLiteral("gnome-control-center")},
                                  {QStringLiteral("systemsettings")},
                                  {QStringLiteral("xfce4-settings-manager")},
                                  {QStringLiteral("mate-control-center")},
                                  {QStringLiteral("cinnamon-settings")},
                                  {QStringLiteral("lxqt-config")}},
                                 env);
    }
    if (is(ShellFolder::Network))
        return RunFirstInstalled(WithBrowsers(QStringLiteral("network:///")), env);
    if (is(ShellFolder::RecycleBin)) {
        ShellPlan plan = RunFirstInstalled(WithBrowsers(QStringLiteral("trash:///")), env);
        if (plan.failure == ShellFailure::None)
            return plan;
        // Without a file manager that knows trash:///, the trash is a plain folder.
        return QFileInfo(env.trashFolder).isDir() ? OpenWithDesktop(env.trashFolder, env)
                                                  : Fail(ShellFailure::NoProgram);
    }
    if (is(ShellFolder::Printers)) {
        return RunFirstInstalled({{QStringLiteral("system-config-printer")},
                                  {QStringLiteral("gnome-control-center"), QStringLiteral("printers")},
                                  {QStringLiteral("systemsettings"), QStringLiteral("kcm_printer_manager")}},
                                 env);
    }
    // Reached by any ShellFolder value not handled above.
    return Fail(ShellFailure::UnknownShellFolder);
}

// A target that ExpandHome changes (a leading "~") is returned as expanded, without cleaning.
// Otherwise the target is taken from currentFolder and cleaned: "../a" from "/home/u/w" gives
// "/home/u/a", and an absolute target stays as it is.
QString ResolvePath(const QString &target, const ShellEnvironment &env)
{
    const QString expanded = ExpandHome(target, env.homeFolder);
    if (expanded != target)
        return expanded;
    return QDir::cleanPath(QDir(env.currentFolder).absoluteFilePath(target));
}

ShellPlan PlanDesktopFile(const QString &file, const ShellEnvironment &env)
{
    const auto entry = ReadDesktopEntry(file);
    // An unreadable file, or one without a [Desktop Entry] group, goes to xdg-open.
    if (!entry)
        return OpenWithDesktop(file, env); // not really one: let the desktop decide
    if (entry->type == QLatin1String("Link"))
        return entry->url.isEmpty() ? Fail(ShellFailure::NoProgram) : OpenWithDesktop(entry->url, env);
    // Types other than Link and Application, such as Directory, also go to the desktop.
    if (entry->type != QLatin1String("Application"))
        return OpenWithDesktop(file, env);

    QStringList words = DesktopExecArguments(entry->exec);
    if (words.isEmpty())
        return Fail(ShellFailure::NoProgram);
    const QString name = words.takeFirst();
    // The Path key, resolved like a target, overrides our own working directory.
    QString folder = env.currentFolder;
    if (!entry->path.isEmpty())
        folder = ResolvePath(entry->path, env);
    QString program;
    // A bare name is searched through findProgram; a name with a slash is taken from the run
    // folder. With Path=/opt/app and Exec=./run, the program is /opt/app/run, but only if it is an
    // executable file.
    if (!name.contains(QLatin1Char('/'))) {
        program = env.findProgram(name);
    } else {
        // A relative program is the one in the folder it runs in, not in ours.
        const QFileInfo info(QDir(folder).absoluteFilePath(name));
        if (info.isFile() && info.isExecutable())
            program = QDir::cleanPath(info.absoluteFilePath());
    }
    if (program.isEmpty())
        return Fail(ShellFailure::NoProgram);

    // When no x-terminal-emulator is found, the program runs directly, without a terminal.
    if (entry->terminal) {
        // A terminal program needs a window to run in; the desktop's default terminal gives one.
        const QString terminal = env.findProgram(QStringLiteral("x-terminal-emulator"));
        if (!terminal.isEmpty())
            return Run(terminal, QStringList{QStringLiteral("-e"), program} + words, folder);
    }
    return Run(program, words, folder);
}

} // namespace

ShellEnvironment ShellEnvironment::System()
{
    ShellEnvironment env;
    env.homeFolder = QDir::homePath();
    env.currentFolder = QDir::currentPath();
    env.documentsFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The trash's files folder under the generic data location, for example
    // ~/.local/share/Trash/files.
    env.trashFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                      + QStringLiteral("/Trash/files");
    env.findProgram = [](const QString &name) { return QStandardPaths::findExecutable(name); };
    return env;
}

ShellPlan PlanShellOpen(const QString &file, const QString &parameters, const ShellEnvironment &env)
{
    if (IsWebAddress(file))
        return OpenWithDesktop(WebAddressUrl(file), env);
    if (IsShellFolderTarget(file)) {
        const std::optional<ShellFolder> folder = ShellFolderNamed(file);
        return folder ? PlanShellFolder(*folder, env) : Fail(ShellFailure::UnknownShellFolder);
    }
    if (file.isEmpty())
        return Fail(ShellFailure::NotFound);

    const QString path = ResolvePath(file, env);
    const QFileInfo info(path);
    if (!info.exists())
        return Fail(ShellFailure::NotFound);
    if (info.isDir())
        return OpenWithDesktop(path, env);
    // This comes before the executable check, so an executable .desktop file is still run by its
    // Exec line, not executed itself.
    if (info.suffix() == QLatin1String("desktop"))
        return PlanDesktopFile(path, env);
    // Only executables receive the parameters, split like shell words; the working directory is
    // our current folder.
    if (info.isExecutable())
        return Run(path, SplitShellWords(parameters), env.currentFolder);
    return OpenWithDesktop(path, env); // documents: the parameters mean nothing to them
}

} // namespace Platform
