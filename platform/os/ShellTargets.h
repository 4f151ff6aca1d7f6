#pragma once

// What a launch target's text means before anything is looked up: a web address, one of the
// shell folders "::{…}", or a path under the home folder. The shell's planning, its icon
// lookup and the launcher's built-in icons all read targets through this one unit.

#include <QString>
#include <optional>

namespace Platform {

// The shell folders a target may name by class identifier.
enum class ShellFolder { Computer, Documents, ControlPanel, Network, RecycleBin, Printers };

// "::{…}": any shell folder, known or not.
bool IsShellFolderTarget(const QString &target);
// The folder the whole target names (the identifier in any case); none for others.
std::optional<ShellFolder> ShellFolderNamed(const QString &target);
// The folder whose "::{…}" begins the target (in any case), as the built-in icons match.
std::optional<ShellFolder> ShellFolderAtStart(const QString &target);

// "http://", "https://" or "www." in any case.
bool IsWebAddress(const QString &target);
// The address to hand to a browser: "www." gets "http://" in front.
QString WebAddressUrl(const QString &target);

// "~" and "~/…" stand for the home folder; every other text is returned as it is.
QString ExpandHome(const QString &path, const QString &homeFolder);

} // namespace Platform
