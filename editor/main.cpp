/*
 * The editor's window. It builds a fixed-size form of three group boxes (basic settings,
 * categories, program entries) and wires each control to a handler through GuardedSlot. On
 * creation it opens the database file, upgrades an old settings table, and fills the boxes and the
 * category list. The handlers read and write the tables 设置, 分类 and 软件 through the one connection
 * Db, which lives from the load until FormClose. Reads reuse the shared statement pointer Query
 * under a StatementGuard, and writes of more than one statement go through InTransaction. SetText
 * lets the code fill a box while a change handler's failure still reaches that code. Local files
 * dropped anywhere on the window fill the path and name boxes.
 */
#include "main.h"

#include "artwork/BuiltinIcons.h"
#include "platform/controls/Application.h"
#include "platform/controls/ButtonedEdit.h"
#include "platform/controls/ClassicFont.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/Conversions.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/LabeledEdit.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/OpenDialog.h"
#include "platform/controls/PictureLoader.h"
#include "shared/DataFormat.h"
#include "shared/Sqlite3Wrap.h"
#include "platform/os/WindowTraits.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLoggingCategory>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

namespace {

// What the user is not shown (a failing drag test or drop) goes here.
Q_LOGGING_CATEGORY(lcEditor, "vornex.editor")

const QString kUpgradeStatements[] = {
    QStringLiteral("ALTER table 设置  ADD 皮肤 text DEFAULT '玫瑰红';"),
    QStringLiteral("ALTER table 设置  ADD 窗体高 text DEFAULT '639';"),
    QStringLiteral("ALTER table 设置  ADD n1 text DEFAULT '20';"),
    QStringLiteral("ALTER table 设置  ADD n2 text DEFAULT '20';"),
    QStringLiteral("ALTER table 设置  ADD n3 text DEFAULT '1';"),
    QStringLiteral("ALTER table 设置  ADD n4 text DEFAULT '1';"),
    QStringLiteral("ALTER table 设置  ADD n5 text DEFAULT '1';"),
    QStringLiteral("ALTER table 设置  ADD n6 text DEFAULT '1';"),
    QStringLiteral("ALTER table 设置  ADD n7 text DEFAULT '1';"),
    QStringLiteral("ALTER table 设置  ADD n8 text DEFAULT '1';"),
};

// The program icon in every size the artwork draws; missing files are passed over.
QIcon ProgramIcon()
{
    // Artwork::ProgramIconResources is asked for the "cendrix" set, and Platform::LoadPngIcon
    // builds one icon from those files.
    return Platform::LoadPngIcon(Artwork::ProgramIconResources(QStringLiteral("cendrix")));
}

// Index n loads ":/artwork/editor/n.png". CreateComponents adds 0 to 5 in order, so each picture's
// position in ImageList1 equals its file number, and the ButtonedEdit1 images rely on that.
QPixmap EditorImage(int index)
{
    // Drawn by the artwork generator; a missing picture leaves the button blank.
    return QPixmap::fromImage(Platform::LoadPng(QStringLiteral(":/artwork/editor/%1.png").arg(index)));
}

// The first local file of a drop, without a closing "/" (a folder's own name is its name);
// empty when the drop holds none.
QString FirstDroppedFile(const QMimeData &drop)
{
    // URLs are looked at in the drop's own order, and the first local one whose path is not empty
    // wins; web and other non-local URLs are skipped.
    for (const QUrl &url : drop.urls()) {
        if (!url.isLocalFile())
            continue;
        QString path = url.toLocalFile();
        // The size test keeps a lone "/" intact: "/home/u/tools/" becomes "/home/u/tools", while
        // "/" stays "/".
        while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
            path.chop(1);
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

// Returns the same pointer with its own type, so callers can name the object, place it relative to
// its parent and go on using members of the concrete class in one expression.
template <typename T>
T *Place(T *control, const QString &name, int left, int top, int width, int height)
{
    control->setObjectName(name);
    control->setGeometry(left, top, width, height);
    return control;
}

QLabel *MakeLabel(QWidget *parent, const QString &name, const QString &caption, int left, int top,
                  int width, int height)
{
    return Place(new QLabel(caption, parent), name, left, top, width, height);
}

QPushButton *MakeButton(QWidget *parent, const QString &name, const QString &caption, int left,
                        int top, int width, int height, bool enabled)
{
    auto *button = Place(new QPushButton(caption, parent), name, left, top, width, height);
    button->setEnabled(enabled);
    button->setAutoDefault(false);
    return button;
}

Platform::TEdit *MakeEdit(QWidget *parent, const QString &name, int left, int top, int width,
                          int height)
{
    auto *edit = Place(new Platform::TEdit(parent), name, left, top, width, height);
    // Files dropped anywhere on the window reach the form, not the box under the pointer.
    edit->setAcceptDrops(false);
    return edit;
}

Platform::TListBox *MakeListBox(QWidget *parent, const QString &name, int left, int top,
                                int width, int height)
{
    auto *list = Place(new Platform::TListBox(parent), name, left, top, width, height);
    // Rows are 12 pixels high, and ListBox1DragOver and ListBox1DragDrop turn pointer positions
    // into rows through itemAtPos.
    list->setItemHeight(12);
    return list;
}

} // namespace

// Keeps the text after the last "/" and cuts it at the last ".". For example, "/opt/app/run.sh"
// gives "run", "a.tar.gz" gives "a.tar", and a path without "/" gives the whole string before its
// dot (lastIndexOf gives -1, plus 1 is 0). A name that begins with its only dot, as ".profile",
// gives an empty name.
QString NameFromPath(const QString &path)
{
    QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    return name;
}

QString PathRelativeTo(const QString &path, const QString &folder)
{
    // Only a leading folder is the editor's: the same text further in belongs to another
    // path, and file names differ by letter case here.
    if (folder.isEmpty() || !path.startsWith(folder, Qt::CaseSensitive))
        return path;
    // For example, folder "/home/u/v/" and path "/home/u/v/tools/x.exe" give "tools/x.exe". A
    // folder without its closing "/" would leave a leading "/" on the remainder, which is why the
    // caller adds one.
    return path.mid(folder.size());
}

QPoint FormPlacement(const QSize &screen, const QSize &window)
{
    // The window is centred, then raised 77 pixels. For example, a 1080-pixel screen and a
    // 670-pixel window give (1080 - 670) / 2 - 77 = 128. A 700-pixel screen gives 15 - 77 = -62,
    // which is raised to 10 so the title bar stays on screen. Only the top is clamped; the left
    // edge is not.
    int top = (screen.height() - window.height()) / 2 - 77;
    const int left = (screen.width() - window.width()) / 2;
    if (top < 10)
        top = 10;
    return {left, top};
}

TForm1::TForm1(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Cendrix"));
    setWindowIcon(ProgramIcon());
    // Single border with the system menu and minimise: no maximise, no resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(kClientWidth, kClientHeight);
    setFont(Platform::ClassicFont());

    // The order is required. The controls must exist before the tab chain and the connections name
    // them, and FormCreate's load fills boxes whose change handlers are already bound.
    CreateComponents();
    SetTabOrder();
    BindHandlers();
    // The load runs through the same wrapper as every bound handler, so a failure in it is dealt
    // with as a clicked handler's would be.
    Platform::GuardedSlot(this, &TForm1::FormCreate)();
}

TForm1::~TForm1() = default;

// --- Components ---------------------------------------------------------------------------

void TForm1::CreateComponents()
{
    // The image list is made first because CreateProgramEditor takes ButtonedEdit1's pictures from
    // it.
    m_imageList = std::make_unique<TImageList>(16, 16);
    ImageList1 = m_imageList.get();
    for (int i = 0; i < 6; ++i)
        ImageList1->Add(EditorImage(i));
    // The unique_ptr members own the image list and the dialog; ImageList1 and OpenDialog1 are
    // plain pointers to them under the names the handlers use.
    m_openDialog = std::make_unique<Platform::TOpenDialog>(this);
    OpenDialog1 = m_openDialog.get();

    // Panel2 covers the whole client area and parents all three group boxes and Button8.
    Panel2 = Place(new QWidget(this), QStringLiteral("Panel2"), 0, 0, kClientWidth,
                   kClientHeight);

    GroupBox1 = Place(new QGroupBox(QStringLiteral("基本设置"), Panel2),
                      QStringLiteral("GroupBox1"), 8, 16, 641, 81);
    GroupBox2 = Place(new QGroupBox(QStringLiteral("分类设置"), Panel2),
                      QStringLiteral("GroupBox2"), 8, 111, 281, 394);
    Button8 = MakeButton(Panel2, QStringLiteral("Button8"), QStringLiteral("重载数据"), 572, 0, 77,
                         22, true);
    // Button8 is hidden, yet its handler is the whole load: FormCreate calls Button8Click
    // directly.
    Button8->setVisible(false);
    GroupBox3 = Place(new QGroupBox(QStringLiteral("软件设置"), Panel2),
                      QStringLiteral("GroupBox3"), 295, 111, 354, 418);

    CreateBasicSettings();
    CreateCategoryEditor();
    CreateProgramEditor();
}

void TForm1::CreateBasicSettings()
{
    QWidget *g = GroupBox1;
    Label1 = MakeLabel(g, QStringLiteral("Label1"), QStringLiteral("软件标题："), 16, 24, 60, 12);
    Edit1 = MakeEdit(g, QStringLiteral("Edit1"), 72, 20, 100, 20);
    // These texts and the skin choice are only shown until Button8Click overwrites them with the
    // stored row.
    Edit1->setText(QStringLiteral("Zephlo"));
    Label2 = MakeLabel(g, QStringLiteral("Label2"), QStringLiteral("皮肤："), 190, 24, 36, 12);
    ComboBox1 = Place(new QComboBox(g), QStringLiteral("ComboBox1"), 224, 20, 100, 20);
    ComboBox1->setEditable(false);
    ComboBox1->addItems(DataFormat::kSkinNames);
    // The skin list and the default choice come from DataFormat, the same source the load matches
    // stored skin names against.
    ComboBox1->setCurrentIndex(DataFormat::kDefaultSkinIndex);
    Label3 = MakeLabel(g, QStringLiteral("Label3"), QStringLiteral("窗体高度："), 344, 24, 60, 12);
    Edit2 = MakeEdit(g, QStringLiteral("Edit2"), 402, 20, 100, 20);
    Edit2->setText(QString::number(DataFormat::kDefaultFormHeight));
    Button1 = MakeButton(g, QStringLiteral("Button1"), QStringLiteral("修改"), 544, 19, 77, 22,
                         true);
    CheckBox1 = Place(new Platform::TCheckBox(QStringLiteral("窗口置顶"), g), QStringLiteral("CheckBox1"),
                      154, 53, 73, 17);
    CheckBox2 = Place(new Platform::TCheckBox(QStringLiteral("退出时保存位置"), g),
                      QStringLiteral("CheckBox2"), 233, 53, 105, 17);
    CheckBox3 = Place(new Platform::TCheckBox(QStringLiteral("显示右键菜单"), g),
                      QStringLiteral("CheckBox3"), 344, 53, 89, 17);
}

void TForm1::CreateCategoryEditor()
{
    QWidget *g = GroupBox2;
    Label4 = MakeLabel(g, QStringLiteral("Label4"), QStringLiteral("分类列表"), 48, 22, 48, 12);
    ListBox1 = MakeListBox(g, QStringLiteral("ListBox1"), 48, 40, 137, 249);
    // Every category button except the sort button starts disabled; ListBox1Click and the change
    // handlers of Edit3 and Edit4 enable them once a category is selected or text is typed.
    Button4 = MakeButton(g, QStringLiteral("Button4"), QStringLiteral("上移"), 191, 97, 41, 22,
                         false);
    Button3 = MakeButton(g, QStringLiteral("Button3"), QStringLiteral("下移"), 191, 125, 41, 22,
                         false);
    Button6 = MakeButton(g, QStringLiteral("Button6"), QStringLiteral("删除分类"), 191, 169, 77,
                         22, false);
    Button7 = MakeButton(g, QStringLiteral("Button7"), QStringLiteral("分类排序"), 191, 211, 77,
                         22, true);
    Edit4 = MakeEdit(g, QStringLiteral("Edit4"), 48, 312, 137, 20);
    Button2 = MakeButton(g, QStringLiteral("Button2"), QStringLiteral("修改"), 191, 311, 77, 22,
                         false);
    Edit3 = MakeEdit(g, QStringLiteral("Edit3"), 48, 350, 137, 20);
    Button5 = MakeButton(g, QStringLiteral("Button5"), QStringLiteral("添加"), 191, 349, 77, 22,
                         false);
}

void TForm1::CreateProgramEditor()
{
    QWidget *g = GroupBox3;
    Label5 = MakeLabel(g, QStringLiteral("Label5"), QStringLiteral("软件列表"), 48, 22, 48, 12);
    ListBox2 = MakeListBox(g, QStringLiteral("ListBox2"), 16, 40, 240, 249);
    // All entry buttons start disabled; ListBox1Click, ListBox2Click and Edit5Change enable them.
    Button9 = MakeButton(g, QStringLiteral("Button9"), QStringLiteral("上移"), 262, 97, 41, 22,
                         false);
    Button10 = MakeButton(g, QStringLiteral("Button10"), QStringLiteral("下移"), 262, 125, 41, 22,
                          false);
    Button12 = MakeButton(g, QStringLiteral("Button12"), QStringLiteral("删除软件"), 264, 168, 73,
                          25, false);
    Button11 = MakeButton(g, QStringLiteral("Button11"), QStringLiteral("软件排序"), 262, 211, 77,
                          22, false);
    Edit5 = MakeEdit(g, QStringLiteral("Edit5"), 16, 312, 240, 20);
    Button14 = MakeButton(g, QStringLiteral("Button14"), QStringLiteral("修改"), 262, 311, 77, 22,
                          false);

    ButtonedEdit1 = Place(new Platform::TButtonedEdit(g), QStringLiteral("ButtonedEdit1"), 16,
                          350, 240, 20);
    // Drops are turned off here as MakeEdit turns them off for plain boxes, so a file dropped on
    // the path box reaches the form's dropEvent.
    ButtonedEdit1->setAcceptDrops(false);
    // The numbers are EditorImage file numbers, because CreateComponents filled ImageList1 in file
    // order.
    ButtonedEdit1->setLeftImages(ImageList1->Picture(3), ImageList1->Picture(5),
                                 ImageList1->Picture(5));
    ButtonedEdit1->setRightImages(ImageList1->Picture(0), ImageList1->Picture(1),
                                  ImageList1->Picture(2));

    Button13 = MakeButton(g, QStringLiteral("Button13"), QStringLiteral("添加"), 263, 349, 77, 22,
                          false);

    // The label's object name is set before Place sets the edit's own name and geometry.
    LEdit1 = new Platform::TLabeledEdit(g);
    LEdit1->editLabel()->setObjectName(QStringLiteral("LEdit1Label"));
    Place(LEdit1, QStringLiteral("LEdit1"), 57, 385, 200, 20);
    LEdit1->setAcceptDrops(false);
    // The label text and its size are passed separately from the edit's geometry set by Place.
    LEdit1->setLabel(QStringLiteral("参数："), QSize(36, 12));
}

void TForm1::SetTabOrder()
{
    QWidget *const order[] = {
        Edit1,    ComboBox1, Edit2,    Button1,  CheckBox1,     CheckBox2, CheckBox3,
        ListBox1, Button4,   Button3,  Button6,  Button7,       Edit4,     Button2,
        Edit3,    Button5,   Button8,  ListBox2, Button9,       Button10,  Button12,
        Button11, Edit5,     Button14, ButtonedEdit1, Button13, LEdit1,
    };
    // Each widget is linked to the one after it, so Tab follows the array from Edit1 to LEdit1,
    // including the hidden Button8.
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void TForm1::BindHandlers()
{
    using Platform::GuardedSlot;
    connect(Button8, &QPushButton::clicked, this, GuardedSlot(this, &TForm1::Button8Click));
    connect(Button1, &QPushButton::clicked, this, GuardedSlot(this, &TForm1::Button1Click));
    // Edit2 has two guards: its change handler caps the height at the screen, and its key filter
    // admits only digits and backspace.
    BindChange(Edit2, &TForm1::Edit2Change);
    Edit2->setKeyPressFilter(GuardedSlot(this, &TForm1::Edit2KeyPress));

    connect(ListBox1, &Platform::TListBox::Click, this, GuardedSlot(this, &TForm1::ListBox1Click));
    connect(Button5, &QPushButton::clicked, this, GuardedSlot(this, &TForm1::Button5Click));
    connect(Button2, &QPushButton::clicked, this, GuardedSlot(this, &TForm1::Button2Click));
    connect(Button6, &QPushButton::clicked, this, GuardedSlot(this, &TForm1::Button6Click));
    BindChange(Edit3, &TForm1::Edit3Change);
    BindChange(Edit4, &TForm1::Edit4Change);

    connect(ListBox2, &Platform::TListBox::Click, this, GuardedSlot(this, &TForm1::ListBox2Click));
    BindChange(Edit5, &TForm1::Edit5Change);
    // The path box shares Edit5's handler because Add and Modify need both the name and the path
    // filled.
    BindChange(ButtonedEdit1, &TForm1::Edit5Change);
    connect(Button13, &QPushButton::clicked, this, GuardedSlot(this, &TForm1::Button13Click));
    connect(Button14, &QPushButton::clicked, this, GuardedSlot(this, &TForm1::Button14Click));
    connect(Button12, &QPushButton::clicked, this, GuardedSlot(this, &TForm1::Button12Click));
    connect(Edit5, &Platform::TEdit::mouseMoved, this, GuardedSlot(this, &TForm1::Edit5MouseMove));

    connect(Button4, &QPushButton::clicked, this, GuardedSlot(this, &TForm1::Button4Click));
    connect(Button3, &QPushButton::clicked, this, GuardedSlot(this, &TForm1::Button3Click));
    connect(Button9, &QPushButton::clicked, this, GuardedSlot(this, &TForm1::Button9Click));
    connect(Button10, &QPushButton::clicked, this, GuardedSlot(this, &TForm1::Button10Click));
    connect(Button7, &QPushButton::clicked, this, GuardedSlot(this, &TForm1::Button7Click));
    connect(Button11, &QPushButton::clicked, this, GuardedSlot(this, &TForm1::Button11Click));
    // Both lists share one drag handler pair, which acts on its sender alone, so each list
    // reorders only its own rows.
    for (Platform::TListBox *list : {ListBox1, ListBox2}) {
        list->setDragMode(Platform::TDragMode::dmAutomatic);
        list->setOnDragOver(GuardedSlot(this, &TForm1::ListBox1DragOver));
        list->setOnDragDrop(GuardedSlot(this, &TForm1::ListBox1DragDrop));
    }

    connect(ButtonedEdit1, &Platform::TButtonedEdit::rightButtonClicked, this,
            GuardedSlot(this, &TForm1::ButtonedEdit1RightButtonClick));
    connect(ButtonedEdit1, &Platform::TButtonedEdit::leftButtonClicked, this,
            GuardedSlot(this, &TForm1::ButtonedEdit1LeftButtonClick));
    connect(ButtonedEdit1, &Platform::TEdit::doubleClicked, this,
            GuardedSlot(this, &TForm1::ButtonedEdit1DblClick));
    connect(ButtonedEdit1, &Platform::TEdit::mouseMoved, this,
            GuardedSlot(this, &TForm1::ButtonedEdit1MouseMove));
}

// A change from typing (m_settingText at 0) runs through GuardedSlot like any handler. A change
// made inside SetText calls the handler directly and keeps its first exception, so SetText can
// rethrow it to the code that set the text.
void TForm1::BindChange(QLineEdit *box, void (TForm1::*handler)())
{
    connect(box, &QLineEdit::textChanged, this, [this, handler] {
        if (m_settingText == 0) {
            Platform::GuardedSlot(this, handler)();
            return;
        }
        try {
            (this->*handler)();
        } catch (...) {
            // Only the first failure is kept; a later one during the same SetText is dropped.
            if (!m_changeError)
                m_changeError = std::current_exception();
        }
    });
}

void TForm1::SetText(QLineEdit *box, const QString &text)
{
    // A counter, not a flag, because SetText nests. For example, the load sets Edit2 to "9999" on
    // a 1080-pixel screen: Edit2Change runs inside that call and calls SetText(Edit2, "1080"),
    // raising the count to 2. The new text fires Edit2Change again, which leaves 1080 alone, and
    // the count drops back to 1 and then to 0.
    ++m_settingText;
    box->setText(text);
    --m_settingText;
    // std::exchange clears the stored exception before the throw, so the next SetText starts
    // without an old failure.
    if (m_changeError)
        std::rethrow_exception(std::exchange(m_changeError, nullptr));
}

TSQLite3Database &TForm1::Connection()
{
    // Only FormCreate's load makes the connection and FormClose frees it; a handler outside
    // that span meets the layer's own "not connected" error instead of a null pointer.
    if (!Db)
        throw ESQLite3Error::NotConnected();
    return *Db;
}

// Entries are keyed by their name together with this category text, so every entry query and write
// binds it.
QString TForm1::SelectedCategory() const
{
    return ListBox1->itemText(ListBox1->itemIndex());
}

void TForm1::InTransaction(const std::function<void()> &statements)
{
    // The write lock is taken first, where SQLite waits out another process's lock: once a
    // deferred transaction has read, its first write fails at once on such a lock.
    Connection().Execute(QStringLiteral("BEGIN IMMEDIATE;"));
    try {
        // The statements use the same connection. A throw from them or from COMMIT goes to the
        // rollback.
        statements();
        Connection().Execute(QStringLiteral("COMMIT;"));
    } catch (...) {
        try {
            Connection().Execute(QStringLiteral("ROLLBACK;"));
        } catch (const std::exception &) {
            // The first failure is the one to report; SQLite may have rolled back already.
        }
        // The original exception reaches the caller, so no success message after it is shown.
        throw;
    }
}

// --- Window -------------------------------------------------------------------------------

void TForm1::FormCreate()
{
    // The window is placed before it is shown, using the client size alone; PlaceAgainOnceFramed
    // corrects this once the frame is known.
    PlaceWindow();
    // Drops are taken by the whole window; every edit box has drops turned off so that they arrive
    // here.
    setAcceptDrops(true);
    // Until this load makes Db, any handler meets Connection's "not connected" error.
    Button8Click();
}

void TForm1::FormClose()
{
    // The connection is destroyed, and Query, prepared on it, is cleared with it.
    Db.reset();
    Query = nullptr;
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // The close is accepted whatever FormClose does.
    Platform::GuardedSlot(this, &TForm1::FormClose)();
    event->accept();
}

void TForm1::PlaceWindow()
{
    // Before the window is mapped, frameGeometry has no frame, so this first placement centres the
    // client area alone.
    move(FormPlacement(Platform::PrimaryScreenRect().size(), frameGeometry().size()));
}

void TForm1::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Both the show and every later move try again; the first event that sees a frame does the
    // placement.
    PlaceAgainOnceFramed();
}

void TForm1::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    PlaceAgainOnceFramed();
}

void TForm1::PlaceAgainOnceFramed()
{
    // The window manager adds the frame only when the window is mapped, so FormCreate placed
    // the bare client area; the outer size is known from the first move after that.
    if (m_placedWithFrame || !isVisible())
        return;
    const QSize outer = frameGeometry().size();
    // No frame yet: the flag stays clear and a later move tries again.
    if (outer == size())
        return;
    // The flag is set before the move because move raises moveEvent again, which would otherwise
    // place the window once more.
    m_placedWithFrame = true;
    move(FormPlacement(Platform::PrimaryScreenRect().size(), outer));
}

// --- Load and upgrade ---------------------------------------------------------------------

void TForm1::Button8Click()
{
    // Each press reloads from scratch: the list and the count are cleared first.
    ListBox1->clear();
    CategoryCount = 0;

    // A new connection replaces any earlier one, whose object the assignment destroys.
    Db = std::make_unique<TSQLite3Database>();
    Connection().Open(DataFormat::kDatabaseFile);

    // The upgrade runs before the read so that the column positions in DataFormat::Settings exist
    // in the row.
    UpgradeSettingsTable();

    {
        Query = Connection().Prepare(QStringLiteral("select * from 设置;"));
        StatementGuard guard(Query);
        // Each row is applied in turn, so with more than one row the last one's texts remain. The
        // check boxes are only ever checked here, never cleared.
        while (Query->Step() == SqlResult::Row) {
            using namespace DataFormat::Settings;
            SetText(Edit1, Query->ColumnText(Title));
            const QString skin = Query->ColumnText(Skin);
            // The stored skin is matched case-insensitively against the listed names. With no
            // match, found stays -1 and the combo box shows no choice.
            int found = -1;
            for (int i = 0; i < ComboBox1->count(); ++i) {
                if (ComboBox1->itemText(i).compare(skin, Qt::CaseInsensitive) == 0) {
                    found = i;
                    break;
                }
            }
            ComboBox1->setCurrentIndex(found);
            SetText(Edit2, Query->ColumnText(Height));
            if (DataFormat::IsFlagOn(Query->ColumnText(StayOnTop)))
                CheckBox1->setChecked(true);
            if (DataFormat::IsFlagOn(Query->ColumnText(SavePosition)))
                CheckBox2->setChecked(true);
            if (DataFormat::IsFlagOn(Query->ColumnText(RightMenu)))
                CheckBox3->setChecked(true);
        }
    }

    {
        // The rows are counted first; the ordered read below steps exactly that many times and
        // does not test Step's result, so both queries must see the same rows.
        Query = Connection().Prepare(QStringLiteral("select * from 分类;"));
        StatementGuard guard(Query);
        while (Query->Step() == SqlResult::Row)
            ++CategoryCount;
    }

    {
        Query = Connection().Prepare(QStringLiteral("select * from 分类 order by 排序;"));
        StatementGuard guard(Query);
        for (int i = 0; i < CategoryCount; ++i) {
            Query->Step();
            // Names are added in 排序 order, the positions the sort button writes.
            ListBox1->addItem(Query->ColumnText(DataFormat::Category::Name));
        }
    }
}

void TForm1::UpgradeSettingsTable()
{
    int columns = 0;
    {
        // table_info yields one row per column, so the count of rows is the table's number of
        // columns.
        Query = Connection().Prepare(QStringLiteral("PRAGMA table_info([设置]);"));
        StatementGuard guard(Query);
        while (Query->Step() == SqlResult::Row)
            ++columns;
    }
    // The count alone decides: 1, 2 or 3 columns are the first ones of the current layout.
    if (columns < 1 || columns > 3)
        return;
    // All or nothing: a failure midway leaves the old layout, which the next start upgrades.
    InTransaction([&] {
        // With c columns, the statements from index c - 1 on add the missing ones. For example, 3
        // columns start at index 2 and add n1 to n8, while 1 column starts at 0 and also adds 皮肤
        // and 窗体高. The current layout therefore has 11 columns. A missing table (0 columns) or 4
        // or more columns are left alone.
        for (size_t i = size_t(columns - 1); i < std::size(kUpgradeStatements); ++i)
            Connection().Execute(kUpgradeStatements[i]);
    });
}

// --- Basic settings -----------------------------------------------------------------------

int TForm1::SettingsRowCount()
{
    // The count uses its own statement, not Query, and count(*) always yields exactly one row,
    // read as text and turned into a number.
    TSQLite3Statement *count = Connection().Prepare(QStringLiteral("select count(*) from 设置;"));
    StatementGuard guard(count);
    count->Step();
    return count->ColumnText(0).toInt();
}

void TForm1::Button1Click()
{
    // The reset goes through SetText, so Edit2Change's screen cap runs too, and a failure in it
    // stops the save before the transaction.
    if (Platform::StrToInt(Edit2->text()) < DataFormat::kLowestFormHeight)
        SetText(Edit2, QString::number(DataFormat::kDefaultFormHeight));

    // One transaction: a crash or a failing statement never leaves a row of old and new values.
    InTransaction([&] {
        // Without a row the updates would store nothing under a success message.
        if (SettingsRowCount() == 0)
            Connection().Execute(DataFormat::kInsertDefaultSettings);
        // The updates have no WHERE clause, so every row of 设置 gets the values. The texts are
        // bound as parameters, while the three flags below are written as literal 1 or 0.
        Connection().Write(QStringLiteral("update 设置 set 名称=?;"), {Edit1->text()});
        Connection().Write(QStringLiteral("update 设置 set 皮肤=?;"), {ComboBox1->currentText()});
        Connection().Write(QStringLiteral("update 设置 set 窗体高=?;"), {Edit2->text()});
        Connection().Execute(CheckBox1->isChecked() ? QStringLiteral("update 设置 set n3=1;")
                                               : QStringLiteral("update 设置 set n3=0;"));
        Connection().Execute(CheckBox2->isChecked() ? QStringLiteral("update 设置 set n4=1;")
                                               : QStringLiteral("update 设置 set n4=0;"));
        Connection().Execute(CheckBox3->isChecked() ? QStringLiteral("update 设置 set n5=1;")
                                               : QStringLiteral("update 设置 set n5=0;"));
    });
    // Shown only after a commit, since InTransaction rethrows any failure.
    Platform::ShowPlainMessage(QStringLiteral("基本设置修改成功！"), this);
}

void TForm1::Edit2Change()
{
    // Caps the height at the primary screen's height. For example, 2000 typed on a 1080-pixel
    // screen becomes 1080. Values below the lowest allowed height are only corrected on save.
    const int height = Platform::StrToInt(Edit2->text());
    const int screenHeight = Platform::PrimaryScreenRect().height();
    if (height > screenHeight)
        SetText(Edit2, QString::number(screenHeight));
}

void TForm1::Edit2KeyPress(QChar &key)
{
    // Backspace (code 8) and the digits 0 to 9 pass; any other key is replaced by the null
    // character.
    const char16_t code = key.unicode();
    if (code != 8 && (code < u'0' || code > u'9'))
        key = QChar(0);
}

// --- Categories ---------------------------------------------------------------------------

void TForm1::ListBox1Click()
{
    // The entry side is cleared before the selection test, so a click that selects nothing still
    // empties it.
    ListBox2->clear();
    SetText(Edit5, QString());
    SetText(ButtonedEdit1, QString());
    SetText(LEdit1, QString());
    Button9->setEnabled(false);
    Button10->setEnabled(false);
    Button12->setEnabled(false);

    if (ListBox1->itemIndex() < 0)
        return;
    // Move, rename, delete and entry sort become available only once a category is selected.
    Button3->setEnabled(true);
    Button4->setEnabled(true);
    Button2->setEnabled(true);
    Button6->setEnabled(true);
    Button11->setEnabled(true);
    // Setting the rename box fires Edit4Change, and the query below binds that box's text, which
    // is now the selected category.
    SetText(Edit4, SelectedCategory());

    Query = Connection().Prepare(QStringLiteral("select * from 软件 where 分类=? order by 排序;"));
    StatementGuard guard(Query);
    Query->BindText(1, Edit4->text());
    while (Query->Step() == SqlResult::Row)
        ListBox2->addItem(Query->ColumnText(DataFormat::Program::Name));
}

void TForm1::Button5Click()
{
    const QString name = Edit3->text();
    // The new category is placed after all others: with 4 listed it gets position 5. It is a
    // single statement, so it needs no transaction.
    Connection().Write(QStringLiteral("insert into 分类 (排序,分类) values (?,?)"),
              {ListBox1->count() + 1, name});
    ListBox1->addItem(name);
    Platform::ShowPlainMessage(QStringLiteral("添加分类 ") + name + QStringLiteral(" 成功!"), this);
    // Clearing the box fires Edit3Change, which disables Add until a new name is typed.
    SetText(Edit3, QString());
}

void TForm1::Button2Click()
{
    const int index = ListBox1->itemIndex();
    if (index < 0)
        return;
    // The old name comes from the list and the new one from the box; both tables are matched on
    // the old name.
    const QString oldName = ListBox1->itemText(index);
    const QString newName = Edit4->text();
    // The entries must follow the category's new name, or stay with the old one together
    // with it.
    InTransaction([&] {
        Connection().Write(QStringLiteral("update 分类 set 分类=? where 分类=?;"), {newName, oldName});
        Connection().Write(QStringLiteral("update 软件 set 分类=? where 分类=?;"), {newName, oldName});
    });
    Platform::ShowPlainMessage(QStringLiteral("已将分类名 ") + oldName + QStringLiteral(" 修改为 ") +
                                   newName + QStringLiteral("!"),
                               this);
    // The list changes only after the commit, and every row showing the old name is renamed.
    RenameItemsNamed(ListBox1, oldName, newName);
}

void TForm1::Button6Click()
{
    const int index = ListBox1->itemIndex();
    if (index < 0)
        return;
    // The question names the category that goes, whatever the rename box holds.
    const QString name = ListBox1->itemText(index);
    if (!Platform::AskYesNo(QStringLiteral("你确定要删除分类?\n"
                                           "删除分类后,该分类下面的软件信息也将一起删除\n\n") +
                                name,
                            QStringLiteral("删除分类"), this))
        return;
    // No category row may go without its entries, nor entries stay behind as orphans.
    InTransaction([&] {
        Connection().Write(QStringLiteral("delete from 分类 where 分类=?;"), {name});
        Connection().Write(QStringLiteral("delete from 软件 where 分类=?;"), {name});
    });
    // Every row with the name goes and the selection is cleared; the entry list is emptied because
    // its category no longer exists.
    DeleteItemsNamed(ListBox1, name);
    SetText(Edit4, QString());
    ListBox2->clear();
    Button11->setEnabled(false);
}

void TForm1::Edit3Change()
{
    Button5->setEnabled(!Edit3->text().isEmpty());
}

void TForm1::Edit4Change()
{
    // Renaming also needs a selected category, whose name is the one replaced.
    Button2->setEnabled(!Edit4->text().isEmpty() && ListBox1->itemIndex() >= 0);
}

// --- Program entries ----------------------------------------------------------------------
// An entry is its name within the selected category: the same name in another category is
// another entry.

void TForm1::ListBox2Click()
{
    const int index = ListBox2->itemIndex();
    if (index < 0)
        return;
    Button9->setEnabled(true);
    Button10->setEnabled(true);
    Button12->setEnabled(true);
    Button14->setEnabled(true);
    // Setting the name box fires Edit5Change while the path box still holds the previous entry's
    // path; the query below then refills the path and parameter boxes.
    SetText(Edit5, ListBox2->itemText(index));

    Query = Connection().Prepare(QStringLiteral("select * from 软件 where 名称=? and 分类=?;"));
    StatementGuard guard(Query);
    Query->BindText(1, ListBox2->itemText(index));
    Query->BindText(2, SelectedCategory());
    // Each matching row overwrites the boxes, so the last one stays. With no match they keep what
    // they held before.
    while (Query->Step() == SqlResult::Row) {
        SetText(ButtonedEdit1, Query->ColumnText(DataFormat::Program::Target));
        SetText(LEdit1, Query->ColumnText(DataFormat::Program::Parameters));
    }
}

void TForm1::Edit5Change()
{
    // Add needs a name and a path; Modify also needs a selected entry to change.
    const bool filled = !Edit5->text().isEmpty() && !ButtonedEdit1->text().isEmpty();
    Button13->setEnabled(filled);
    Button14->setEnabled(filled && ListBox2->itemIndex() >= 0);
}

void TForm1::Button13Click()
{
    // Adding needs a category, since every entry is stored under one.
    if (ListBox1->itemIndex() < 0) {
        Platform::ShowPlainMessage(QStringLiteral("添加失败，请选择分类 !"), this);
        return;
    }
    const QString name = Edit5->text();
    const QString category = SelectedCategory();
    // The entry goes after the listed ones (position count + 1). Its path comes from the path box
    // and its parameters from LEdit1, the columns ListBox2Click reads back.
    Connection().Write(QStringLiteral("insert into 软件 (排序,名称,路径,说明,分类) values (?,?,?,?,?)"),
              {ListBox2->count() + 1, name, ButtonedEdit1->text(), LEdit1->text(), category});
    ListBox2->addItem(name);
    Platform::ShowPlainMessage(QStringLiteral("添加软件 ") + name +
                                   QStringLiteral(" 成功!  该软件位于 ") + category +
                                   QStringLiteral(" 分类!"),
                               this);
}

void TForm1::Button14Click()
{
    const int index = ListBox2->itemIndex();
    if (index < 0) {
        Platform::ShowPlainMessage(QStringLiteral("修改软件失败，请选择要修改的软件 !"), this);
        return;
    }
    const QString oldName = ListBox2->itemText(index);
    const QString newName = Edit5->text();
    // The row is found by the old name in the selected category, so a namesake in another category
    // is left alone.
    Connection().Write(QStringLiteral("update 软件 set 名称=?,路径=?,说明=? where 名称=? and 分类=?;"),
              {newName, ButtonedEdit1->text(), LEdit1->text(), oldName, SelectedCategory()});
    Platform::ShowPlainMessage(QStringLiteral("软件 ") + newName + QStringLiteral(" 参数修改成功!"),
                               this);
    RenameItemsNamed(ListBox2, oldName, newName);
}

void TForm1::Button12Click()
{
    const int index = ListBox2->itemIndex();
    if (index < 0)
        return;
    // The question names the entry that goes, whatever the name box holds.
    const QString name = ListBox2->itemText(index);
    // The question shows the entry's name from the list.
    if (!Platform::AskYesNo(QStringLiteral("你确定要删除软件?\n\n") + name,
                            QStringLiteral("删除软件"), this))
        return;
    Connection().Write(QStringLiteral("delete from 软件 where 名称=? and 分类=?;"),
              {name, SelectedCategory()});
    DeleteItemsNamed(ListBox2, name);
    // Clearing both boxes fires Edit5Change, which disables Add and Modify.
    SetText(Edit5, QString());
    SetText(ButtonedEdit1, QString());
}

void TForm1::Edit5MouseMove()
{
    // The tooltip shows the whole text, which the narrow box may cut off.
    Edit5->setToolTip(Edit5->text());
}

void TForm1::DeleteItemsNamed(Platform::TListBox *list, const QString &name)
{
    // The loop runs backwards so a deletion does not shift rows still to be visited. For example,
    // [a, b, a] without "a": index 2 goes, giving [a, b]; index 1 stays; index 0 goes, giving [b].
    // A forward pass would step over the row that moves into a deleted place.
    for (int i = list->count() - 1; i >= 0; --i)
        if (list->itemText(i) == name)
            list->deleteItem(i);
    // The selection is cleared because the selected row is among those deleted.
    list->setItemIndex(-1);
}

void TForm1::RenameItemsNamed(Platform::TListBox *list, const QString &oldName,
                              const QString &newName)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->itemText(i) == oldName)
            list->setItemText(i, newName);
}

// --- List ordering ------------------------------------------------------------------------
// Moves change the lists alone; the two sort buttons write the shown order.

void TForm1::MoveUp(Platform::TListBox *list)
{
    const int i = list->itemIndex();
    // Nothing selected (-1) or the top row: there is nowhere to move.
    if (i <= 0)
        return;
    // Only the list changes; the sort buttons write the shown order.
    list->moveItem(i, i - 1);
    list->setItemIndex(i - 1);
}

void TForm1::MoveDown(Platform::TListBox *list)
{
    const int i = list->itemIndex();
    // Nothing selected or the last row: there is nowhere to move.
    if (i < 0 || i + 1 >= list->count())
        return;
    list->moveItem(i, i + 1);
    list->setItemIndex(i + 1);
}

void TForm1::Button4Click()
{
    MoveUp(ListBox1);
}

void TForm1::Button3Click()
{
    MoveDown(ListBox1);
}

void TForm1::Button9Click()
{
    MoveUp(ListBox2);
}

void TForm1::Button10Click()
{
    MoveDown(ListBox2);
}

void TForm1::ListBox1DragOver(Platform::TListBox *sender, QObject *, int X, int Y,
                              Platform::TDragState, bool &accept)
{
    // The refusal is set before the test, so any path out of the handler refuses the drag.
    accept = false;
    try {
        const int target = sender->itemAtPos(QPoint(X, Y));
        // A drop is only accepted on a row other than the one dragged.
        accept = target >= 0 && target != sender->itemIndex();
    } catch (...) {
        accept = false; // a failing test refuses the drag, silently
        qCWarning(lcEditor).noquote()
            << "The drag test failed:" << Platform::CurrentExceptionMessage();
    }
}

void TForm1::ListBox1DragDrop(Platform::TListBox *sender, QObject *, int X, int Y)
{
    try {
        // With nothing selected the move fails before it changes anything.
        const int target = sender->itemAtPos(QPoint(X, Y));
        // The dragged row is the current selection; it moves to the row under the pointer.
        sender->moveItem(sender->itemIndex(), target);
        sender->setItemIndex(target);
    } catch (...) {
        // A drop shows nothing.
        qCWarning(lcEditor).noquote() << "The drop failed:" << Platform::CurrentExceptionMessage();
    }
}

void TForm1::WriteOrder(Platform::TListBox *list, const QString &table, const QString &match,
                        const QList<QVariant> &more, const QString &message)
{
    // An empty list writes nothing, but the success message is still shown.
    const int n = list->count();
    // One transaction: all positions or none, and one commit instead of one per item.
    if (n > 0) {
        InTransaction([&] {
            for (int i = 0; i < n; ++i) {
                // The row's name is bound first, then the callers' extra values, in the order of
                // the ? marks in match.
                QList<QVariant> values{list->itemText(i)};
                values += more;
                // Positions are 0-based and written into the statement text. For example, a list
                // [b, a] gives b position 0 and a position 1. Each row whose name matches takes
                // the index, so a name listed twice ends with the later index.
                Connection().Write(QStringLiteral("update %1 set 排序='%2' where %3;")
                                       .arg(table, QString::number(i), match),
                                   values);
            }
        });
    }
    Platform::ShowPlainMessage(message, this);
}

void TForm1::Button7Click()
{
    // Categories are matched by name alone.
    WriteOrder(ListBox1, QStringLiteral("分类"), QStringLiteral("分类=?"), {},
               QStringLiteral("所有分类按列表中顺序排序成功!"));
}

void TForm1::Button11Click()
{
    // An entry is its name within the listed category; a namesake elsewhere keeps its place.
    WriteOrder(ListBox2, QStringLiteral("软件"), QStringLiteral("名称=? and 分类=?"),
               {SelectedCategory()}, QStringLiteral("分类下所有软件按列表中顺序排序成功!"));
}

// --- Path box -----------------------------------------------------------------------------

void TForm1::ButtonedEdit1RightButtonClick()
{
    // A cancelled dialog leaves both boxes as they were.
    if (!OpenDialog1->Execute())
        return;
    const QString path = OpenDialog1->FileName();
    SetText(ButtonedEdit1, path);
    // The name box gets the file name without its extension, which the user can still edit.
    SetText(Edit5, NameFromPath(path));
}

void TForm1::ButtonedEdit1LeftButtonClick()
{
    // The launcher resolves a relative target against its current folder, the one holding
    // data.db, which an installed editor's own folder is not.
    QString folder = QDir::currentPath();
    // The closing "/" keeps the remainder free of a leading slash. For example, "/home/u/v"
    // becomes "/home/u/v/", and "/home/u/v/x.exe" becomes "x.exe".
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // A path outside the current folder, or one spelled in other letter case, is kept unchanged.
    SetText(ButtonedEdit1, PathRelativeTo(ButtonedEdit1->text(), folder));
}

void TForm1::ButtonedEdit1DblClick()
{
    ButtonedEdit1->selectAll();
}

void TForm1::ButtonedEdit1MouseMove()
{
    ButtonedEdit1->setToolTip(ButtonedEdit1->text());
}

void TForm1::WMDropFiles(const QMimeData &drop)
{
    const QString path = FirstDroppedFile(drop);
    // Clearing first makes the box's change signal fire even when the same path is dropped again.
    SetText(ButtonedEdit1, QString());
    SetText(ButtonedEdit1, path);
    SetText(Edit5, NameFromPath(path));
}

void TForm1::dragEnterEvent(QDragEnterEvent *event)
{
    // Only drags that hold a local file are accepted, and as a copy, so the source keeps its file.
    if (FirstDroppedFile(*event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void TForm1::dragMoveEvent(QDragMoveEvent *event)
{
    // The test is repeated on each move, because a drag refused here is not dropped.
    if (FirstDroppedFile(*event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void TForm1::dropEvent(QDropEvent *event)
{
    if (FirstDroppedFile(*event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The boxes are filled through Platform::Guarded, after the event has been accepted.
    Platform::Guarded([&] { WMDropFiles(*event->mimeData()); });
}
