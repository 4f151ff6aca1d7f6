#pragma once

// Icons with transparency: the launcher's eight built-in target icons, the editor's six
// path-box pictures and the two programs' own icons.

#include "BuiltinIcons.h"

#include <QImage>

namespace Artwork {

// 24 × 24, numbered as BuiltinIcons.h has them.
QImage BuiltinIcon(int index);

// 16 × 16: 0 open folder, 1 folder with a green arrow, 2 folder with a green mark, 3 four pale
// tiles with a pointer, 4 two tiles lit, 5 all four tiles lit.
constexpr int kEditorPictureCount = 6;
QImage EditorPicture(int index);

enum class Program { Tarnelo, Cendrix };
// Square, any size; drawn from the same shapes at every size.
QImage ProgramIcon(Program program, int size);

} // namespace Artwork
