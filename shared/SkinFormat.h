#pragma once

// The skin folders: "skins/<name>/" holds config.ini (one section of seven colour keys),
// Normal.ani (the cursor) and sixteen pictures. The launcher reads them, the artwork generator
// writes the seven that ship, and the tests make their own, all from the names below.

#include <QString>
#include <QStringList>

#include <array>

namespace SkinFormat {

inline const QString kSkinsFolder = QStringLiteral("skins");

// In the order of the launcher's skin menu and the editor's skin list; each is also the name
// of its folder.
inline const QStringList kSkinNames = {
    QStringLiteral("春草绿"), QStringLiteral("动感兰"), QStringLiteral("复古灰"),
    QStringLiteral("古典青"), QStringLiteral("冷艳紫"), QStringLiteral("落日黄"),
    QStringLiteral("玫瑰红"),
};
constexpr int kSkinCount = 7;

inline const QString kConfigFile = QStringLiteral("config.ini");
inline const QString kCursorFile = QStringLiteral("Normal.ani");

// config.ini: the section and its seven colour keys.
inline const QString kSection = QStringLiteral("Vornex");
enum Colour : int {
    TitleText,   // the title bar's caption
    HeaderText,  // the category headers' captions
    ButtonText,  // the program buttons' captions (and the menu's items)
    ButtonBack,  // behind a program button (and the menu's bar)
    ButtonFrame, // around a program button (and the menu's selected item)
    PressedBack, // behind a pressed program button
    HotText,     // the caption under the pointer
    ColourCount
};
inline const std::array<QString, ColourCount> kColourKeys = {
    QStringLiteral("标题栏字体色"), QStringLiteral("分类栏字体色"), QStringLiteral("按钮字体色"),
    QStringLiteral("按钮背景色"),   QStringLiteral("按钮边框色"),   QStringLiteral("按下时背景"),
    QStringLiteral("焦点按钮字体色"),
};

// The sixteen pictures in the order the launcher loads them: nine JPEG pieces of the frame,
// the close and minimise buttons' three states as bitmaps, and the category headers' tile.
enum Picture : int {
    TitleLeft, TitleMiddle, TitleRight,
    BorderLeft, BorderRight,
    BottomLeft, BottomMiddle, BottomRight,
    Background,
    CloseNormal, CloseEnter, CloseDown,
    MinimiseNormal, MinimiseEnter, MinimiseDown,
    HeaderTile,
    PictureCount
};
inline const std::array<QString, PictureCount> kPictureFiles = {
    QStringLiteral("顶边_左.jpg"),    QStringLiteral("顶边_中.jpg"),  QStringLiteral("顶边_右.jpg"),
    QStringLiteral("边框_左.jpg"),    QStringLiteral("边框_右.jpg"),
    QStringLiteral("底边_左.jpg"),    QStringLiteral("底边_中.jpg"),  QStringLiteral("底边_右.jpg"),
    QStringLiteral("背景.jpg"),
    QStringLiteral("关闭over.bmp"),   QStringLiteral("关闭on.bmp"),   QStringLiteral("关闭down.bmp"),
    QStringLiteral("最小化over.bmp"), QStringLiteral("最小化on.bmp"), QStringLiteral("最小化down.bmp"),
    QStringLiteral("分类栏.bmp"),
};

} // namespace SkinFormat
