/*
 * Drives the editor form's basic-settings group through its widgets: the title in Edit1, the skin
 * in ComboBox1, the height in Edit2, the check boxes, and Button1 to save. Each test writes a
 * fresh data.db, opens the form, acts on it, and then compares two things: the 设置 rows read back
 * through Settings and the message boxes the Session recorded. init and cleanup give every test
 * its own Session, so recorded messages never carry over.
 */
#include "EditorTestSupport.h"
#include "shared/DataFormat.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QPushButton>

#include <chrono>
#include <thread>

// The group "基本设置": the save of the six values, the height bound and the key filter.
// The offscreen screen is 800 pixels high.
class BasicSettingsTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<EditorTest::Session> m_session;

    // Returns each row of 设置 as one string, with its columns joined by "|".
    static QStringList Settings() { return EditorTest::Rows(QStringLiteral("select * from 设置;")); }

private slots:
    void init()
    {
        m_session = std::make_unique<EditorTest::Session>();
    }
    void cleanup()
    {
        m_session.reset();
    }

    // typed is entered into Edit2, stored is the height expected in the saved row, and box is what
    // Edit2 holds after the save. A value below kLowestFormHeight, or 0, falls back to
    // kDefaultFormHeight both on screen and in the file. "0700" and "$300" are stored exactly as
    // typed.
    void saveHeight_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");   // empty: nothing written
        QTest::addColumn<QString>("box");
        const QString lowest = QString::number(DataFormat::kLowestFormHeight);
        const QString below = QString::number(DataFormat::kLowestFormHeight - 1);
        const QString fallback = QString::number(DataFormat::kDefaultFormHeight);
        QTest::newRow("just below the lowest") << below << fallback << fallback;
        QTest::newRow("the lowest") << lowest << lowest << lowest;
        QTest::newRow("0") << "0" << fallback << fallback;
        QTest::newRow("0700") << "0700" << "0700" << "0700";
        QTest::newRow("screen height") << "800" << "800" << "800";
        QTest::newRow("hexadecimal") << "$300" << "$300" << "$300";
        QTest::newRow("empty") << "" << "" << "";
    }
    void saveHeight()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QString, box);
        EditorTest::MakeStandardDatabase();
        auto form = EditorTest::OpenForm();
        const QStringList before = Settings();

        form->Edit1->setText(QStringLiteral("New"));
        EditorTest::Enter(form->Edit2, typed);
        m_session->messages.clear(); // emptying the box reports itself; the save is what counts here
        QTest::mouseClick(form->Button1, Qt::LeftButton);

        QCOMPARE(form->Edit2->text(), box);
        // An empty expected value means the save is refused with the integer message and the table
        // keeps its earlier rows.
        if (stored.isEmpty()) {
            QCOMPARE(m_session->messages.texts(), QStringList{"'''' is not a valid integer value."});
            QCOMPARE(Settings(), before);
        } else {
            QCOMPARE(m_session->messages.texts(), QStringList{"基本设置修改成功！"});
            QCOMPARE(m_session->messages.shown.front().caption, QStringLiteral("Vornex 配置"));
            // Only the title and the height differ from the standard database's row here.
            QCOMPARE(Settings(), QStringList{"New|冷艳紫|" + stored + "|5|6|1|0|1|1|1|1"});
        }
    }

    void saveAllSixValues()
    {
        EditorTest::MakeStandardDatabase();
        auto form = EditorTest::OpenForm();
        // The quote and semicolons show that the title is written as a value, not spliced into
        // SQL.
        const QString title = QStringLiteral("It's; drop table 设置;--");
        form->Edit1->setText(title);
        form->ComboBox1->setCurrentIndex(3);
        QTest::mouseClick(form->CheckBox1, Qt::LeftButton); // on -> off
        QTest::mouseClick(form->CheckBox2, Qt::LeftButton); // off -> on
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(m_session->messages.texts(), QStringList{"基本设置修改成功！"});
        // Index 3 of the combo box stores 古典青. The two clicks swap the sixth and seventh columns
        // from 1|0 to 0|1.
        QCOMPARE(Settings(), QStringList{title + "|古典青|700|5|6|0|1|1|1|1|1"});
    }

    void everyRowAlike_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("no row") << 0;
        QTest::newRow("three rows") << 3;
    }
    void everyRowAlike()
    {
        QFETCH(int, rows);
        QString sql = EditorTest::Schema();
        for (int i = 0; i < rows; ++i)
            sql += QStringLiteral("INSERT INTO 设置 VALUES ('T%1','春草绿','65%1','','','0','0','0','','','');").arg(i);
        EditorTest::MakeDatabase(sql);
        auto form = EditorTest::OpenForm();
        form->Edit1->setText(QStringLiteral("Same"));
        QTest::mouseClick(form->CheckBox3, Qt::LeftButton);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(m_session->messages.texts(), QStringList{"基本设置修改成功！"});
        if (rows == 0) {
            // Without a row, the shipped row goes in first and takes the values: the success
            // message is true.
            QCOMPARE(Settings(), QStringList{"Same|玫瑰红|639|||0|0|1|1|1|1"});
            return;
        }
        // Every row ends up identical. The height saved is the last inserted row's: with three
        // rows, i runs from 0 to 2, so it is 652.
        QCOMPARE(Settings(), QStringList(rows, "Same|春草绿|65" + QString::number(rows - 1) + "|||0|0|1"));
    }

    // A skin name that is none of the seven leaves no selection, and the save writes "".
    void noSkinSelectedSavesEmpty()
    {
        // 蓝色 is not one of the combo box's skins. The box is left with index -1, and the save
        // writes an empty skin while the other values go back unchanged.
        EditorTest::MakeDatabase(EditorTest::Schema() +
                                 "INSERT INTO 设置 VALUES ('T','蓝色','650','1','2','0','0','0','x','x','x');");
        auto form = EditorTest::OpenForm();
        QCOMPARE(form->ComboBox1->currentIndex(), -1);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(Settings(), QStringList{"T||650|1|2|0|0|0|x|x|x"});
    }

    // Columns that end at n4: the sixth statement fails, the five before it are undone with it,
    // no success.
    void tableEndingAtN4()
    {
        // 设置 has only seven columns here, so the save fails at n5.
        EditorTest::MakeDatabase(
            "CREATE TABLE 设置 (名称 text, 皮肤 text, 窗体高 text, n1 text, n2 text, n3 text, n4 text);"
            "CREATE TABLE 分类 (排序 integer, 分类 text);"
            "CREATE TABLE 软件 (排序 integer, 名称 text, 路径 text, 说明 text, 分类 text);"
            "INSERT INTO 设置 VALUES ('T','春草绿','650','','','0','0');");
        auto form = EditorTest::OpenForm();
        form->Edit1->setText(QStringLiteral("New"));
        QTest::mouseClick(form->CheckBox1, Qt::LeftButton);
        QTest::mouseClick(form->CheckBox2, Qt::LeftButton);
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        QCOMPARE(m_session->messages.texts(), QStringList{"SQLite3 error: no such column: n5."});
        // The row keeps its old title T, which shows the earlier statements were rolled back with
        // the failing one.
        QCOMPARE(Settings(), QStringList{"T|春草绿|650|||0|0"});
    }

    // Another process holding the write lock: a short hold is waited out, a long one fails the
    // save as a whole with its box.
    void saveWhileAnotherProcessWrites_data()
    {
        QTest::addColumn<int>("holdMs");
        QTest::addColumn<QString>("message");
        QTest::newRow("short lock") << 300 << "基本设置修改成功！";
        QTest::newRow("long lock") << 4000 << "SQLite3 error: database is locked.";
    }
    void saveWhileAnotherProcessWrites()
    {
        QFETCH(int, holdMs);
        QFETCH(QString, message);
        EditorTest::MakeStandardDatabase();
        auto form = EditorTest::OpenForm();
        const QStringList before = Settings();
        form->Edit1->setText(QStringLiteral("New"));

        // A second connection takes an exclusive lock on the same file. The thread rolls it back
        // after holdMs while the click's save runs on this thread.
        TSQLite3Database other;
        other.Open(QStringLiteral("data.db"));
        other.Execute(QStringLiteral("begin exclusive;"));
        std::thread release([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
            other.Execute(QStringLiteral("rollback;"));
        });
        QTest::mouseClick(form->Button1, Qt::LeftButton);
        // The thread is joined before checking, so the lock is gone when Settings reads the file
        // and other still exists while the lambda uses it.
        release.join();
        QCOMPARE(m_session->messages.texts(), QStringList{message});
        // The 1000 ms split lies between the two hold times: only the 300 ms hold lets the new
        // title reach the file.
        QCOMPARE(Settings().front().startsWith(QStringLiteral("New|")), holdMs < 1000);
        if (holdMs >= 1000)
            QCOMPARE(Settings(), before);
    }

    // The height rule on every change: the screen height is the bound, a text that is not a
    // number is reported once per change and stays.
    void heightRule()
    {
        EditorTest::MakeStandardDatabase();
        auto form = EditorTest::OpenForm();
        form->Edit2->setFocus();
        form->Edit2->selectAll();
        // Emptying the box reports once, at the moment it becomes empty.
        QTest::keyClick(form->Edit2, Qt::Key_Backspace);
        QCOMPARE(m_session->messages.texts(), QStringList{"'''' is not a valid integer value."});
        m_session->messages.clear();
        QStringList seen;
        for (const char c : QByteArray("2000")) {
            QTest::keyClick(form->Edit2, c);
            seen << form->Edit2->text();
        }
        // Typing 2000 one digit at a time keeps 2, 20 and 200. 2000 exceeds the 800-pixel screen,
        // so it is cut to 800 silently.
        QCOMPARE(seen, (QStringList{"2", "20", "200", "800"}));
        QVERIFY(m_session->messages.shown.empty());

        form->Edit2->clear();
        m_session->messages.clear();
        form->Edit2->insert(QStringLiteral("7a")); // a paste passes no key filter
        QCOMPARE(m_session->messages.texts(), QStringList{"''7a'' is not a valid integer value."});
        // The invalid text is reported but left in the box.
        QCOMPARE(form->Edit2->text(), QStringLiteral("7a"));
    }

    // Each row sends one key with explicit text to Edit2, which holds "63" with the cursor at its
    // end. Only ASCII digits and backspace change the text: full-width and superscript digits,
    // letters, signs and control characters are all dropped. The rows with empty text move the
    // cursor, and keyFilter follows them with a second key.
    void keyFilter_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("after"); // the box held "63" with the cursor at its end
        const int none = Qt::NoModifier;
        QTest::newRow("0") << int(Qt::Key_0) << "0" << none << "630";
        QTest::newRow("9") << int(Qt::Key_9) << "9" << none << "639";
        QTest::newRow("backspace") << int(Qt::Key_Backspace) << "\b" << none << "6";
        QTest::newRow("letter") << int(Qt::Key_A) << "a" << none << "63";
        QTest::newRow("capital") << int(Qt::Key_E) << "E" << int(Qt::ShiftModifier) << "63";
        QTest::newRow("minus") << int(Qt::Key_Minus) << "-" << none << "63";
        QTest::newRow("plus") << int(Qt::Key_Plus) << "+" << none << "63";
        QTest::newRow("blank") << int(Qt::Key_Space) << " " << none << "63";
        QTest::newRow("dollar") << int(Qt::Key_Dollar) << "$" << none << "63";
        QTest::newRow("enter") << int(Qt::Key_Return) << "\r" << none << "63";
        QTest::newRow("full-width digit") << int(Qt::Key_unknown) << "１" << none << "63";
        QTest::newRow("CJK character") << int(Qt::Key_unknown) << "中" << none << "63";
        QTest::newRow("Latin-1 digit-like") << int(Qt::Key_unknown) << "²" << none << "63";
        // Keys that type nothing work as ever.
        QTest::newRow("left then 1") << int(Qt::Key_Left) << "" << none << "613";
        QTest::newRow("home then delete") << int(Qt::Key_Home) << "" << none << "3";
        // Ctrl+V arrives as a typed character and is dropped with it.
        QTest::newRow("Ctrl+V") << int(Qt::Key_V) << "\x16" << int(Qt::ControlModifier) << "63";
    }
    void keyFilter()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(int, modifiers);
        QFETCH(QString, after);
        EditorTest::MakeStandardDatabase();
        auto form = EditorTest::OpenForm();
        // With "45" on the clipboard, a paste would give "6345"; the Ctrl+V row expects "63".
        QApplication::clipboard()->setText(QStringLiteral("45"));
        form->Edit2->setText(QStringLiteral("63"));
        form->Edit2->setFocus();
        form->Edit2->end(false);
        // Sending the text separately from the key code lets rows such as "１" use Key_unknown.
        QTest::sendKeyEvent(QTest::Click, form->Edit2, Qt::Key(key), text,
                            Qt::KeyboardModifiers(modifiers));
        // Left puts the cursor between 6 and 3, so the 1 lands there and gives "613". Home then
        // Delete removes the 6 and leaves "3".
        if (QByteArray(QTest::currentDataTag()) == "left then 1")
            QTest::keyClick(form->Edit2, '1');
        if (QByteArray(QTest::currentDataTag()) == "home then delete")
            QTest::keyClick(form->Edit2, Qt::Key_Delete);
        QCOMPARE(form->Edit2->text(), after);
        // None of the keys, accepted or dropped, raises a box.
        QVERIFY(m_session->messages.shown.empty());
    }

    void inputMethodText()
    {
        EditorTest::MakeStandardDatabase();
        auto form = EditorTest::OpenForm();
        form->Edit2->setText(QStringLiteral("6"));
        form->Edit2->setFocus();
        form->Edit2->end(false);
        QInputMethodEvent commit;
        // The commit string goes through the same filter: ４ and 中 are dropped and 5 and 0 are
        // kept, so "6" becomes "650".
        commit.setCommitString(QStringLiteral("４5中0"));
        QApplication::sendEvent(form->Edit2, &commit);
        QCOMPARE(form->Edit2->text(), QStringLiteral("650"));
    }
};

QTEST_MAIN(BasicSettingsTest)
#include "BasicSettingsTest.moc"
