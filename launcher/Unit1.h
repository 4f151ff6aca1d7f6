#pragma once

// The launcher form: a narrow frameless bar window whose category bar lists the program
// entries of "data.db"; a click on a button opens the entry through the shell.

#include <QDir>
#include <QHash>
#include <QIcon>
#include <QMetaType>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class TImage;
class TImageList;
class TmxButton;
class TmxHeader;
class TmxOutlookBarPro;
class TsuiPopupMenu;
class TImgButton;
class TLabel;
class TPanel;
class TSQLite3Database;
class TSQLite3Statement;

namespace Platform {
class TCoolTrayIcon;
class TIniFile;
class TScreenCursors;
class TTimer;
struct RoundRectRegion;
} // namespace Platform

// What a program button opens: two values, so any character (a "|" included) passes through
// to the shell untouched.
struct LaunchEntry
{
    QString target;
    QString parameters;
};

// How the category bar is built at start: all at once, or (the program's start) the headers
// and the open header's buttons first, and the other headers' buttons right after the first
// paint, before any input is handled. Either gives the same bar, image indexes and all.
enum class BarBuild { Whole, OpenHeaderFirst };

class TForm1 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr, BarBuild build = BarBuild::Whole);
    ~TForm1() override;

    // --- Components -----------------------------------------------------------------------
    // The frame, in creation order: title bar, bottom edge, borders, client area.
    TPanel *Panel1 = nullptr;            // title bar
    TPanel *Panel5 = nullptr;            //   its left part
    TImage *Image1 = nullptr;            //     left piece, natural size
    TLabel *Label1 = nullptr;            //     the title
    TPanel *Panel6 = nullptr;            //   its right part
    TImage *Image3 = nullptr;            //     right piece, stretched
    TImgButton *ImgButton1 = nullptr;    //     close
    TImgButton *ImgButton2 = nullptr;    //     minimise to the tray
    TPanel *Panel7 = nullptr;            //   its middle
    TImage *Image2 = nullptr;            //     middle piece, stretched
    TPanel *Panel2 = nullptr;            // bottom edge
    TPanel *Panel8 = nullptr;            //   bottom-left corner
    TImage *Image6 = nullptr;            //     natural size
    TPanel *Panel9 = nullptr;            //   bottom-right corner
    TImage *Image8 = nullptr;            //     natural size
    TPanel *Panel10 = nullptr;           //   between the corners
    TImage *Image7 = nullptr;            //     stretched
    TPanel *Panel3 = nullptr;            // left border
    TImage *Image4 = nullptr;            //   stretched
    TPanel *Panel4 = nullptr;            // right border
    TImage *Image5 = nullptr;            //   stretched
    TPanel *Panel11 = nullptr;           // client area
    TImage *Image9 = nullptr;            //   background, stretched, behind the category bar
    TmxOutlookBarPro *list1 = nullptr;   // the category bar
    TImageList *ImageList1 = nullptr;    // one picture per program button, in build order
    TImageList *ImageList2 = nullptr;    // BuiltinIcons

    TsuiPopupMenu *suiPopupMenu1 = nullptr;
    QAction *N5 = nullptr;  // 窗口置顶
    QAction *N3 = nullptr;  // 退出时保存位置
    QAction *N6 = nullptr;  // separator
    QAction *N7 = nullptr;  // 皮肤 (its submenu: N7Menu)
    TsuiPopupMenu *N7Menu = nullptr;
    QAction *N10 = nullptr, *N11 = nullptr, *N21 = nullptr, *N22 = nullptr, *N23 = nullptr,
            *N24 = nullptr, *N25 = nullptr; // the seven skins, in menu order
    QAction *N8 = nullptr;  // separator
    QAction *N9 = nullptr;  // 退出

    // The framework's table of screen cursors: the skin's cursor is number 1 (crSkin).
    Platform::TScreenCursors *ScreenCursors = nullptr;
    static constexpr int crSkin = 1;

    Platform::TTimer *Timer1 = nullptr; // the auto-hide watcher, on from the start
    Platform::TTimer *Timer2 = nullptr; // the auto-hide mover

    Platform::TCoolTrayIcon *CoolTrayIcon1 = nullptr;
    QMenu *PopupMenu1 = nullptr; // the tray menu
    QAction *N1 = nullptr;  // 显示
    QAction *N2 = nullptr;  // 隐藏
    QAction *N12 = nullptr; // separator
    QAction *N4 = nullptr;  // 退出

    // The window's right-click menu; none when the settings turn it off.
    TsuiPopupMenu *PopupMenu() const { return m_popupMenu; }

    // --- Handlers --------------------------------------------------------------------------
    void FormCreate();
    void FormShow();
    // Raises when the position cannot be saved: the close must not complete then.
    void FormClose();
    void N5Click();
    void N3Click();
    void N4Click();
    // The seven skin items: `Sender` is the clicked one, its caption the skin's name.
    void N10Click(QAction *Sender);
    // The drag areas: the title pictures, the title, both borders and the bottom edge.
    void Image2MouseDown(QWidget *Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                         int X, int Y);
    void Image2MouseMove(QWidget *Sender, Qt::KeyboardModifiers Shift, int X, int Y);
    void _button_click(TmxButton *Sender);
    void list1Click();
    void list1MouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void Timer1Timer();
    void Timer2Timer();
    void N1Click();
    void N2Click();
    void ImgButton2Click();
    void CoolTrayIcon1Click();

    // The object name of the outermost window of this program under a screen point; empty
    // over anything that is not ours (another program, the desktop, a cut-off corner).
    QString TopParentNameAt(const QPoint &point) const;

    TmxButton *ClickedButton() const { return FClickedButton; }

    // Builds the buttons of the headers still waiting for them (none with BarBuild::Whole,
    // nor once they are built).
    void CompleteCategoryBar();
    bool CategoryBarComplete() const { return m_pendingHeader < 0; }

    // Every show, the start's and the tray's, maps the window with no taskbar button.
    void setVisible(bool visible) override;

signals:
    // The close completed: the program ends (a tool window does not end it by itself).
    void Closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void BuildMenu();
    void ApplyStoredSkin();
    // True when the skin was applied whole; false where its first unusable colour or picture
    // ended the load (what came before stays). Raises on what no skin file can cause.
    bool LoadSkin(const QString &name);
    QAction *SkinItem(int index) const;
    void BuildTray();
    void HideToTray();
    void BuildFrame();
    void AlignControls();
    // The rounded outline, made for the window's size now.
    void MakeWindowRegion();
    void LoadSettings();
    // Stores a switch (DataFormat::Settings::StayOnTop or SavePosition) in every settings row.
    void StoreSwitch(int column, bool on);
    void BuildCategoryBar();
    // Timer1's ticks do nothing while the window stands free: it is suspended there, and
    // looked at again on every move, resize and change of the screen.
    void SuspendWatcherWhileFree();
    void AddHeaderButtons(int index);
    void EndCategoryBarReads();
    void AddButtonIcon(const QString &target);

    std::unique_ptr<TImageList> m_imageList1;
    std::unique_ptr<TImageList> m_imageList2;
    TmxButton *FClickedButton = nullptr;
    TsuiPopupMenu *m_popupMenu = nullptr;
    int m_imageIndex = 0;  // running index of program icons, over all categories
    QIcon m_scratchIcon;   // carries each copy of a built-in icon
    // Minimised with its taskbar button, where no notification area could hold the icon.
    bool m_minimisedOnTaskbar = false;
    // Qt's place of the window was checked against the X server since it last changed.
    bool m_placeConfirmed = false;

    BarBuild m_barBuild;
    int m_pendingHeader = -1;                 // first header whose buttons are still to come
    TSQLite3Statement *m_entryCount = nullptr; // a category's count, prepared once per build
    QDir m_targetFolder;                      // where relative targets are, read once per build
    // While the start applies the settings rows: per switch column, the value every row holds
    // (none where they differ). A write of that value is not sent, so a read-only data.db
    // whose switches are stored starts without a box.
    std::optional<QHash<int, QString>> m_startSwitches;
};

// The launcher's own icon, in every size the artwork draws.
QIcon ProgramIcon();

// The index of the built-in icon a target gets by its prefix (letter case ignored), or none
// when the shell's icon for the target is asked instead.
std::optional<int> BuiltinIconFor(const QString &target);

// A program button's target and parameters: its LaunchText cut where the target ends (the
// button's Data holds the target's length); none for a button the bar build did not make.
std::optional<LaunchEntry> LaunchEntryOf(const TmxButton &button);

// The shell's icon for a path; a null icon when it has none. A relative path is taken from
// `folder`, the current directory unless the caller read it already.
QIcon GetShellIcon(const QString &path, const QDir &folder = QDir::current());

// --- Module-level state of the launcher form ---------------------------------------------
extern TForm1 *Form1;
extern TSQLite3Database *Db;
extern TSQLite3Statement *Query;    // the settings row, then the ordered categories
extern TSQLite3Statement *SubQuery; // the per-category queries
extern QString SkinName;
extern Platform::TIniFile *SkinIni; // the current skin's config.ini; none before the first skin
extern Platform::RoundRectRegion WindowRgn;
extern TmxHeader *NewHeader;
extern TmxButton *NewButton;
