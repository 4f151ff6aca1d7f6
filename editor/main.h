#pragma once

// The database editor's one window: basic settings, categories and program entries of
// "data.db", each change written at once.

#include <QList>
#include <QPoint>
#include <QVariant>
#include <QSize>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMimeData;
class QPushButton;
class TImageList;
class TSQLite3Database;
class TSQLite3Statement;

namespace Platform {
class TButtonedEdit;
class TEdit;
class TLabeledEdit;
class TListBox;
class TOpenDialog;
enum class TDragState;
} // namespace Platform

// Where the window goes: centred across, 77 pixels above the centre, never above 10.
// Both sizes are outer sizes (frame included); the screen is the primary one at full size.
QPoint FormPlacement(const QSize &screen, const QSize &window);

// An entry's name from its target: what follows the last "/", cut at its last dot.
QString NameFromPath(const QString &path);
// The path without the folder (which ends with "/") when the path starts with exactly that
// folder; any other path comes back unchanged.
QString PathRelativeTo(const QString &path, const QString &folder);

class TForm1 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    static constexpr int kClientWidth = 663;
    static constexpr int kClientHeight = 541;

    // --- Components -----------------------------------------------------------------------
    QWidget *Panel2 = nullptr;

    QGroupBox *GroupBox1 = nullptr;
    QLabel *Label1 = nullptr;
    Platform::TEdit *Edit1 = nullptr;
    QLabel *Label2 = nullptr;
    QComboBox *ComboBox1 = nullptr;
    QLabel *Label3 = nullptr;
    Platform::TEdit *Edit2 = nullptr;
    QPushButton *Button1 = nullptr;
    QCheckBox *CheckBox1 = nullptr;
    QCheckBox *CheckBox2 = nullptr;
    QCheckBox *CheckBox3 = nullptr;

    QGroupBox *GroupBox2 = nullptr;
    QLabel *Label4 = nullptr;
    Platform::TListBox *ListBox1 = nullptr;
    QPushButton *Button4 = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button6 = nullptr;
    QPushButton *Button7 = nullptr;
    Platform::TEdit *Edit4 = nullptr;
    QPushButton *Button2 = nullptr;
    Platform::TEdit *Edit3 = nullptr;
    QPushButton *Button5 = nullptr;

    QPushButton *Button8 = nullptr;

    QGroupBox *GroupBox3 = nullptr;
    QLabel *Label5 = nullptr;
    Platform::TListBox *ListBox2 = nullptr;
    QPushButton *Button9 = nullptr;
    QPushButton *Button10 = nullptr;
    QPushButton *Button12 = nullptr;
    QPushButton *Button11 = nullptr;
    Platform::TEdit *Edit5 = nullptr;
    QPushButton *Button14 = nullptr;
    Platform::TButtonedEdit *ButtonedEdit1 = nullptr;
    QPushButton *Button13 = nullptr;
    Platform::TLabeledEdit *LEdit1 = nullptr;

    TImageList *ImageList1 = nullptr;
    Platform::TOpenDialog *OpenDialog1 = nullptr;

    // --- Event handlers -------------------------------------------------------------------
    void FormCreate();
    void FormClose();

    void Button8Click();
    void Button1Click();
    void Edit2Change();
    void Edit2KeyPress(QChar &key);

    void ListBox1Click();
    void Button5Click();
    void Button2Click();
    void Button6Click();
    void Edit3Change();
    void Edit4Change();

    void ListBox2Click();
    void Edit5Change();
    void Button13Click();
    void Button14Click();
    void Button12Click();
    void Edit5MouseMove();

    void Button4Click();
    void Button3Click();
    void Button9Click();
    void Button10Click();
    void ListBox1DragOver(Platform::TListBox *sender, QObject *source, int X, int Y,
                          Platform::TDragState state, bool &accept);
    void ListBox1DragDrop(Platform::TListBox *sender, QObject *source, int X, int Y);
    void Button7Click();
    void Button11Click();

    void ButtonedEdit1RightButtonClick();
    void ButtonedEdit1LeftButtonClick();
    void ButtonedEdit1DblClick();
    void ButtonedEdit1MouseMove();
    // Files dropped anywhere on the window: the first local file is taken.
    void WMDropFiles(const QMimeData &drop);

    // The connection the load opened (null before the load and after FormClose).
    TSQLite3Database *Database() const { return Db.get(); }
    int Categories() const { return CategoryCount; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    void CreateComponents();
    void CreateBasicSettings();
    void CreateCategoryEditor();
    void CreateProgramEditor();
    void SetTabOrder();
    void BindHandlers();
    void PlaceWindow();
    void PlaceAgainOnceFramed();
    void UpgradeSettingsTable();
    int SettingsRowCount();

    // Sets a box's text from code. Its change handler runs (when the text changes) and what
    // it raises comes out here, as from any call the caller makes.
    void SetText(QLineEdit *box, const QString &text);
    // The OnChange binding: handlers run guarded when the user changed the text, and raise
    // into SetText when code did.
    void BindChange(QLineEdit *box, void (TForm1::*handler)());
    // A change made of several statements: all take effect or none.
    void InTransaction(const std::function<void()> &statements);
    void MoveUp(Platform::TListBox *list);
    void MoveDown(Platform::TListBox *list);
    // Writes each item's list position into 排序 of the rows that `match` (with the item's
    // text as its first parameter, then `more`) selects, in one transaction.
    void WriteOrder(Platform::TListBox *list, const QString &table, const QString &match,
                    const QList<QVariant> &more, const QString &message);
    // Removes every item of that text: the rows of a name are deleted together.
    static void DeleteItemsNamed(Platform::TListBox *list, const QString &name);
    // Gives every item of the old text the new one: a rename reaches every row of the name.
    static void RenameItemsNamed(Platform::TListBox *list, const QString &oldName,
                                 const QString &newName);
    QString SelectedCategory() const;
    TSQLite3Database &Connection();

    std::unique_ptr<TSQLite3Database> Db;
    std::unique_ptr<TImageList> m_imageList;
    std::unique_ptr<Platform::TOpenDialog> m_openDialog;
    TSQLite3Statement *Query = nullptr;
    int CategoryCount = 0;

    int m_settingText = 0;
    std::exception_ptr m_changeError;
    bool m_placedWithFrame = false;
};
