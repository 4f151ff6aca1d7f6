#pragma once

// The launcher's built-in target icons: their numbers in its image list and where the artwork
// puts each picture (24 × 24); and where it puts each program's icon.

#include <QString>
#include <QStringList>

namespace Artwork {

enum BuiltinIconIndex : int {
    kWebPageIcon = 0,
    kFolderIcon = 1, // a shell folder we have no picture of
    kComputerIcon = 2,
    kControlPanelIcon = 3,
    kDocumentsIcon = 4,
    kPrintersIcon = 5,
    kNetworkIcon = 6,
    kRecycleBinIcon = 7,
};
constexpr int kBuiltinIconCount = 8;

inline QString BuiltinIconResource(int index)
{
    return QStringLiteral(":/artwork/builtin/%1.png").arg(index);
}

// The pictures of a program's icon ("tarnelo", "cendrix"): the 64-pixel one, then every size
// the artwork draws.
inline QStringList ProgramIconResources(const QString &program)
{
    QStringList paths = {QStringLiteral(":/artwork/%1.png").arg(program)};
    for (int size : {16, 24, 32, 48, 128})
        paths << QStringLiteral(":/artwork/icons/%1_%2.png").arg(program).arg(size);
    return paths;
}

} // namespace Artwork
