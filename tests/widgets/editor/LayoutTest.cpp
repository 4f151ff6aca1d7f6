/*
 * Builds the editor form once over a database that has the tables but no settings row and no
 * categories, then checks the window and each control as created: geometry relative to its parent,
 * caption, enabled state, font, the skin list, the list item height and the focus chain.
 * initTestCase makes the session first, so its temporary folder is current before data.db is
 * written and the form opens on it. cleanupTestCase frees the form before the session, so the form
 * goes before its folder and its message handler. The slots share that one form;
 * skinListAndItemHeight is the one that changes it, and it clears what it adds.
 */
#include "EditorTestSupport.h"
#include "platform/controls/ClassicFont.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

// The window as it stands before any user action: every control at its place, with its
// caption, enabled state, font and tab order.
class LayoutTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<EditorTest::Session> m_session;
    std::unique_ptr<TForm1> m_form;

    // Reads the visible text by widget kind, trying the types in turn: a button or label gives its
    // text, a group box its title, a line edit its contents, a combo box its current item's text.
    // Any other widget, such as a list box, gives an empty string, which the rows expect for
    // ListBox1 and ListBox2.
    static QString Caption(const QWidget *w)
    {
        if (auto *b = qobject_cast<const QAbstractButton *>(w))
            return b->text();
        if (auto *l = qobject_cast<const QLabel *>(w))
            return l->text();
        if (auto *g = qobject_cast<const QGroupBox *>(w))
            return g->title();
        if (auto *e = qobject_cast<const QLineEdit *>(w))
            return e->text();
        if (auto *c = qobject_cast<const QComboBox *>(w))
            return c->currentText();
        return QString();
    }

private slots:
    void initTestCase()
    {
        m_session = std::make_unique<EditorTest::Session>();
        // Settings with no row and no categories: the controls keep their design state.
        EditorTest::MakeDatabase(EditorTest::Schema());
        m_form = EditorTest::OpenForm();
        // A settings table without rows is no error: the load shows no box at all.
        QVERIFY(m_session->messages.shown.empty());
    }
    void cleanupTestCase()
    {
        // The form is built on the session's folder and reports through its handler, so it must go
        // first.
        m_form.reset();
        m_session.reset();
    }

    // The top-level window as created: name, title, fixed size and frame buttons.
    void window()
    {
        QCOMPARE(m_form->objectName(), QStringLiteral("Form1"));
        QCOMPARE(m_form->windowTitle(), QStringLiteral("Cendrix"));
        // Equal size, minimum and maximum make the window fixed, which goes with the missing
        // maximize button checked below.
        QCOMPARE(m_form->size(), QSize(663, 541));
        QCOMPARE(m_form->minimumSize(), QSize(663, 541));
        QCOMPARE(m_form->maximumSize(), QSize(663, 541));
        const Qt::WindowFlags flags = m_form->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QCOMPARE(m_form->Panel2->geometry(), QRect(0, 0, 663, 541));
        // Button8 exists, is listed in the controls and in the tab order, but is not shown.
        QVERIFY(!m_form->Button8->isVisible());
        QVERIFY(m_form->acceptDrops());
    }

    // One row per control: its object name, parent name, geometry in parent coordinates, caption
    // as Caption reads it, and enabled state.
    void controls_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("bounds");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("enabled");

        // The name is used both as the row's tag and as the object name looked up in controls.
        const auto row = [](const char *name, const char *parent, QRect bounds,
                            const QString &caption, bool enabled) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(parent)
                                << bounds << caption << enabled;
        };
        row("GroupBox1", "Panel2", {8, 16, 641, 81}, QStringLiteral("基本设置"), true);
        row("GroupBox2", "Panel2", {8, 111, 281, 394}, QStringLiteral("分类设置"), true);
        row("Button8", "Panel2", {572, 0, 77, 22}, QStringLiteral("重载数据"), true);
        row("GroupBox3", "Panel2", {295, 111, 354, 418}, QStringLiteral("软件设置"), true);

        row("Label1", "GroupBox1", {16, 24, 60, 12}, QStringLiteral("软件标题："), true);
        row("Edit1", "GroupBox1", {72, 20, 100, 20}, QStringLiteral("Zephlo"), true);
        row("Label2", "GroupBox1", {190, 24, 36, 12}, QStringLiteral("皮肤："), true);
        row("ComboBox1", "GroupBox1", {224, 20, 100, 20}, QStringLiteral("玫瑰红"), true);
        row("Label3", "GroupBox1", {344, 24, 60, 12}, QStringLiteral("窗体高度："), true);
        row("Edit2", "GroupBox1", {402, 20, 100, 20}, QStringLiteral("639"), true);
        row("Button1", "GroupBox1", {544, 19, 77, 22}, QStringLiteral("修改"), true);
        row("CheckBox1", "GroupBox1", {154, 53, 73, 17}, QStringLiteral("窗口置顶"), true);
        row("CheckBox2", "GroupBox1", {233, 53, 105, 17}, QStringLiteral("退出时保存位置"), true);
        row("CheckBox3", "GroupBox1", {344, 53, 89, 17}, QStringLiteral("显示右键菜单"), true);

        row("Label4", "GroupBox2", {48, 22, 48, 12}, QStringLiteral("分类列表"), true);
        // A list box has no caption, so Caption returns an empty string.
        row("ListBox1", "GroupBox2", {48, 40, 137, 249}, QString(), true);
        // Enabled states are those with nothing chosen: of the category buttons only Button7
        // starts enabled.
        row("Button4", "GroupBox2", {191, 97, 41, 22}, QStringLiteral("上移"), false);
        row("Button3", "GroupBox2", {191, 125, 41, 22}, QStringLiteral("下移"), false);
        row("Button6", "GroupBox2", {191, 169, 77, 22}, QStringLiteral("删除分类"), false);
        row("Button7", "GroupBox2", {191, 211, 77, 22}, QStringLiteral("分类排序"), true);
        row("Edit4", "GroupBox2", {48, 312, 137, 20}, QString(), true);
        row("Button2", "GroupBox2", {191, 311, 77, 22}, QStringLiteral("修改"), false);
        row("Edit3", "GroupBox2", {48, 350, 137, 20}, QString(), true);
        row("Button5", "GroupBox2", {191, 349, 77, 22}, QStringLiteral("添加"), false);

        row("Label5", "GroupBox3", {48, 22, 48, 12}, QStringLiteral("软件列表"), true);
        row("ListBox2", "GroupBox3", {16, 40, 240, 249}, QString(), true);
        row("Button9", "GroupBox3", {262, 97, 41, 22}, QStringLiteral("上移"), false);
        row("Button10", "GroupBox3", {262, 125, 41, 22}, QStringLiteral("下移"), false);
        row("Button12", "GroupBox3", {264, 168, 73, 25}, QStringLiteral("删除软件"), false);
        row("Button11", "GroupBox3", {262, 211, 77, 22}, QStringLiteral("软件排序"), false);
        row("Edit5", "GroupBox3", {16, 312, 240, 20}, QString(), true);
        row("Button14", "GroupBox3", {262, 311, 77, 22}, QStringLiteral("修改"), false);
        row("ButtonedEdit1", "GroupBox3", {16, 350, 240, 20}, QString(), true);
        row("Button13", "GroupBox3", {263, 349, 77, 22}, QStringLiteral("添加"), false);
        // Its label is a separate widget with its own object name, parented to the group box: it
        // ends 3 pixels left of the box (18 + 36 + 3 = 57) and sits 4 lower (385 + 4 = 389).
        row("LEdit1", "GroupBox3", {57, 385, 200, 20}, QString(), true);
        // The parameters box's own label, on its left.
        row("LEdit1Label", "GroupBox3", {18, 389, 36, 12}, QStringLiteral("参数："), true);
    }
    void controls()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, bounds);
        QFETCH(QString, caption);
        QFETCH(bool, enabled);

        // findChild searches recursively, so a control inside a group box is found from the form.
        auto *control = m_form->findChild<QWidget *>(name);
        QVERIFY(control);
        QCOMPARE(control->parentWidget()->objectName(), parent);
        QCOMPARE(control->geometry(), bounds);
        QCOMPARE(Caption(control), caption);
        QCOMPARE(control->isEnabled(), enabled);
        // Every listed control, group boxes and labels included, must carry the classic family and
        // pixel size.
        QCOMPARE(control->font().family(), Platform::kClassicFontFamily);
        QCOMPARE(control->font().pixelSize(), Platform::kClassicFontPixels);
    }

    // The skin choices with their starting choice, and the row height of the category list.
    void skinListAndItemHeight()
    {
        QStringList skins;
        for (int i = 0; i < m_form->ComboBox1->count(); ++i)
            skins << m_form->ComboBox1->itemText(i);
        QCOMPARE(skins, (QStringList{"春草绿", "动感兰", "复古灰", "古典青", "冷艳紫", "落日黄", "玫瑰红"}));
        // Index 6 is the last entry above, the same skin Caption gives for ComboBox1 in the
        // controls rows.
        QCOMPARE(m_form->ComboBox1->currentIndex(), 6);
        QVERIFY(!m_form->ComboBox1->isEditable());

        m_form->ListBox1->addItem(QStringLiteral("x"));
        m_form->ListBox1->addItem(QStringLiteral("y"));
        // Two items are added so the row height shows as the difference of their tops: 12 pixels.
        QCOMPARE(m_form->ListBox1->visualItemRect(m_form->ListBox1->item(1)).top() -
                     m_form->ListBox1->visualItemRect(m_form->ListBox1->item(0)).top(),
                 12);
        // Cleared so the shared form keeps its empty category list for later slots.
        m_form->ListBox1->clear();
    }

    void tabOrder()
    {
        // Through the whole window; Button8 is hidden, the disabled buttons are passed over
        // by Tab but keep their place in the chain.
        const QStringList expected = {
            "Edit1",    "ComboBox1", "Edit2",    "Button1",  "CheckBox1", "CheckBox2",
            "CheckBox3", "ListBox1", "Button4",  "Button3",  "Button6",   "Button7",
            "Edit4",    "Button2",   "Edit3",    "Button5",  "Button8",   "ListBox2",
            "Button9",  "Button10",  "Button12", "Button11", "Edit5",     "Button14",
            "ButtonedEdit1", "Button13", "LEdit1"};
        // Walks nextInFocusChain from Edit1 until it comes back to Edit1, keeping only the
        // expected names. Labels, group boxes and any other widgets in the chain are skipped. The
        // loop also stops once 100 names are collected.
        QStringList chain;
        QWidget *w = m_form->Edit1;
        do {
            if (expected.contains(w->objectName()))
                chain << w->objectName();
            w = w->nextInFocusChain();
        } while (w != m_form->Edit1 && chain.size() < 100);
        QCOMPARE(chain, expected);
    }
};

QTEST_MAIN(LayoutTest)
#include "LayoutTest.moc"
