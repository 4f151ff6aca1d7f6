#include "Unit1.h"

#include "Docking.h"
#include "LauncherDesign.h"
#include "artwork/BuiltinIcons.h"
#include "ImgButton.h"
#include "platform/controls/AfterFirstPaint.h"
#include "platform/controls/ClassicFont.h"
#include "platform/controls/Panels.h"
#include "platform/controls/PictureLoader.h"
#include "platform/controls/WindowMove.h"
#include "platform/controls/CoolTrayIcon.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/IniFile.h"
#include "platform/controls/OutlookBar.h"
#include "platform/controls/ScreenCursors.h"
#include "platform/controls/SuiPopupMenu.h"
#include "platform/controls/Timer.h"
#include "platform/os/WindowRegion.h"
#include "platform/controls/Application.h"
#include "platform/controls/Colors.h"
#include "platform/controls/Conversions.h"
#include "shared/DataFormat.h"
#include "shared/SkinFormat.h"
#include "platform/os/Shell.h"
#include "platform/os/ShellIcon.h"
#include "platform/os/ShellTargets.h"
#include "shared/Sqlite3Wrap.h"
#include "platform/controls/ScreenSnap.h"
#include "platform/os/WindowTraits.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFileInfo>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenu>
#include <QPalette>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

TForm1 *Form1 = nullptr;
TSQLite3Database *Db = nullptr;
TSQLite3Statement *Query = nullptr;
TSQLite3Statement *SubQuery = nullptr;
QString SkinName;
Platform::TIniFile *SkinIni = nullptr;
Platform::RoundRectRegion WindowRgn;
TmxHeader *NewHeader = nullptr;
TmxButton *NewButton = nullptr;

namespace {

// What the user is not shown (a failing skin, a failing launch) goes here.
Q_LOGGING_CATEGORY(lcLauncher, "vornex.launcher")

constexpr int kFormWidth = 174;
constexpr int kDesignHeight = 673;
constexpr int kDesignLeft = 1600;
constexpr int kDesignTop = 132;
constexpr int kAutoHideIntervalMs = 100;
// What X11 can place and size: 16 bits signed.
constexpr int kX11Lowest = -32768;
constexpr int kX11Highest = 32767;

// Everything the unit holds belongs to one form; a new form starts from nothing (the tests
// build several in one process).
void ResetUnitState()
{
    delete Db; // frees the statements still registered, Query and SubQuery among them
    Db = nullptr;
    Query = nullptr;
    SubQuery = nullptr;
    SkinName.clear();
    delete SkinIni;
    SkinIni = nullptr;
    WindowRgn = Platform::RoundRectRegion();
    NewHeader = nullptr;
    NewButton = nullptr;
    Form1 = nullptr;
}

// A fixed statement of the switches and of the position: as the layer raises it when no
// connection is open.
void ExecuteFixed(const QString &sql)
{
    if (!Db)
        throw ESQLite3Error::NotConnected();
    Db->Execute(sql);
}

// The path of one file of a skin: "skins/" + name + piece. A name that would reach outside
// "skins" (holding "/" or NUL, or being "." or "..") names no folder, so its paths name no
// file and its load ends as a missing folder's does.
QString SkinFile(const QString &name, const QString &piece)
{
    if (name == QLatin1String(".") || name == QLatin1String("..") || name.contains(QLatin1Char('/'))
        || name.contains(QChar(0)))
        return QString();
    return SkinFormat::kSkinsFolder + QLatin1Char('/') + name + QLatin1Char('/') + piece;
}

// A check item whose handler sets the mark itself: QAction has already toggled it when
// triggered comes, so that is undone before the handler looks.
void BindCheckItem(QAction *item, QObject *context, void (TForm1::*handler)(), TForm1 *form)
{
    QObject::connect(item, &QAction::triggered, context,
                     [item, slot = Platform::GuardedSlot(form, handler)](bool checked) {
                         item->setChecked(!checked);
                         slot();
                     });
}

// The built-in frame pictures are decoded at start by the loader a skin's pictures go through;
// one that does not decode stays empty, and its panel shows instead.
void LoadBuiltinPicture(TPicture *picture, const QString &path)
{
    QImage image;
    if (Platform::LoadPicture(path, image))
        picture->SetImage(std::move(image));
}

void LoadBuiltinBitmap(TBitmap *bitmap, const QString &path)
{
    QImage image;
    if (Platform::LoadPicture(path, image))
        bitmap->SetImage(std::move(image));
}

// A saved coordinate beyond what X11 can place (16 bits signed) would put the window nowhere
// (and overflow geometry arithmetic): it is brought onto the primary screen. Others stay, the
// negative top of a bar hidden at the edge among them.
int Reachable(int stored, int lowest, int highest)
{
    if (stored >= kX11Lowest && stored <= kX11Highest)
        return stored;
    return std::clamp(stored, lowest, std::max(lowest, highest));
}

// A stored height that leaves no room for the frame, or that X11 cannot make, gives the
// default.
int UsableHeight(int stored)
{
    return stored < LauncherDesign::kLowestHeight || stored > kX11Highest ? DataFormat::kDefaultFormHeight
                                                                          : stored;
}

// A missing picture becomes the list's blank image rather than a failure.
QPixmap BuiltinPicture(const QString &path)
{
    return QPixmap::fromImage(Platform::LoadPng(path));
}

QPixmap BuiltinBitmap(const QString &path)
{
    QImage image;
    Platform::LoadPicture(path, image);
    return QPixmap::fromImage(image);
}

} // namespace

TForm1::TForm1(QWidget *parent, BarBuild build)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint),
      m_imageList1(std::make_unique<TImageList>(24, 24)),
      m_imageList2(std::make_unique<TImageList>(24, 24)),
      m_barBuild(build)
{
    ResetUnitState();
    Form1 = this;

    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Vornex"));
    // The height is the stored one alone: fixed size hints leave the window manager no
    // resize and no maximise to offer.
    setFixedSize(kFormWidth, kDesignHeight);
    Platform::InstallScreenSnap(this);
    move(kDesignLeft, kDesignTop);

    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Platform::ToQColor(Colors::clBtnFace));
    palette.setColor(QPalette::WindowText, Platform::ToQColor(Colors::clWindowText));
    setPalette(palette);
    setAutoFillBackground(true);
    setFont(Platform::ClassicFont());

    ImageList1 = m_imageList1.get();
    ImageList2 = m_imageList2.get();
    for (int i = 0; i < Artwork::kBuiltinIconCount; ++i)
        ImageList2->Add(BuiltinPicture(Artwork::BuiltinIconResource(i)));

    BuildFrame();

    list1 = new TmxOutlookBarPro(Panel11); // above Image9, which shows through it
    list1->setObjectName(QStringLiteral("list1"));
    list1->SetBackgroundStyle(TmxBackgroundStyle::btTransparent);
    list1->Border() = TmxBorder{5, 5, 5, 5, 5};
    TmxSettings &settings = list1->Settings();
    settings.Height = 22;
    settings.ButtonStyle = TmxButtonStyle::bsSmall;
    settings.SmallHeight = 30;
    settings.ButtonView = TmxButtonView::bvWindows2000;
    settings.CaptionStyle = TmxCaptionStyle::csCustomDraw;
    settings.ButtonUp.Style = TmxPictureStyle::btTileBitmap;
    settings.ButtonUp.Bitmap = BuiltinBitmap(QStringLiteral(":/artwork/header_tile.bmp"));
    const QString classic = Platform::kClassicFontFamily;
    settings.Font = TmxFont{classic, -Platform::kClassicFontPixels, Colors::clWindow};
    settings.ButtonFont = TmxFont{classic, -Platform::kClassicFontPixels, Colors::clWindowText};
    settings.ButtonHighlightFont = TmxFont{classic, -Platform::kClassicFontPixels, Colors::clWindowText};
    settings.XPColors = TmxXPColors{0xF7DBAD, 0xFFEFDE, 0xFFEFDE, false};
    list1->SetEachHeaderSelection(false);
    connect(list1, &TmxOutlookBarPro::Click, this, Platform::GuardedSlot(this, &TForm1::list1Click));
    connect(list1, &TmxOutlookBarPro::MouseMove, this,
            Platform::GuardedSlot(this, &TForm1::list1MouseMove));

    Platform::SetAlign(list1, TAlign::alClient);

    BuildMenu();
    m_popupMenu = suiPopupMenu1;
    ScreenCursors = new Platform::TScreenCursors(this);
    ScreenCursors->setObjectName(QStringLiteral("ScreenCursors"));
    AlignControls();

    Timer1 = new Platform::TTimer(this, kAutoHideIntervalMs, true);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer2 = new Platform::TTimer(this, kAutoHideIntervalMs, false);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    connect(Timer1, &QTimer::timeout, this, Platform::GuardedSlot(this, &TForm1::Timer1Timer));
    connect(Timer2, &QTimer::timeout, this, Platform::GuardedSlot(this, &TForm1::Timer2Timer));

    BuildTray();

    Platform::GuardedSlot(this, &TForm1::FormCreate)();

    // The watcher's test of a free window reads the primary screen's width.
    const auto watchScreen = [this](QScreen *screen) {
        if (screen)
            connect(screen, &QScreen::geometryChanged, this,
                    Platform::GuardedSlot(this, &TForm1::SuspendWatcherWhileFree));
        SuspendWatcherWhileFree();
    };
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, watchScreen);
    watchScreen(QGuiApplication::primaryScreen());
}

TForm1::~TForm1()
{
    if (Form1 == this)
        ResetUnitState();
}

void TForm1::BuildMenu()
{
    suiPopupMenu1 = new TsuiPopupMenu(this);
    suiPopupMenu1->setObjectName(QStringLiteral("suiPopupMenu1"));
    auto item = [](QMenu *menu, const char *name, const QString &caption) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };

    N5 = item(suiPopupMenu1, "N5", QStringLiteral("窗口置顶"));
    N5->setCheckable(true);
    N3 = item(suiPopupMenu1, "N3", QStringLiteral("退出时保存位置"));
    N3->setCheckable(true);
    N6 = suiPopupMenu1->addSeparator();
    N6->setObjectName(QStringLiteral("N6"));

    N7Menu = suiPopupMenu1->addSuiMenu(QStringLiteral("皮肤"));
    N7 = N7Menu->menuAction();
    N7->setObjectName(QStringLiteral("N7"));
    N7->setEnabled(false); // until the skins folder is found
    auto *skins = new QActionGroup(N7Menu);
    skins->setExclusive(true);
    QAction **skinItems[] = {&N10, &N11, &N21, &N22, &N23, &N24, &N25};
    const char *skinNames[] = {"N10", "N11", "N21", "N22", "N23", "N24", "N25"};
    for (int i = 0; i < DataFormat::kSkinCount; ++i) {
        QAction *action = item(N7Menu, skinNames[i], DataFormat::kSkinNames.at(i));
        action->setCheckable(true);
        skins->addAction(action);
        *skinItems[i] = action;
        connect(action, &QAction::triggered, this,
                [action, slot = Platform::GuardedSlot(this, &TForm1::N10Click)] { slot(action); });
    }

    N8 = suiPopupMenu1->addSeparator();
    N8->setObjectName(QStringLiteral("N8"));
    N9 = item(suiPopupMenu1, "N9", QStringLiteral("退出"));

    BindCheckItem(N5, this, &TForm1::N5Click, this);
    BindCheckItem(N3, this, &TForm1::N3Click, this);
    connect(N9, &QAction::triggered, this, Platform::GuardedSlot(this, &TForm1::N4Click));
}

void TForm1::BuildTray()
{
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    auto item = [this](const char *name, const QString &caption) {
        QAction *action = PopupMenu1->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    N1 = item("N1", QStringLiteral("显示"));
    N2 = item("N2", QStringLiteral("隐藏"));
    N12 = PopupMenu1->addSeparator();
    N12->setObjectName(QStringLiteral("N12"));
    N4 = item("N4", QStringLiteral("退出"));
    connect(N1, &QAction::triggered, this, Platform::GuardedSlot(this, &TForm1::N1Click));
    connect(N2, &QAction::triggered, this, Platform::GuardedSlot(this, &TForm1::N2Click));
    connect(N4, &QAction::triggered, this, Platform::GuardedSlot(this, &TForm1::N4Click));

    CoolTrayIcon1 = new Platform::TCoolTrayIcon(this);
    CoolTrayIcon1->setObjectName(QStringLiteral("CoolTrayIcon1"));
    // The built-in icon stands until the start puts the program's own in its place.
    CoolTrayIcon1->SetIcon(QIcon(BuiltinPicture(QStringLiteral(":/artwork/icons/tarnelo_32.png"))));
    CoolTrayIcon1->SetPopupMenu(PopupMenu1);
    connect(CoolTrayIcon1, &Platform::TCoolTrayIcon::Click, this,
            Platform::GuardedSlot(this, &TForm1::CoolTrayIcon1Click));
    connect(CoolTrayIcon1, &Platform::TCoolTrayIcon::DblClick, this,
            Platform::GuardedSlot(this, &TForm1::N1Click));
    CoolTrayIcon1->SetIconVisible(true);
}

void TForm1::BuildFrame()
{
    using namespace LauncherDesign;
    auto panel = [](QWidget *parent, const char *name, TAlign align, int width, int height) {
        auto *control = new TPanel(parent);
        control->setObjectName(QLatin1String(name));
        control->SetCaption(QLatin1String(name)); // shows where a picture leaves it uncovered
        control->resize(width, height);
        Platform::SetAlign(control, align);
        return control;
    };
    auto image = [this](TPanel *parent, const char *name, bool stretch, const char *picture,
                        bool drags) {
        auto *control = new TImage(parent);
        control->setObjectName(QLatin1String(name));
        control->SetStretch(stretch);
        Platform::SetAlign(control, TAlign::alClient);
        LoadBuiltinPicture(control->Picture(), QLatin1String(picture));
        if (drags) {
            connect(control, &TImage::OnMouseDown, this,
                    Platform::GuardedSlot(this, &TForm1::Image2MouseDown));
            connect(control, &TImage::OnMouseMove, this,
                    Platform::GuardedSlot(this, &TForm1::Image2MouseMove));
        }
        return control;
    };
    auto button = [](TPanel *parent, const char *name, int left, const char *pictures) {
        auto *control = new TImgButton(parent);
        control->setObjectName(QLatin1String(name));
        control->SetBounds(left, kButtonTop, kButtonWidth, kButtonHeight);
        // Loaded in place, as the form loads them: the button keeps its size.
        const QString prefix = QStringLiteral(":/artwork/frame/") + QLatin1String(pictures);
        LoadBuiltinBitmap(control->PictureNormal(), prefix + QStringLiteral("_normal.bmp"));
        LoadBuiltinBitmap(control->PictureEnter(), prefix + QStringLiteral("_enter.bmp"));
        LoadBuiltinBitmap(control->PictureDown(), prefix + QStringLiteral("_down.bmp"));
        return control;
    };
    const int clientHeight = height() - kFrameDown;

    Panel1 = panel(this, "Panel1", TAlign::alTop, width(), kTitleBarHeight);
    Panel5 = panel(Panel1, "Panel5", TAlign::alLeft, kTitleLeftWidth, kTitleBarHeight);
    Image1 = image(Panel5, "Image1", false, ":/artwork/frame/image1.jpg", true);
    Label1 = new TLabel(QStringLiteral("Tarnelo"), Panel5);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(kTitleTextLeft, kTitleTextTop);
    connect(Label1, &TLabel::OnMouseDown, this, Platform::GuardedSlot(this, &TForm1::Image2MouseDown));
    connect(Label1, &TLabel::OnMouseMove, this, Platform::GuardedSlot(this, &TForm1::Image2MouseMove));
    Panel6 = panel(Panel1, "Panel6", TAlign::alRight, kTitleRightWidth, kTitleBarHeight);
    Image3 = image(Panel6, "Image3", true, ":/artwork/frame/image3.jpg", true);
    ImgButton1 = button(Panel6, "ImgButton1", kCloseButtonLeft, "close");
    connect(ImgButton1, &TImgButton::OnClick, this, Platform::GuardedSlot(this, &TForm1::N4Click));
    ImgButton2 = button(Panel6, "ImgButton2", kMinimiseButtonLeft, "min");
    connect(ImgButton2, &TImgButton::OnClick, this, Platform::GuardedSlot(this, &TForm1::ImgButton2Click));
    Panel7 = panel(Panel1, "Panel7", TAlign::alClient, width() - kTitleLeftWidth - kTitleRightWidth,
                   kTitleBarHeight);
    Image2 = image(Panel7, "Image2", true, ":/artwork/frame/image2.jpg", true);

    Panel2 = panel(this, "Panel2", TAlign::alBottom, width(), kBottomEdgeHeight);
    Panel8 = panel(Panel2, "Panel8", TAlign::alLeft, kBorderWidth, kBottomEdgeHeight);
    Image6 = image(Panel8, "Image6", false, ":/artwork/frame/image6.jpg", false);
    Panel9 = panel(Panel2, "Panel9", TAlign::alRight, kBorderWidth, kBottomEdgeHeight);
    Image8 = image(Panel9, "Image8", false, ":/artwork/frame/image8.jpg", false);
    Panel10 = panel(Panel2, "Panel10", TAlign::alClient, width() - kFrameAcross, kBottomEdgeHeight);
    Image7 = image(Panel10, "Image7", true, ":/artwork/frame/image7.jpg", true);

    Panel3 = panel(this, "Panel3", TAlign::alLeft, kBorderWidth, clientHeight);
    Image4 = image(Panel3, "Image4", true, ":/artwork/frame/image4.jpg", true);
    Panel4 = panel(this, "Panel4", TAlign::alRight, kBorderWidth, clientHeight);
    Image5 = image(Panel4, "Image5", true, ":/artwork/frame/image5.jpg", true);

    Panel11 = panel(this, "Panel11", TAlign::alClient, width() - kFrameAcross, clientHeight);
    Panel11->SetCaption(QString());
    Image9 = image(Panel11, "Image9", true, ":/artwork/frame/image9.jpg", false);
}

void TForm1::AlignControls()
{
    Platform::AlignChildren(this);
}

void TForm1::Image2MouseDown(QWidget *Sender, Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y)
{
    // The system's move loop takes over while the left button is held; any other button, or
    // none, moves nothing.
    Platform::StartWindowMove(this, Sender ? Sender->mapToGlobal(QPoint(X, Y)) : QCursor::pos());
}

void TForm1::Image2MouseMove(QWidget *Sender, Qt::KeyboardModifiers, int X, int Y)
{
    Platform::StartWindowMove(this, Sender ? Sender->mapToGlobal(QPoint(X, Y)) : QCursor::pos());
}

void TForm1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    AlignControls();
    // A window manager that resizes the window all the same gets an outline of the new size;
    // before the start has made one, there is none to follow.
    if (!WindowRgn.bounds().isEmpty())
        MakeWindowRegion();
    SuspendWatcherWhileFree();
}

void TForm1::MakeWindowRegion()
{
    // The top corners rounded; the bottom ones stay square, as the region reaches five pixels
    // below the window.
    using namespace LauncherDesign;
    WindowRgn = Platform::CreateRoundRectRgn(0, 0, width() + kRegionExtraRight,
                                             height() + kRegionExtraBottom, kRegionCorner,
                                             kRegionCorner);
    setMask(WindowRgn.toRegion());
}

void TForm1::FormCreate()
{
    // 0. Preparation (Qt paints every widget double-buffered already).
    m_scratchIcon = QIcon();
    m_imageIndex = 0;

    // 1. Database and settings row.
    LoadSettings();

    // 2. Window region.
    MakeWindowRegion();

    // 3. Skin: whatever goes wrong in it, the categories still come.
    try {
        ApplyStoredSkin();
    } catch (...) {
        qCWarning(lcLauncher).noquote()
            << "The stored skin was not applied:" << Platform::CurrentExceptionMessage();
    }

    // 4. Categories and program buttons.
    BuildCategoryBar();

    // 5. Tray icon and its hint: the title as it is, in any script.
    CoolTrayIcon1->SetIcon(ProgramIcon());
    CoolTrayIcon1->SetHint(Label1->text());
}

QAction *TForm1::SkinItem(int index) const
{
    QAction *const items[] = {N10, N11, N21, N22, N23, N24, N25};
    return index >= 0 && index < DataFormat::kSkinCount ? items[index] : nullptr;
}

void TForm1::ApplyStoredSkin()
{
    if (!QFileInfo(DataFormat::kSkinsFolder).isDir())
        return;
    N7->setEnabled(true);
    for (int i = 0; i < DataFormat::kSkinCount; ++i) {
        if (SkinItem(i)->text() == SkinName) {
            SkinItem(i)->setChecked(true); // the radio group clears the other six
            break;
        }
    }
    LoadSkin(SkinName);
}

bool TForm1::LoadSkin(const QString &name)
{
    // 1. The settings file: a new reader, the one it replaces released.
    delete SkinIni;
    SkinIni = nullptr;
    SkinIni = new Platform::TIniFile(SkinFile(name, SkinFormat::kConfigFile));

    // 2. The cursor: registered whether or not it loaded (none leaves the standard arrow).
    ScreenCursors->SetCursor(crSkin,
                             Platform::TAnimatedCursor::LoadFromFile(SkinFile(name, SkinFormat::kCursorFile)));
    QWidget *const cursorControls[] = {this,   list1,  Panel1, Panel2, Panel3, Panel4,
                                       Panel5, Panel6, Panel7, Panel8, Panel9, Panel10};
    for (QWidget *control : cursorControls)
        ScreenCursors->SetControlCursor(control, crSkin);

    // 3. The fourteen colours, in order; the first that is no colour ends the load.
    TmxSettings &bar = list1->Settings();
    TsuiPopupMenu::Style &menu = suiPopupMenu1->style();
    using namespace SkinFormat;
    const struct
    {
        Colour key;
        std::function<void(TColor)> set;
    } colours[] = {
        {TitleText, [this](TColor c) { Label1->SetFontColor(c); }},
        {HeaderText, [&bar](TColor c) { bar.Font.Color = c; }},
        {ButtonText, [&bar](TColor c) { bar.ButtonFont.Color = c; }},
        {ButtonBack, [&bar](TColor c) { bar.XPColors.Background = c; }},
        {ButtonFrame, [&bar](TColor c) { bar.XPColors.BorderColor = c; }},
        {PressedBack, [&bar](TColor c) { bar.XPColors.PressedBackground = c; }},
        {HotText, [&bar](TColor c) { bar.ButtonHighlightFont.Color = c; }},
        {ButtonBack, [&menu](TColor c) { menu.BarColor = c; }},
        {ButtonBack, [&menu](TColor c) { menu.BarToColor = c; }},
        {ButtonText, [&menu](TColor c) { menu.FontColor = c; }},
        {ButtonFrame, [&menu](TColor c) { menu.SelectedBorderColor = c; }},
        {ButtonBack, [&menu](TColor c) { menu.SelectedColor = c; }},
        {HotText, [&menu](TColor c) { menu.SelectedFontColor = c; }},
        {ButtonBack, [&menu](TColor c) { menu.SeparatorColor = c; }},
    };
    for (const auto &row : colours) {
        const QString text = SkinIni->ReadString(kSection, kColourKeys[row.key], QString());
        const std::optional<TColor> colour = Platform::StringToColor(text);
        if (!colour)
            return false;
        row.set(*colour);
    }

    // 4. The sixteen pictures, in order; the first that does not load ends the load and its
    //    control keeps the picture it had. The buttons' bitmaps go into their own objects, so
    //    the buttons keep their size and draw them stretched.
    const struct
    {
        Picture piece;
        TImage *image;
    } frame[] = {
        {TitleLeft, Image1},    {TitleMiddle, Image2}, {TitleRight, Image3},
        {BorderLeft, Image4},   {BorderRight, Image5}, {BottomLeft, Image6},
        {BottomMiddle, Image7}, {BottomRight, Image8}, {Background, Image9},
    };
    const struct
    {
        Picture piece;
        TBitmap *bitmap;
    } buttons[] = {
        {CloseNormal, ImgButton1->PictureNormal()},    {CloseEnter, ImgButton1->PictureEnter()},
        {CloseDown, ImgButton1->PictureDown()},        {MinimiseNormal, ImgButton2->PictureNormal()},
        {MinimiseEnter, ImgButton2->PictureEnter()},   {MinimiseDown, ImgButton2->PictureDown()},
    };
    try {
        for (const auto &row : frame)
            row.image->Picture()->LoadFromFile(SkinFile(name, kPictureFiles[row.piece]));
        for (const auto &row : buttons)
            row.bitmap->LoadFromFile(SkinFile(name, kPictureFiles[row.piece]));
        TBitmap headerTile;
        headerTile.LoadFromFile(SkinFile(name, kPictureFiles[HeaderTile]));
        bar.ButtonUp.Bitmap = QPixmap::fromImage(headerTile.Image());
    } catch (const Platform::EInvalidGraphic &) {
        return false;
    }
    return true;
}

void TForm1::N10Click(QAction *Sender)
{
    if (!Sender)
        return;
    SkinName = Sender->text();
    Sender->setChecked(true); // also when it had the mark: the group clears the other six

    if (!Db)
        throw ESQLite3Error::NotConnected();
    Db->Write(QStringLiteral("update 设置 set 皮肤=?;"), {SkinName});

    // The switch itself is silent: a skin that stops part-way is not repainted.
    try {
        if (LoadSkin(SkinName))
            list1->repaint();
    } catch (...) {
        qCWarning(lcLauncher).noquote()
            << "The skin switch stopped:" << Platform::CurrentExceptionMessage();
    }
}

void TForm1::LoadSettings()
{
    using namespace DataFormat::Settings;
    Db = new TSQLite3Database();
    Db->Open(DataFormat::kDatabaseFile, SqlOpen::Default);
    // Every row is read before any is applied: SQLite never waits out another process's lock
    // for a write of a connection whose read is still open, it fails at once.
    std::vector<QStringList> rows;
    {
        Query = Db->Prepare(QStringLiteral("select * from 设置;"));
        StatementGuard guard(Query);
        while (Query->Step() == SqlResult::Row) {
            QStringList row;
            for (int column = 0; column < ColumnCount; ++column)
                row << Query->ColumnText(column);
            rows.push_back(row);
        }
    }

    // What every row holds of each switch, so the start sends no write that changes nothing.
    m_startSwitches.emplace();
    for (const int column : {StayOnTop, SavePosition}) {
        const auto differs = [&](const QStringList &row) { return row[column] != rows.front()[column]; };
        if (!rows.empty() && std::none_of(rows.begin(), rows.end(), differs))
            m_startSwitches->insert(column, rows.front()[column]);
    }
    struct EndStart
    {
        TForm1 *form;
        ~EndStart() { form->m_startSwitches.reset(); }
    } endStart{this};

    for (const QStringList &row : rows) {
        Label1->SetCaption(row[Title]);
        SkinName = row[Skin];
        setFixedHeight(UsableHeight(Platform::StrToInt(row[Height])));
        AlignControls();

        const QString &savedTop = row[SavedTop];
        if (!savedTop.isEmpty()) {
            const QRect screen = Platform::PrimaryScreenRect();
            move(x(), Reachable(Platform::StrToInt(savedTop), screen.top(), screen.bottom() + 1 - height()));
            move(Reachable(Platform::StrToInt(row[SavedLeft]), screen.left(), screen.right() + 1 - width()),
                 y());
        } else {
            move(x(), LauncherDesign::kDefaultMargin);
            move(Platform::PrimaryScreenRect().width() - width() - LauncherDesign::kDefaultMargin, y());
        }

        if (!DataFormat::IsFlagOn(row[RightMenu])) {
            m_popupMenu = nullptr;
        } else {
            // Both items are unchecked here, so each call turns its switch on and stores it. A
            // write that fails (a read-only or locked data.db) shows its box and the start goes
            // on: the switch is on for this run all the same.
            if (DataFormat::IsFlagOn(row[StayOnTop]))
                Platform::Guarded([this] { N5Click(); });
            if (DataFormat::IsFlagOn(row[SavePosition]))
                Platform::Guarded([this] { N3Click(); });
        }
    }
}

void TForm1::StoreSwitch(int column, bool on)
{
    const QString value = on ? QStringLiteral("1") : QStringLiteral("0");
    if (m_startSwitches && m_startSwitches->value(column) == value)
        return;
    const QString name = column == DataFormat::Settings::StayOnTop ? QStringLiteral("n3") : QStringLiteral("n4");
    ExecuteFixed(QStringLiteral("update 设置 set %1=%2;").arg(name, value));
    if (m_startSwitches)
        m_startSwitches->insert(column, value);
}

QIcon ProgramIcon()
{
    return Platform::LoadPngIcon(Artwork::ProgramIconResources(QStringLiteral("tarnelo")));
}

std::optional<int> BuiltinIconFor(const QString &target)
{
    using Platform::ShellFolder;
    if (Platform::IsWebAddress(target))
        return Artwork::kWebPageIcon;
    if (!Platform::IsShellFolderTarget(target))
        return std::nullopt;
    const std::optional<ShellFolder> folder = Platform::ShellFolderAtStart(target);
    if (!folder)
        return Artwork::kFolderIcon; // any other shell folder
    switch (*folder) {
    case ShellFolder::Computer: return Artwork::kComputerIcon;
    case ShellFolder::Documents: return Artwork::kDocumentsIcon;
    case ShellFolder::ControlPanel: return Artwork::kControlPanelIcon;
    case ShellFolder::Network: return Artwork::kNetworkIcon;
    case ShellFolder::RecycleBin: return Artwork::kRecycleBinIcon;
    case ShellFolder::Printers: return Artwork::kPrintersIcon;
    }
    return Artwork::kFolderIcon;
}

QIcon GetShellIcon(const QString &path, const QDir &folder)
{
    return Platform::ShellIconFor(path, folder);
}

void TForm1::AddButtonIcon(const QString &target)
{
    if (const std::optional<int> builtin = BuiltinIconFor(target)) {
        ImageList2->GetIcon(*builtin, m_scratchIcon);
        ImageList1->AddIcon(m_scratchIcon);
    } else {
        ImageList1->AddIcon(GetShellIcon(target, m_targetFolder)); // null: the blank image
    }
}

void TForm1::BuildCategoryBar()
{
    using namespace DataFormat;
    int categoryCount = 0;
    {
        TSQLite3Statement *counter = Db->Prepare(QStringLiteral("select * from 分类;"));
        StatementGuard guard(counter);
        while (counter->Step() == SqlResult::Row)
            ++categoryCount;
    }

    m_targetFolder = QDir::current();
    // However the build ends, no statement may stay inside its rows: a statement left mid-step
    // keeps a read transaction open, and every other connection's write fails as "database is
    // locked" for as long as the launcher runs.
    struct EndReads
    {
        TForm1 *form;
        ~EndReads()
        {
            if (form)
                form->EndCategoryBarReads();
        }
    } endReads{this};

    Query = Db->Prepare(QStringLiteral("select * from 分类 order by 排序;"));
    for (int i = 0; i < categoryCount; ++i) {
        Query->Step();
        NewHeader = list1->AddHeader();
        NewHeader->SetCaption(Query->ColumnText(Category::Name));
        // The first paint shows the headers and the open one's buttons; the rest can follow.
        if (i == 0 || m_barBuild == BarBuild::Whole)
            AddHeaderButtons(i);
    }

    list1->SetActiveHeader(list1->Header(0));
    for (int i = 0; i < list1->HeaderCount(); ++i)
        list1->Header(i)->SetBackgroundStyle(TmxBackgroundStyle::btTransparent);

    if (m_barBuild == BarBuild::Whole || categoryCount <= 1)
        return; // the reads end here
    // The rows read so far stay one snapshot with the rest: Query keeps its place until then.
    endReads.form = nullptr;
    m_pendingHeader = 1;
    Platform::AfterFirstPaint(this, [this] { CompleteCategoryBar(); });
}

void TForm1::CompleteCategoryBar()
{
    if (m_pendingHeader < 0)
        return;
    const int first = std::exchange(m_pendingHeader, -1);
    if (Form1 != this || !Db)
        return; // closed before the rest came
    Platform::Guarded([this, first] {
        struct EndReads
        {
            TForm1 *form;
            ~EndReads() { form->EndCategoryBarReads(); }
        } endReads{this};
        for (int i = first; i < list1->HeaderCount(); ++i) {
            try {
                AddHeaderButtons(i);
            } catch (...) {
                // As when the whole bar is built at once: the categories after a failing one
                // never come.
                list1->RemoveHeadersFrom(i + 1);
                throw;
            }
        }
    });
}

void TForm1::AddHeaderButtons(int index)
{
    using namespace DataFormat;
    NewHeader = list1->Header(index);
    const QString category = NewHeader->Caption();

    // Both statements are prepared for the first category and rebound for each further one.
    if (!m_entryCount)
        m_entryCount = Db->Prepare(QStringLiteral("select count(*) from 软件 where 分类=?;"));
    else
        m_entryCount->Reset();
    m_entryCount->BindText(1, category);
    m_entryCount->Step();
    const int entryCount = Platform::StrToInt(m_entryCount->ColumnText(0));
    m_entryCount->Reset();

    if (!SubQuery)
        SubQuery = Db->Prepare(QStringLiteral("select * from 软件 where 分类=? order by 排序;"));
    else
        SubQuery->Reset();
    SubQuery->BindText(1, category);
    TmxHeader *header = NewHeader;
    for (int j = 0; j < entryCount; ++j) {
        SubQuery->Step();
        NewButton = header->AddButton();
        NewButton->SetCaption(QLatin1Char(' ') + SubQuery->ColumnText(Program::Name));
        const QString target = SubQuery->ColumnText(Program::Target);
        NewButton->SetHint(target + QLatin1Char('|') + SubQuery->ColumnText(Program::Parameters));
        // The LaunchText is the one copy of both values; the target's length says where it ends.
        NewButton->SetData(int(target.size()));
        NewButton->SetOnClick(Platform::GuardedSlot(this, &TForm1::_button_click));
        AddButtonIcon(target);
        header->SetSmallImages(ImageList1);
        header->Button(j)->SetImageIndex(m_imageIndex);
        ++m_imageIndex;
    }
}

void TForm1::EndCategoryBarReads()
{
    // Query and SubQuery stay prepared until the connection goes; the count goes now.
    if (Query)
        Query->Reset();
    if (SubQuery)
        SubQuery->Reset();
    delete m_entryCount;
    m_entryCount = nullptr;
}

std::optional<LaunchEntry> LaunchEntryOf(const TmxButton &button)
{
    const QString text = button.Hint();
    bool ok = false;
    const qsizetype targetLength = button.Data().toInt(&ok);
    if (!ok || targetLength < 0 || targetLength >= text.size() || text.at(targetLength) != QLatin1Char('|'))
        return std::nullopt;
    return LaunchEntry{text.left(targetLength), text.mid(targetLength + 1)};
}

void TForm1::_button_click(TmxButton *Sender)
{
    if (!Sender)
        return;
    // A failed launch is silent: whatever goes wrong ends the click here.
    try {
        FClickedButton = Sender;
        const std::optional<LaunchEntry> entry = LaunchEntryOf(*Sender);
        if (!entry)
            return;
        if (const auto error = Platform::ShellExecute(this, QStringLiteral("open"), entry->target, entry->parameters))
            Platform::ShowShellError(*error, this);
    } catch (...) {
        qCWarning(lcLauncher).noquote()
            << "The launch failed:" << Platform::CurrentExceptionMessage();
    }
}

void TForm1::list1Click()
{
    for (int i = 0; i < list1->HeaderCount(); ++i)
        list1->Header(i)->SetAllowSelected(true);
}

void TForm1::list1MouseMove(Qt::KeyboardModifiers, int, int)
{
    Timer1->SetEnabled(true);
}

QString TForm1::TopParentNameAt(const QPoint &point) const
{
    // widgetAt honours the window's shape on X11, so a cut-off corner finds nothing; window()
    // stops at the window under the point, so a menu or a tooltip is not the form.
    const QWidget *widget = QApplication::widgetAt(point);
    return widget ? widget->window()->objectName() : QString();
}

void TForm1::SuspendWatcherWhileFree()
{
    if (!Timer1)
        return;
    const Docking::Place place{x(), y()};
    const int screenWidth = Platform::PrimaryScreenRect().width();
    Timer1->SetSuspended(Docking::ClassOf(place, width(), screenWidth) == Docking::DockClass::Undocked);
}

void TForm1::Timer1Timer()
{
    const int screenWidth = Platform::PrimaryScreenRect().width();
    Docking::Place place{x(), y()};
    // A free window costs no look at the pointer.
    if (Docking::ClassOf(place, width(), screenWidth) == Docking::DockClass::Undocked)
        return;
    // Docked by Qt's account: the X server has the last word, as Qt's may lag behind the
    // window manager's placing. A lagging place is put right (one move to where the window
    // stands), so the moves below start from it. Asked once after each change of place.
    if (!m_placeConfirmed) {
        const std::optional<QPoint> native = Platform::NativeWindowPos(this);
        m_placeConfirmed = true;
        if (native && *native != pos()) {
            move(*native);
            place = {x(), y()};
            if (Docking::ClassOf(place, width(), screenWidth) == Docking::DockClass::Undocked)
                return;
        }
    }

    // Outside the window's rectangle the pointer cannot be over it: no look-up needed there.
    const QPoint pointer = QCursor::pos();
    if (frameGeometry().contains(pointer) && TopParentNameAt(pointer) == objectName()) {
        Timer2->SetEnabled(false);
        const Docking::Place restore = Docking::RestorePlace(place, width(), screenWidth);
        move(x(), restore.top);
        if (restore.top != 0)
            move(screenWidth - width(), y());
    } else {
        Timer2->SetEnabled(true);
    }
}

void TForm1::Timer2Timer()
{
    const int screenWidth = Platform::PrimaryScreenRect().width();
    // Each step is a move of its own, through the screen snap.
    if (const auto top = Docking::HiddenTop({x(), y()}, height())) {
        move(x(), *top);
        if (const auto left = Docking::PulledInLeft({x(), y()}, width(), screenWidth))
            move(*left, y());
    } else if (const auto left = Docking::HiddenRightLeft({x(), y()}, width(), screenWidth)) {
        move(*left, y());
    }
}

void TForm1::N1Click()
{
    const QRect screen = Platform::PrimaryScreenRect();
    if (const auto top = Docking::ShowTop({x(), y()}, screen.height()))
        move(x(), *top);
    if (const auto left = Docking::ShowLeft({x(), y()}, width(), screen.width()))
        move(*left, y());
    CoolTrayIcon1->ShowMainForm();
    Timer1->SetEnabled(false);
    Timer2->SetEnabled(false);
}

void TForm1::N2Click()
{
    HideToTray();
}

void TForm1::ImgButton2Click()
{
    HideToTray();
}

void TForm1::HideToTray()
{
    // The auto-hide timers go on: a docked window, never under the pointer while invisible,
    // goes to its hidden place.
    if (!Platform::TCoolTrayIcon::TrayAvailable()) {
        // No notification area: a window with neither icon nor taskbar button could never be
        // reached again, nor the program started anew while it holds the lock. It is
        // minimised with its taskbar button instead, until it is restored.
        m_minimisedOnTaskbar = true;
        Platform::ShowOnTaskbar(this);
        showMinimized();
        return;
    }
    // The application-wide minimise has nothing more to do here: the form is the program's
    // only window.
    CoolTrayIcon1->HideMainForm();
}

void TForm1::CoolTrayIcon1Click()
{
    PopupMenu1->popup(QCursor::pos());
}

void TForm1::N5Click()
{
    if (N5->isChecked()) {
        N5->setChecked(false);
        Platform::SetStayOnTop(this, false);
        StoreSwitch(DataFormat::Settings::StayOnTop, false);
    } else {
        Platform::SetStayOnTop(this, true);
        N5->setChecked(true);
        StoreSwitch(DataFormat::Settings::StayOnTop, true);
    }
}

void TForm1::N3Click()
{
    if (N3->isChecked()) {
        N3->setChecked(false);
        StoreSwitch(DataFormat::Settings::SavePosition, false);
    } else {
        N3->setChecked(true);
        StoreSwitch(DataFormat::Settings::SavePosition, true);
    }
}

void TForm1::N4Click()
{
    close();
}

void TForm1::FormShow()
{
    Platform::KeepOffTaskbar(this);
}

void TForm1::FormClose()
{
    // A failing save (a read-only or locked data.db) shows its box and the close goes on: the
    // place is all that is lost, where refusing would leave a launcher nothing but kill ends.
    // The buttons still to come go first: their open read would keep the save from waiting
    // out another process's lock.
    if (std::exchange(m_pendingHeader, -1) >= 0)
        EndCategoryBarReads();
    if (N3->isChecked()) {
        Platform::Guarded([this] {
            ExecuteFixed(QStringLiteral("Update 设置 set n1='") + QString::number(y())
                         + QStringLiteral("' ,n2='") + QString::number(x()) + QStringLiteral("' ;"));
        });
    }
    m_entryCount = nullptr;
    delete Db; // frees Query, SubQuery and the count with it
    Db = nullptr;
    Query = nullptr;
    SubQuery = nullptr;
}

void TForm1::setVisible(bool visible)
{
    if (visible && !isVisible()) {
        // The edge claim goes on before the map, so the window manager reads it as it takes
        // the window on: a claim that comes later makes openbox fit its windows anew, and one
        // it has not placed yet may land at 0, 0. A window made anew by the show gets it then.
        Platform::AllowPlacesBeyondEdges(this);
        const WId before = windowHandle() ? windowHandle()->winId() : 0;
        Platform::ShowKeptOffTaskbar(this, [this] { QWidget::setVisible(true); });
        if (windowHandle() && windowHandle()->winId() != before)
            Platform::AllowPlacesBeyondEdges(this);
    } else {
        QWidget::setVisible(visible);
    }
}

void TForm1::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    m_placeConfirmed = false;
    SuspendWatcherWhileFree();
}

void TForm1::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && m_minimisedOnTaskbar && !isMinimized()) {
        // Restored: off the taskbar again, as every show leaves it.
        m_minimisedOnTaskbar = false;
        Platform::KeepOffTaskbar(this);
    }
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous())
        Platform::GuardedSlot(this, &TForm1::FormShow)();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    Platform::Guarded([this] { FormClose(); });
    event->accept();
    emit Closed();
}

void TForm1::contextMenuEvent(QContextMenuEvent *event)
{
    if (m_popupMenu)
        m_popupMenu->popup(event->globalPos());
    event->accept();
}
