#pragma once

// Stands in for the shell's "open" verb. Its icon lookup is in ShellIcon.h, word splitting in
// ShellWords.h.

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace Platform {

struct ShellRequest
{
    QWidget *owner = nullptr; // the window that asks, which owns the error box
    QString verb;       // "open"
    QString file;       // target: web address, shell folder "::{…}", program, document, folder
    QString parameters; // split like shell words for programs; ignored for documents
};

// What a target that cannot be opened reports: the text of the shell's own error box and its
// caption, the target's file name (a web address or shell folder: the target itself). The
// caller shows it (Platform::ShowShellError), owned by its window.
struct ShellError
{
    QString caption;
    QString text;
};

// Opens the target. A web address opens in the browser, a shell folder its Linux counterpart,
// an executable runs detached with its parameters (no shell, current directory), a .desktop
// file by its Exec line, anything else with the desktop's default application. A leading "~"
// is the home folder; other relative targets are taken from the current directory. Returns
// the error when the target cannot be opened, nothing when it opened.
// Tests install a handler that records the request instead (an empty one restores the shell).
// The planning half is in ShellPlan.h.
using ShellHandler = std::function<void(const ShellRequest &)>;
void SetShellHandler(ShellHandler handler);
[[nodiscard]] std::optional<ShellError> ShellExecute(QWidget *owner, const QString &verb, const QString &file,
                                                     const QString &parameters);

} // namespace Platform
