/*
 * Classifies a launch target's text by its prefix alone, with no lookup on disk. One table pairs
 * each ShellFolder with its "::{…}" text, and both folder lookups walk it in order: one needs the
 * whole target to match in any case, the other only its start. The web and home helpers are
 * separate text checks with no shared state.
 */
#include "platform/os/ShellTargets.h"

namespace Platform {

namespace {

struct KnownFolder
{
    ShellFolder folder;
    const char *target;
};

constexpr KnownFolder kKnownFolders[] = {
    {ShellFolder::Computer, "::{20D04FE0-3AEA-1069-A2D8-08002B30309D}"},
    {ShellFolder::Documents, "::{450D8FBA-AD25-11D0-98A8-0800361B1103}"},
    {ShellFolder::ControlPanel, "::{21EC2020-3AEA-1069-A2DD-08002B30309D}"},
    {ShellFolder::Network, "::{208D2C60-3AEA-1069-A2D7-08002B30309D}"},
    {ShellFolder::RecycleBin, "::{645FF040-5081-101B-9F08-00AA002F954E}"},
    {ShellFolder::Printers, "::{2227A280-3AEA-1069-A2DE-08002B30309D}"},
};

bool StartsWithCi(const QString &text, const char *prefix)
{
    return text.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

} // namespace

bool IsShellFolderTarget(const QString &target)
{
    // This check is case-sensitive and ignores the table, so an identifier that names no known
    // folder still counts.
    return target.startsWith(QLatin1String("::{"));
}

std::optional<ShellFolder> ShellFolderNamed(const QString &target)
{
    for (const KnownFolder &known : kKnownFolders)
        if (target.compare(QLatin1String(known.target), Qt::CaseInsensitive) == 0)
            return known.folder;
    return std::nullopt;
}

std::optional<ShellFolder> ShellFolderAtStart(const QString &target)
{
    // Text after a known identifier is ignored, so "::{…}\sub" still yields that identifier's
    // folder.
    for (const KnownFolder &known : kKnownFolders)
        if (StartsWithCi(target, known.target))
            return known.folder;
    return std::nullopt;
}

bool IsWebAddress(const QString &target)
{
    return StartsWithCi(target, "http://") || StartsWithCi(target, "https://") || StartsWithCi(target, "www.");
}

QString WebAddressUrl(const QString &target)
{
    return StartsWithCi(target, "www.") ? QStringLiteral("http://") + target : target;
}

QString ExpandHome(const QString &path, const QString &homeFolder)
{
    // Only "~" alone or "~/" is expanded, so "~user" stays as written; with home "/home/a",
    // "~/bin" becomes "/home/a/bin" because mid(1) keeps the slash.
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
        return homeFolder + path.mid(1);
    return path;
}

} // namespace Platform
