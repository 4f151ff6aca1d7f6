#pragma once

// Our small reader of freedesktop .desktop files: the keys of the [Desktop Entry] group that
// opening a target and finding its icon need. Localised keys ("Icon[zh_CN]") are not read.

#include <QString>
#include <QStringList>
#include <optional>

namespace Platform {

struct DesktopEntry
{
    QString type;     // "Application", "Link", "Directory"
    QString exec;     // the Exec line, string escapes already undone
    QString tryExec;
    QString path;     // working directory of the program
    QString icon;     // an icon name or an absolute file
    QString url;      // for Type=Link
    bool terminal = false;
};

// nullopt when the file cannot be read or has no [Desktop Entry] group.
std::optional<DesktopEntry> ReadDesktopEntry(const QString &file);
// The same reading of a file's contents.
std::optional<DesktopEntry> ParseDesktopEntry(const QByteArray &contents);

// The Exec line as program and arguments: quoted like shell words, field codes (%f, %U, %i …)
// removed since we never pass files, "%%" kept as "%". Empty when the line has no program.
QStringList DesktopExecArguments(const QString &exec);

} // namespace Platform
