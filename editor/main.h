#pragma once

// The database editor's one window: basic settings, categories and program entries of
// "data.db", each change written at once.

#include <QPoint>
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
class QPushButton;
class TSQLite3Database;
class TSQLite3Statement;

namespace Platform {
class TButtonedEdit;
class TEdit;
class TLabeledEdit;
class TListBox;
} // namespace Platform

// Where the window goes: centred across, 77 pixels above the centre, never above 10.
// Both sizes are outer sizes (frame included); the screen is the primary one at full size.
QPoint FormPlacement(const QSize &screen, const QSize &window);

class TForm1 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    static constexpr int kClientWidth = 663;
    static constexpr int kClientHeight = 541;

    // --- Components -----------------------------------------------------------------------
    QWidget *Panel2;

    QGroupBox *GroupBox1;
    QLabel *Label1;
    Platform::TEdit *Edit1;
    QLabel *Label2;
    QComboBox *ComboBox1;
    QLabel *Label3;
    Platform::TEdit *Edit2;
    QPushButton *Button1;
    QCheckBox *CheckBox1;
    QCheckBox *CheckBox2;
    QCheckBox *CheckBox3;

    QGroupBox *GroupBox2;
    QLabel *Label4;
    Platform::TListBox *ListBox1;
    QPushButton *Button4;
    QPushButton *Button3;
    QPushButton *Button6;
    QPushButton *Button7;
    Platform::TEdit *Edit4;
    QPushButton *Button2;
    Platform::TEdit *Edit3;
    QPushButton *Button5;

    QPushButton *Button8;

    QGroupBox *GroupBox3;
    QLabel *Label5;
    Platform::TListBox *ListBox2;
    QPushButton *Button9;
    QPushButton *Button10;
    QPushButton *Button12;
    QPushButton *Button11;
    Platform::TEdit *Edit5;
    QPushButton *Button14;
    Platform::TButtonedEdit *ButtonedEdit1;
    QPushButton *Button13;
    Platform::TLabeledEdit *LEdit1;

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

    // The connection the load opened (null before the load and after FormClose).
    TSQLite3Database *Database() const { return Db.get(); }
    int Categories() const { return CategoryCount; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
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

    // Sets a box's text from code. Its change handler runs (when the text changes) and what
    // it raises comes out here, as from any call the caller makes.
    void SetText(QLineEdit *box, const QString &text);
    // The OnChange binding: handlers run guarded when the user changed the text, and raise
    // into SetText when code did.
    void BindChange(QLineEdit *box, void (TForm1::*handler)());
    // A change made of two statements: both take effect or neither.
    void InTransaction(const std::function<void()> &statements);
    QString SelectedCategory() const;
    TSQLite3Database &Connection();

    std::unique_ptr<TSQLite3Database> Db;
    TSQLite3Statement *Query = nullptr;
    int CategoryCount = 0;

    int m_settingText = 0;
    std::exception_ptr m_changeError;
    bool m_placedWithFrame = false;
};
