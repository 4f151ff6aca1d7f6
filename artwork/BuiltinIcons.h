#pragma once

// The launcher's built-in target icons: their numbers in its image list and where the artwork
// puts each picture (24 × 24).

#include <QString>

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

} // namespace Artwork
