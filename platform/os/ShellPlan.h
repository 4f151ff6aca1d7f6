#pragma once

// The first half of the shell's "open": deciding what a target means on this desktop and what
// to run for it, without running anything. ShellExecute (Shell.h) carries the plan out.

#include <QString>
#include <QStringList>
#include <functional>

namespace Platform {

// What planning may ask of the machine; tests give their own.
struct ShellEnvironment
{
    QString homeFolder;
    QString currentFolder;   // where relative targets and started programs live
    QString documentsFolder;
    QString trashFolder;     // the user's trash ("…/Trash/files")
    // The full path of an installed program, or an empty text.
    std::function<QString(const QString &name)> findProgram;

    static ShellEnvironment System();
};

enum class ShellFailure {
    None,
    NotFound,           // no such file or folder
    NoProgram,          // nothing here can open it
    UnknownShellFolder, // "::{…}" that names no folder we know
    StartFailed,        // the program would not start (set by the execution)
};

struct ShellPlan
{
    ShellFailure failure = ShellFailure::None; // None: run `program`
    QString program;          // absolute path
    QStringList arguments;
    QString workingDirectory;
};

// `file` and `parameters` as the launcher hands them to the shell's "open".
ShellPlan PlanShellOpen(const QString &file, const QString &parameters, const ShellEnvironment &env);

} // namespace Platform
