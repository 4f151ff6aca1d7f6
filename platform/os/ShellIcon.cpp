#include "platform/os/ShellIcon.h"

#include "platform/os/DesktopEntry.h"
#include "platform/os/ShellTargets.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QStandardPaths>

#include <functional>

namespace Platform {

namespace {

// Outside a GNOME or KDE session Qt finds no icon theme (or only "hicolor", which holds
// almost nothing); then Adwaita, which we depend on, stands in. Platforms without a desktop
// theme (offscreen, for one) do not even search the freedesktop icon folders: add them.
void EnsureIconTheme()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    QStringList paths = QIcon::themeSearchPaths();
    QStringList wanted = {QDir::homePath() + QStringLiteral("/.icons")};
    for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        wanted << data + QStringLiteral("/icons");
    for (const QString &path : wanted) {
        if (!paths.contains(path) && QFileInfo(path).isDir())
            paths << path;
    }
    QIcon::setThemeSearchPaths(paths);
    const QString theme = QIcon::themeName();
    if (theme.isEmpty() || theme == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == QLatin1String("hicolor"))
        QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
}

// Theme lookups cost far more than a hash, and a bar has many entries of few kinds: one
// lookup per icon name (or icon file) for the life of the program.
QHash<QString, QIcon> &Cache()
{
    static QHash<QString, QIcon> cache;
    return cache;
}

int g_lookups = 0;

QIcon Cached(const QString &key, const std::function<QIcon()> &make)
{
    auto &cache = Cache();
    auto it = cache.constFind(key);
    if (it == cache.constEnd()) {
        ++g_lookups;
        it = cache.insert(key, make());
    }
    return *it;
}

QIcon ThemeIcon(const QString &name)
{
    return Cached(name, [&] {
        EnsureIconTheme();
        return QIcon::fromTheme(name);
    });
}

// The icon of `name`, or of `fallback` where the theme has none of that name.
QIcon ThemeIcon(const QString &name, const QString &fallback)
{
    const QIcon icon = ThemeIcon(name);
    return icon.isNull() ? ThemeIcon(fallback) : icon;
}

QIcon DesktopEntryIcon(const QString &file)
{
    const auto entry = ReadDesktopEntry(file);
    if (!entry || entry->icon.isEmpty())
        return ThemeIcon(QStringLiteral("application-x-desktop"), QStringLiteral("application-x-executable"));
    if (QDir::isAbsolutePath(entry->icon)) {
        const QString path = entry->icon;
        return Cached(path, [&] { return QFileInfo(path).isFile() ? QIcon(path) : QIcon(); });
    }
    return ThemeIcon(entry->icon, QStringLiteral("application-x-executable"));
}

} // namespace

int ShellIconThemeLookups()
{
    return g_lookups;
}

QIcon ShellIconFor(const QString &path)
{
    return ShellIconFor(path, QDir::current());
}

QIcon ShellIconFor(const QString &path, const QDir &folder)
{
    if (path.isEmpty())
        return {};
    const QString resolved = ExpandHome(path, QDir::homePath());
    const QFileInfo info(folder.absoluteFilePath(resolved));
    if (!info.exists())
        return {};
    if (info.isDir())
        return ThemeIcon(QStringLiteral("folder"));
    if (info.suffix() == QLatin1String("desktop"))
        return DesktopEntryIcon(info.filePath());
    if (info.isExecutable())
        return ThemeIcon(QStringLiteral("application-x-executable"));

    // By name only: reading every target's contents would cost a file open per entry.
    static const QMimeDatabase mimes;
    const QMimeType type = mimes.mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    QIcon icon = ThemeIcon(type.iconName(), type.genericIconName());
    // Any existing file has an icon on the desktop, if only the generic one.
    return icon.isNull() ? ThemeIcon(QStringLiteral("text-x-generic")) : icon;
}

} // namespace Platform
