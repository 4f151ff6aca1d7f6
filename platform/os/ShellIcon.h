#pragma once

// The icon the desktop shows for a path, from its MIME type and the icon theme.

#include <QDir>
#include <QIcon>
#include <QString>

namespace Platform {

// The icon the desktop shows for the path (MIME type, folder, a .desktop file's Icon), or a
// null QIcon when the path does not exist. Cached per icon name. UI thread only.
QIcon ShellIconFor(const QString &path);
// The same, with relative paths taken from `folder` (the current directory, read once by a
// caller that asks for many paths).
QIcon ShellIconFor(const QString &path, const QDir &folder);

// Bookkeeping for tests and benchmarks: how often ShellIconFor has asked the icon theme (or
// loaded an icon file) so far.
int ShellIconThemeLookups();

} // namespace Platform
