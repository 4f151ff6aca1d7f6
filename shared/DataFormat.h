#pragma once

// What both programs rely on in "data.db": names, column positions, the flag rule, the skin
// names (which SkinFormat holds with the rest of a skin folder) and the name of the lock that
// keeps the two programs apart.

#include "shared/SkinFormat.h"

#include <QString>
#include <QStringList>
#include <array>

namespace DataFormat {

inline const QString kDatabaseFile = QStringLiteral("data.db");
using SkinFormat::kSkinsFolder;
inline const QString kMutexName = QStringLiteral("Vornexqemt");

// Table 设置: one row, columns read by position.
namespace Settings {
enum Column : int {
    Title = 0,      // 名称
    Skin = 1,       // 皮肤
    Height = 2,     // 窗体高
    SavedTop = 3,   // n1
    SavedLeft = 4,  // n2
    StayOnTop = 5,  // n3
    SavePosition = 6, // n4
    RightMenu = 7,  // n5
    Reserved6 = 8,  // n6
    Reserved7 = 9,  // n7
    Reserved8 = 10, // n8
    ColumnCount = 11
};
} // namespace Settings

// Table 分类: 0 排序, 1 分类.
namespace Category {
enum Column : int { Order = 0, Name = 1 };
}

// Table 软件: 0 排序, 1 名称, 2 路径, 3 说明, 4 分类.
namespace Program {
enum Column : int { Order = 0, Name = 1, Target = 2, Parameters = 3, Category = 4 };
}

// 窗体高: the height a new data.db has (schema.sql says it again in SQL), and the lowest the
// editor stores; below it the default is stored instead. CMake reads these "constexpr int"
// lines for the end-to-end scripts: keep each on one line of that form.
constexpr int kDefaultFormHeight = 639;
constexpr int kLowestFormHeight = 600;

// The settings row a new data.db starts with (defaults.sql has the same), for a 设置 that has
// lost its row: the editor's save puts it back before it updates, so what it reports is stored.
inline const QString kInsertDefaultSettings = QStringLiteral(
    "INSERT INTO 设置 (名称, 皮肤, 窗体高, n1, n2, n3, n4, n5, n6, n7, n8) "
    "VALUES ('Tarnelo', '玫瑰红', '639', '', '', '0', '1', '1', '1', '1', '1');");

// Exactly "1" is on; "0", "", NULL, "1 ", "true" are off.
inline bool IsFlagOn(const QString &value)
{
    return value == QLatin1String("1");
}

// 皮肤 holds one of these.
using SkinFormat::kSkinNames;
using SkinFormat::kSkinCount;
inline const QString kDefaultSkin = QStringLiteral("玫瑰红");
constexpr int kDefaultSkinIndex = 6;

} // namespace DataFormat
