/*
 * Checks what the form's load does to data.db and to the screen. It covers the upgrade of the
 * settings table from each shorter column layout, the reading of the settings row and the
 * categories, the error box a failed step raises and what that failure leaves shown, the window's
 * placement, and the release of the connection on close. init gives each test a fresh Session, so
 * a new temporary folder is current and the recorded boxes start empty. Each test writes data.db
 * itself, opens the form, then reads tables back through Rows and compares the basic settings
 * controls through Shown.
 */
#include "EditorTestSupport.h"
#include "CorruptPages.h"
#include "ProgramEntry.h"
#include "platform/os/WindowTraits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace {

// The settings table's full set of eleven column names in order; the upgrade cases start from its
// first n.
const QStringList kLayout = {"名称", "皮肤", "窗体高", "n1", "n2", "n3",
                             "n4", "n5",  "n6",     "n7", "n8"};
// The other two tables without the settings table, so each case declares that table, or leaves it
// out, itself.
const QString kTables = QStringLiteral("CREATE TABLE 分类 (排序 integer, 分类 text);"
                                       "CREATE TABLE 软件 (排序 integer, 名称 text, 路径 text, 说明 text, 分类 text);");

QStringList SettingsColumns()
{
    // The column names of the settings table in declared order, or an empty list when the table
    // does not exist.
    return EditorTest::Rows(QStringLiteral("select name from pragma_table_info('设置');"));
}

// The state of the basic-settings controls in one line.
QString Shown(const TForm1 &form)
{
    // Title, skin, height and the three switches joined with '|', the same layout as the expected
    // strings in the data rows.
    return QStringList{form.Edit1->text(), form.ComboBox1->currentText(), form.Edit2->text(),
                       form.CheckBox1->isChecked() ? "on" : "off",
                       form.CheckBox2->isChecked() ? "on" : "off",
                       form.CheckBox3->isChecked() ? "on" : "off"}
        .join(QLatin1Char('|'));
}

// The controls as designed, seen whenever the load sets nothing in them.
const QString kDesign = QStringLiteral("Zephlo|玫瑰红|639|off|off|off");

} // namespace

// FormCreate's load: the upgrade of 设置, the settings row, the categories, and what a failure
// leaves on screen.
class LoadTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<EditorTest::Session> m_session;

private slots:
    // Runs before every data row as well, so each case starts with no data.db and no recorded
    // boxes.
    void init()
    {
        m_session = std::make_unique<EditorTest::Session>();
    }
    void cleanup()
    {
        m_session.reset();
    }

    void upgrade_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("row");     // the existing row, read back after the load
        QTest::addColumn<QString>("shown");

        QTest::newRow("0: no table") << 0 << QStringList() << QString() << kDesign;
        // Existing rows take each new column's default, so all three switches come up on.
        QTest::newRow("1") << 1 << kLayout << "T|玫瑰红|639|20|20|1|1|1|1|1|1"
                           << "T|玫瑰红|639|on|on|on";
        // With two and then three columns, the given skin and then the given height survive; the
        // added columns take the same defaults.
        QTest::newRow("2") << 2 << kLayout << "T|动感兰|639|20|20|1|1|1|1|1|1"
                           << "T|动感兰|639|on|on|on";
        QTest::newRow("3") << 3 << kLayout << "T|动感兰|650|20|20|1|1|1|1|1|1"
                           << "T|动感兰|650|on|on|on";
        // From 4 columns up, the upgrade adds nothing: the layout and the row stay as written, and
        // a switch whose column is missing shows off. For example, at n = 6 the columns end at n3,
        // which holds '1', so the switches read on|off|off.
        for (int n = 4; n <= 11; ++n) {
            const QStringList values = QStringList{"T", "动感兰", "650", "7", "8", "1", "1", "1",
                                                   "0", "0", "0"}.mid(0, n);
            QString shown = QStringLiteral("T|动感兰|650|%1|%2|%3")
                                .arg(n > 5 ? "on" : "off", n > 6 ? "on" : "off",
                                     n > 7 ? "on" : "off");
            QTest::addRow("%d", n) << n << kLayout.mid(0, n) << values.join('|') << shown;
        }
    }
    void upgrade()
    {
        QFETCH(int, columns);
        QFETCH(QStringList, after);
        QFETCH(QString, row);
        QFETCH(QString, shown);

        QString sql = kTables;
        if (columns > 0) {
            QStringList declared, values;
            const QStringList given = {"'T'", "'动感兰'", "'650'", "'7'", "'8'", "'1'",
                                       "'1'", "'1'", "'0'", "'0'", "'0'"};
            // Declares the first `columns` names as text and inserts the matching first `columns`
            // values from `given`, giving one row in that layout.
            for (int i = 0; i < columns; ++i) {
                declared << kLayout[i] + QStringLiteral(" text");
                values << given[i];
            }
            sql += QStringLiteral("CREATE TABLE 设置 (%1); INSERT INTO 设置 VALUES (%2);")
                       .arg(declared.join(','), values.join(','));
        }
        EditorTest::MakeDatabase(sql);

        auto form = EditorTest::OpenForm();
        QCOMPARE(SettingsColumns(), after);
        QCOMPARE(Shown(*form), shown);
        // With no table, the load reports the missing table and creates none. Otherwise no box is
        // shown, and the single row reads back in its upgraded form.
        if (columns == 0) {
            QCOMPARE(m_session->messages.errors(), QStringList{"SQLite3 error: no such table: 设置."});
        } else {
            QCOMPARE(m_session->messages.errors(), QStringList());
            QCOMPARE(EditorTest::Rows(QStringLiteral("select * from 设置;")), QStringList{row});
        }
    }

    // Two columns named 名称 and n1: the upgrade adds 窗体高, then fails on the second n1; the
    // whole upgrade is undone, so the table keeps a layout that the next start upgrades again.
    void failingUpgradeStops()
    {
        EditorTest::MakeDatabase(kTables + "CREATE TABLE 设置 (名称 text, n1 text);"
                                           "INSERT INTO 分类 VALUES (1, 'X');");
        auto form = EditorTest::OpenForm();
        QCOMPARE(SettingsColumns(), (QStringList{"名称", "n1"}));
        QCOMPARE(m_session->messages.errors(), QStringList{"SQLite3 error: duplicate column name: n1."});
        // The failure ends the load before the settings and the categories are read, so the design
        // state stays and the stored category is not listed.
        QCOMPARE(Shown(*form), kDesign);
        QCOMPARE(form->ListBox1->count(), 0);
    }

    // A damaged page of 分类 ends the load with its box instead of a short or blank list.
    void damagedCategoriesShowTheBox()
    {
        QString sql = EditorTest::Schema() + "INSERT INTO 设置 VALUES ('T','古典青','650','','','1','0','1','','','');";
        for (int i = 0; i < 50; ++i)
            sql += QStringLiteral("INSERT INTO 分类 VALUES (%1, 'category %1');").arg(i);
        EditorTest::MakeDatabase(sql);
        QVERIFY(CorruptLeafPages(QStringLiteral("data.db"), QStringLiteral("分类")));
        auto form = EditorTest::OpenForm();
        QCOMPARE(m_session->messages.errors(), QStringList{"SQLite3 error: database disk image is malformed."});
        // The settings row is read before the categories, so its values still show: '1', '0', '1'
        // in the switch columns give on|off|on.
        QCOMPARE(Shown(*form), QStringLiteral("T|古典青|650|on|off|on"));
        QCOMPARE(form->ListBox1->count(), 0);
    }

    void settingsRow_data()
    {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("errors");
        QTest::addColumn<QStringList>("categories");
        const QStringList all = {"A", "B"};

        QTest::newRow("no row") << QString() << kDesign << QStringList() << all;
        // The switch columns hold '1', '0', '1', so the switches show on, off, on.
        QTest::newRow("one row") << "('T','古典青','650','','','1','0','1','','','')"
                                 << "T|古典青|650|on|off|on" << QStringList() << all;
        // Title, skin and height from the last row; a switch is on when either row has "1".
        QTest::newRow("two rows")
            << "('T1','春草绿','650','','','1','0','0','','',''),"
               "('T2','动感兰','660','','','0','0','1','','','')"
            << "T2|动感兰|660|on|off|on" << QStringList() << all;
        // Only the exact text '1' turns a switch on: '1 ' with a trailing space, 'true' and NULL
        // all leave it off.
        QTest::newRow("flags '1 ' and 'true'") << "('T','古典青','650','','','1 ','true',NULL,'','','')"
                                              << "T|古典青|650|off|off|off" << QStringList() << all;
        // A skin not among the combo box's items leaves the combo box with no current text.
        QTest::newRow("unknown skin") << "('T','蓝色','650','','','0','0','0','','','')"
                                      << "T||650|off|off|off" << QStringList() << all;
        // The offscreen screen is 800 high.
        QTest::newRow("above the screen") << "('T','古典青','900','','','0','0','0','','','')"
                                          << "T|古典青|800|off|off|off" << QStringList() << all;
        // A '$'-prefixed height passes the integer conversion and is shown as written.
        QTest::newRow("hexadecimal height") << "('T','古典青','$10','','','0','0','0','','','')"
                                            << "T|古典青|$10|off|off|off" << QStringList() << all;
        // The conversion error ends the load: title and skin set, switches and list unfilled.
        QTest::newRow("height not a number")
            << "('T','古典青','6x0','','','1','1','1','','','')" << "T|古典青|6x0|off|off|off"
            << QStringList{"''6x0'' is not a valid integer value."} << QStringList();
        // A NULL height reads as empty text and fails the same conversion, ending the load before
        // the switches and the categories.
        QTest::newRow("empty height") << "('T','古典青',NULL,'','','1','1','1','','','')"
                                      << "T|古典青||off|off|off"
                                      << QStringList{"'''' is not a valid integer value."}
                                      << QStringList();
    }
    void settingsRow()
    {
        QFETCH(QString, rows);
        QFETCH(QString, shown);
        QFETCH(QStringList, errors);
        QFETCH(QStringList, categories);

        // Inserted as B before A with order numbers 2 and 1, so a list of A, B shows sorting by
        // the stored number.
        QString sql = EditorTest::Schema() +
                      QStringLiteral("INSERT INTO 分类 VALUES (2, 'B'), (1, 'A');");
        if (!rows.isEmpty())
            sql += QStringLiteral("INSERT INTO 设置 VALUES %1;").arg(rows);
        EditorTest::MakeDatabase(sql);
        // Read before the form opens, so the comparison below proves the load left the table as it
        // was.
        const QStringList before = EditorTest::Rows(QStringLiteral("select * from 设置;"));

        auto form = EditorTest::OpenForm();
        QCOMPARE(Shown(*form), shown);
        QCOMPARE(m_session->messages.errors(), errors);
        QCOMPARE(EditorTest::Items(form->ListBox1), categories);
        // The load writes nothing: a height above the screen stays stored until a save.
        QCOMPARE(EditorTest::Rows(QStringLiteral("select * from 设置;")), before);
    }

    void categoriesInStoredOrder()
    {
        // The text '0' goes into an integer column, which SQLite stores as the number 0, so Z
        // lists first.
        EditorTest::MakeStandardDatabase(
            "INSERT INTO 分类 VALUES (3, 'C'), (10, 'D'), (1, 'A'), (2, NULL), ('0', 'Z');");
        auto form = EditorTest::OpenForm();
        // Numbers compare as numbers (10 after 3), a NULL name is an empty item.
        QCOMPARE(EditorTest::Items(form->ListBox1), (QStringList{"Z", "A", "", "C", "D"}));
        // Five categories are counted, the item from the NULL name included.
        QCOMPARE(form->Categories(), 5);
        // No category is chosen, so the software list stays empty.
        QCOMPARE(form->ListBox1->itemIndex(), -1);
        QCOMPARE(form->ListBox2->count(), 0);
        QVERIFY(m_session->messages.shown.empty());
    }

    void missingDatabase()
    {
        QVERIFY(!QFile::exists("data.db"));
        auto form = EditorTest::OpenForm();
        // Opening a missing file creates it with zero bytes; the settings query then fails on the
        // missing table.
        QVERIFY(QFile::exists("data.db"));
        QCOMPARE(QFileInfo("data.db").size(), 0);
        QCOMPARE(m_session->messages.errors(), QStringList{"SQLite3 error: no such table: 设置."});
        // The error box takes as its caption the application title that Messages sets.
        QCOMPARE(m_session->messages.shown.front().caption, QStringLiteral("Vornex 配置"));
        QCOMPARE(Shown(*form), kDesign);
        QCOMPARE(form->ListBox1->count(), 0);
        QVERIFY(form->isVisible());
    }

    void placedOnThePrimaryScreen()
    {
        EditorTest::MakeStandardDatabase();
        auto form = EditorTest::OpenForm();
        const QRect screen = Platform::PrimaryScreenRect();
        // The frame's top-left must be where FormPlacement puts a frame of this size on a screen
        // of the primary screen's size.
        QCOMPARE(form->frameGeometry().topLeft(),
                 FormPlacement(screen.size(), form->frameGeometry().size()));
    }

    void closeFreesTheConnection()
    {
        EditorTest::MakeStandardDatabase("INSERT INTO 分类 VALUES (1, 'A');");
        auto form = EditorTest::OpenForm();
        // Open and connected after the load, with no statement left live.
        QVERIFY(form->Database() && form->Database()->IsConnected());
        QCOMPARE(form->Database()->LiveStatementCount(), 0);
        form->close();
        // Closing the form releases its database, so Database() returns null.
        QVERIFY(!form->Database());
        QVERIFY(!form->isVisible());
        // A handler after the close meets the layer's error, not a freed connection.
        form->Button1->click();
        QCOMPARE(m_session->messages.errors(),
                 QStringList{"SQLite3 error: database is not connected."});
    }

    void refusalBox()
    {
        // Called on its own, the refusal shows one box: OK only, no icon, no owner.
        Cendrix::ShowStartRefusal();
        QCOMPARE(m_session->messages.shown.size(), size_t(1));
        const Platform::MessageRequest &box = m_session->messages.shown.front();
        QCOMPARE(box.text, QStringLiteral("数据库已打开，请关闭软件后再使用配置工具！"));
        QCOMPARE(box.caption, QStringLiteral("错误"));
        QCOMPARE(box.buttons, Platform::MessageButtons::Ok);
        QCOMPARE(box.icon, Platform::MessageIcon::None);
        QCOMPARE(box.owner, nullptr);
    }
};

QTEST_MAIN(LoadTest)
#include "LoadTest.moc"
