/*
 * Drives the editor window's path box and its neighbours on a database holding one category X with
 * one entry A, using simulated button clicks, file drops, double-clicks and pointer moves. Boxes()
 * reads the name, path and parameter boxes together so each check covers all three at once. A
 * fresh Session is made in init and released in cleanup after the form. The open dialog is
 * replaced by a chooser set through Choose and cleared in cleanup. NameFromPath and PathRelativeTo
 * are also checked directly from data tables.
 */
#include "EditorTestSupport.h"

#include "platform/controls/EditImageButton.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/OpenDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QStyleHints>
#include <QSignalSpy>
#include <QUrl>

namespace {

// Entry A has path 'pa' and parameters '-a', so after clicking X then A, Boxes() reads "A|pa|-a".
const QString kRows = QStringLiteral(
    "INSERT INTO 分类 VALUES (1, 'X');"
    "INSERT INTO 软件 VALUES (1, 'A', 'pa', '-a', 'X');");

// Files dropped on `target` (a control of the window, or the window itself), delivered as
// the framework delivers a drop from another program. Returns whether the drop was taken.
bool Drop(QWidget *target, const QList<QUrl> &urls)
{
    QMimeData data;
    data.setUrls(urls);
    // The point is local to the target, so one small offset lands inside every control in the drop
    // test, down to a label.
    const QPoint point(3, 3);
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    // A refused enter gets no drop from the framework, so none is sent here either, and the call
    // reports the drop as not taken.
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}

QUrl File(const QString &path)
{
    return QUrl::fromLocalFile(path);
}

} // namespace

// The path box: browsing, dropping, the relative path, the double-click and the hint.
class PathBoxTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<EditorTest::Session> m_session;
    std::unique_ptr<TForm1> m_form;
    // Each path the dialog was offered, in call order; emptied in init so it covers one test only.
    QStringList m_offered;

    void Open()
    {
        EditorTest::MakeStandardDatabase(kRows);
        m_form = EditorTest::OpenForm();
        QVERIFY(m_session->messages.shown.empty());
    }

    QString Boxes() const
    {
        // Name, path and parameters joined by '|'; for example, a drop of /home/u/readme.txt on a
        // fresh form gives "readme|/home/u/readme.txt|".
        return QStringList{m_form->Edit5->text(), m_form->ButtonedEdit1->text(), m_form->LEdit1->text()}
            .join('|');
    }

    // The dialog answers with the queued paths (an empty one cancels) and keeps what it offered.
    void Choose(QStringList answers)
    {
        // The lambda is mutable, so each dialog call takes the next answer from its own copy; once
        // the queue is empty, every call answers empty and so cancels.
        Platform::TOpenDialog::SetChooser([this, answers](QWidget *, const QString &offered) mutable {
            m_offered << offered;
            return answers.isEmpty() ? QString() : answers.takeFirst();
        });
    }

    void ClickRight()
    {
        QWidget *button = m_form->ButtonedEdit1->rightButton();
        // The pointer moves first so the button sees the hover before the press; (8, 8) is the
        // middle of a 16×16 button, the size buttonPictures checks.
        QTest::mouseMove(button, QPoint(8, 8));
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    }
    void ClickLeft()
    {
        QWidget *button = m_form->ButtonedEdit1->leftButton();
        QTest::mouseMove(button, QPoint(8, 8));
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(8, 8));
    }

private slots:
    void init()
    {
        m_session = std::make_unique<EditorTest::Session>();
        m_offered.clear();
    }
    void cleanup()
    {
        // The chooser captures this test object, so it is cleared before the next test can open a
        // dialog.
        Platform::TOpenDialog::SetChooser({});
        m_form.reset();
        m_session.reset();
    }

    void nameFromPath_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        // The name is the last path part up to its last dot: "a.b.exe" gives "a.b", ".config"
        // leaves nothing before the dot, and a part without a dot is kept whole.
        QTest::newRow("readme.txt") << "/home/u/readme.txt" << "readme";
        QTest::newRow("no extension") << "/usr/bin/make" << "make";
        QTest::newRow("two dots") << "/opt/a.b.exe" << "a.b";
        QTest::newRow("only a leading dot") << "/home/u/.config" << "";
        QTest::newRow("folder with a dot") << "/home/u/My.Games" << "My";
        QTest::newRow("root") << "/" << "";
        QTest::newRow("dot in a folder only") << "/home/u.v/tool" << "tool";
        QTest::newRow("no folder") << "x.sh" << "x";
        QTest::newRow("backslash is a character") << "/tmp/a\\b.txt" << "a\\b";
    }
    void nameFromPath()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(NameFromPath(path), name);
    }

    // The editor in /opt/tools/: only a path that starts with exactly that folder loses it.
    void pathRelativeTo_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("relative");
        // The folder must match at the very start, with its case and its slash, and is removed
        // once; "/opt/toolsmith/x" stays because the slash after "tools" is missing.
        QTest::newRow("prefix exact") << "/opt/tools/Games/x" << "Games/x";
        QTest::newRow("the folder itself") << "/opt/tools/" << "";
        QTest::newRow("other case") << "/OPT/Tools/x" << "/OPT/Tools/x";
        QTest::newRow("in the middle") << "/home/u/opt/tools/x" << "/home/u/opt/tools/x";
        QTest::newRow("twice") << "/opt/tools/a/opt/tools/x" << "a/opt/tools/x";
        QTest::newRow("exact and in capitals") << "/opt/tools/a/OPT/TOOLS/x" << "a/OPT/TOOLS/x";
        QTest::newRow("a longer folder name") << "/opt/toolsmith/x" << "/opt/toolsmith/x";
        QTest::newRow("without the slash") << "/opt/tools" << "/opt/tools";
        QTest::newRow("relative already") << "x" << "x";
        QTest::newRow("web address") << "http://opt/tools/" << "http://opt/tools/";
    }
    void pathRelativeTo()
    {
        QFETCH(QString, path);
        QFETCH(QString, relative);
        QCOMPARE(PathRelativeTo(path, QStringLiteral("/opt/tools/")), relative);
    }

    // The left button strips the current folder, the one holding data.db, which the launcher
    // resolves a relative target against; the editor's own folder is another one here, as
    // where the programs are installed. "<cwd>" and "<program>" stand for the two folders.
    void relativeButton_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("result");
        QTest::newRow("inside") << "<cwd>sub/x.sh" << "sub/x.sh";
        QTest::newRow("other case") << "<CWD>x.sh" << "<CWD>x.sh";
        QTest::newRow("in the middle") << "/home/u<cwd>x" << "/home/u<cwd>x";
        QTest::newRow("twice") << "<cwd>a<cwd>x" << "a<cwd>x";
        QTest::newRow("the editor's folder") << "<program>x.sh" << "<program>x.sh";
    }
    void relativeButton()
    {
        QFETCH(QString, path);
        QFETCH(QString, result);
        Open();
        // Both folders end in a slash, so "<cwd>sub/x.sh" becomes "sub/x.sh" with no leading
        // separator.
        const QString current = QDir::currentPath() + "/";
        const QString program = QCoreApplication::applicationDirPath() + "/";
        // The "editor's folder" row only tells the two folders apart if they differ.
        QVERIFY(current != program);
        const auto fill = [&](QString text) {
            // "<CWD>" is the current folder in capitals, so that row checks that the match is
            // case-sensitive.
            return text.replace("<cwd>", current).replace("<CWD>", current.toUpper()).replace("<program>", program);
        };
        EditorTest::Enter(m_form->ButtonedEdit1, fill(path));
        ClickLeft();
        QCOMPARE(m_form->ButtonedEdit1->text(), fill(result));
        QVERIFY(m_session->messages.shown.empty());
    }

    void browse()
    {
        Open();
        TForm1 &f = *m_form;
        EditorTest::ClickItem(f.ListBox1, "X");
        EditorTest::ClickItem(f.ListBox2, "A");
        const QString folder = m_session->folder.path();
        QFile(folder + "/readme.txt").open(QIODevice::WriteOnly);
        QDir(folder).mkdir("real");
        QFile(folder + "/real/tool.cfg").open(QIODevice::WriteOnly);
        // link.txt points to link1, which points to real/tool.cfg; choosing link.txt must follow
        // both links to the final file for both the name and the path.
        QFile::link(folder + "/real/tool.cfg", folder + "/link1");
        QFile::link(folder + "/link1", folder + "/link.txt"); // a link to a link

        // Four answers for the four clicks that follow: cancel, readme.txt, cancel, link.txt.
        Choose({QString(), folder + "/readme.txt", QString(), folder + "/link.txt"});
        ClickRight(); // cancelled
        QCOMPARE(Boxes(), QStringLiteral("A|pa|-a"));
        ClickRight();
        QCOMPARE(Boxes(), "readme|" + folder + "/readme.txt|-a");
        // A chosen file with a non-empty name switches "添加" on.
        QCOMPARE(f.Button13->isEnabled(), true);
        ClickRight(); // cancelled: the chosen file stays
        QCOMPARE(Boxes(), "readme|" + folder + "/readme.txt|-a");
        ClickRight();
        QCOMPARE(Boxes(), "tool|" + folder + "/real/tool.cfg|-a");
        // The dialog offers the file chosen last each time.
        QCOMPARE(m_offered, (QStringList{"", "", folder + "/readme.txt", folder + "/readme.txt"}));
        // The dialog keeps the resolved target, not the link that was chosen.
        QCOMPARE(f.OpenDialog1->FileName(), folder + "/real/tool.cfg");
        QCOMPARE(EditorTest::Items(f.ListBox2), QStringList{"A"});
        QVERIFY(m_session->messages.shown.empty());
    }

    // A dotfile gives an empty name, which switches "添加" off.
    void browseDotFile()
    {
        Open();
        EditorTest::ClickItem(m_form->ListBox1, "X");
        Choose({"/home/u/.config"});
        ClickRight();
        // No entry is selected, so the parameter box stays empty; the name derived from ".config"
        // is empty as well.
        QCOMPARE(Boxes(), QStringLiteral("|/home/u/.config|"));
        QVERIFY(!m_form->Button13->isEnabled());
    }

    void drop_data()
    {
        // 5 + 290 + 6 = 301 characters, past the bound asserted on the next line.
        const QString longPath = "/tmp/" + QString(290, 'p') + "/x.txt";
        QVERIFY(longPath.size() > 295);
        QTest::addColumn<QList<QUrl>>("urls");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("boxes");
        QTest::newRow("one file") << QList<QUrl>{File("/home/u/readme.txt")} << true << "readme|/home/u/readme.txt|";
        // Only the first of several dropped files fills the boxes.
        QTest::newRow("three files") << QList<QUrl>{File("/a/one.txt"), File("/a/two.txt"), File("/a/three.txt")}
                                     << true << "one|/a/one.txt|";
        QTest::newRow("300 characters") << QList<QUrl>{File(longPath)} << true << "x|" + longPath + "|";
        QTest::newRow("a folder") << QList<QUrl>{File("/home/u/My.Games")} << true << "My|/home/u/My.Games|";
        // The trailing slash is dropped from both the path and the name.
        QTest::newRow("a folder with its slash") << QList<QUrl>{QUrl("file:///home/u/My.Games/")} << true
                                                 << "My|/home/u/My.Games|";
        QTest::newRow("the root") << QList<QUrl>{File("/")} << true << "|/|";
        QTest::newRow("a space and a non-Latin name") << QList<QUrl>{File("/home/u/我的 工具.sh")} << true
                                                      << "我的 工具|/home/u/我的 工具.sh|";
        QTest::newRow("a web address") << QList<QUrl>{QUrl("https://example.org/x.txt")} << false << "||";
        // A web address is skipped and the first local file is used; with no local file at all,
        // the drop is refused and the boxes stay empty.
        QTest::newRow("a web address, then a file") << QList<QUrl>{QUrl("https://example.org/y.txt"), File("/a/b.c")}
                                                    << true << "b|/a/b.c|";
    }
    void drop()
    {
        QFETCH(QList<QUrl>, urls);
        QFETCH(bool, taken);
        QFETCH(QString, boxes);
        Open();
        TForm1 &f = *m_form;
        // Anywhere on the window: a list, an edit box, a label, a group box, the window itself.
        QWidget *const targets[] = {&f, f.Edit1, f.ListBox1->viewport(), f.Label5, f.GroupBox3, f.LEdit1};
        // Each target starts from empty name and path boxes, so every drop is judged on its own;
        // the parameter box stays empty because no entry is selected.
        for (QWidget *target : targets) {
            f.ButtonedEdit1->clear();
            f.Edit5->clear();
            QCOMPARE(Drop(target, urls), taken);
            QCOMPARE(Boxes(), boxes);
        }
        QVERIFY(m_session->messages.shown.empty());
    }

    // A drop of the path the box holds already sets it again: the buttons end as they were.
    void dropTheSamePath()
    {
        Open();
        TForm1 &f = *m_form;
        EditorTest::ClickItem(f.ListBox1, "X");
        EditorTest::ClickItem(f.ListBox2, "A");
        EditorTest::Enter(f.ButtonedEdit1, QStringLiteral("/a/A.sh"));
        EditorTest::Enter(f.Edit5, QStringLiteral("A"));
        QVERIFY(f.Button13->isEnabled() && f.Button14->isEnabled());
        // Counting textChanged shows the drop clears and then sets the path even when it is
        // unchanged, so the button handlers run twice and must still end enabled.
        int changes = 0;
        connect(f.ButtonedEdit1, &QLineEdit::textChanged, this, [&] { ++changes; });
        QVERIFY(Drop(&f, {File("/a/A.sh")}));
        QCOMPARE(changes, 2); // cleared, then set
        QCOMPARE(Boxes(), QStringLiteral("A|/a/A.sh|-a"));
        QVERIFY(f.Button13->isEnabled() && f.Button14->isEnabled());
    }

    void doubleClickSelectsAll()
    {
        Open();
        const QString path = QStringLiteral("/home/u/My Files/a b/run it.sh");
        EditorTest::Enter(m_form->ButtonedEdit1, path);
        // Clearing the selection first means the selected text can only come from the
        // double-click; the spaces in the path show the whole text is taken, not one word.
        m_form->ButtonedEdit1->deselect();
        QTest::mouseDClick(m_form->ButtonedEdit1, Qt::LeftButton, Qt::NoModifier, QPoint(60, 10));
        QCOMPARE(m_form->ButtonedEdit1->selectedText(), path);
        // A click well apart ends QTest's double-click, which would swallow later moves.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        QTest::mouseClick(m_form->ButtonedEdit1, Qt::LeftButton, Qt::NoModifier, QPoint(30, 10));
    }

    void hintFollowsTheText()
    {
        Open();
        Platform::TButtonedEdit *box = m_form->ButtonedEdit1;
        // The spy confirms mouseMoved really fires, since the hint is only updated on a move.
        QSignalSpy moves(box, &Platform::TEdit::mouseMoved);
        QTest::mouseMove(box, QPoint(60, 10));
        QCOMPARE(box->toolTip(), QString());
        EditorTest::Enter(box, QStringLiteral("/first"));
        QCOMPARE(box->toolTip(), QString()); // until the pointer moves
        QTest::mouseMove(box, QPoint(61, 10));
        QVERIFY(moves.count() > 0);
        QCOMPARE(box->toolTip(), QStringLiteral("/first"));
        EditorTest::Enter(box, QStringLiteral("/second/longer"));
        QTest::mouseMove(box, QPoint(62, 10));
        QCOMPARE(box->toolTip(), QStringLiteral("/second/longer"));
        EditorTest::Enter(box, QString());
        QTest::mouseMove(box, QPoint(63, 10));
        QCOMPARE(box->toolTip(), QString());
    }

    void buttonPictures()
    {
        Open();
        // Six pictures, each checked below to be 16×16, like both buttons in the box.
        QCOMPARE(m_form->ImageList1->Count(), 6);
        for (int i = 0; i < 6; ++i)
            QCOMPARE(m_form->ImageList1->Picture(i).size(), QSize(16, 16));
        QCOMPARE(m_form->ButtonedEdit1->leftButton()->sizeHint(), QSize(16, 16));
        QCOMPARE(m_form->ButtonedEdit1->rightButton()->sizeHint(), QSize(16, 16));
    }

    // Texts beyond 32,767 characters load whole, and "修改" writes them back whole.
    void longTextsStayWhole()
    {
        // Both lengths are above 32,767, the bound the test's heading names.
        const QString path = "/" + QString(40000, 'p');
        const QString parameters = QString(50000, 'a');
        Open();
        // The form is released before the direct write and reopened after it, so the new form
        // loads the long values from data.db.
        m_form.reset();
        TSQLite3Database db;
        db.Open(QStringLiteral("data.db"));
        db.Write(QStringLiteral("update 软件 set 路径=?, 说明=?;"), {path, parameters});
        db.Close();
        m_form = EditorTest::OpenForm();
        EditorTest::ClickItem(m_form->ListBox1, "X");
        EditorTest::ClickItem(m_form->ListBox2, "A");
        QCOMPARE(m_form->ButtonedEdit1->text().size(), path.size());
        QCOMPARE(m_form->LEdit1->text().size(), parameters.size());
        QTest::mouseClick(m_form->Button14, Qt::LeftButton);
        QCOMPARE(m_session->messages.texts(), QStringList{"软件 A 参数修改成功!"});
        // The path is "/" plus 40,000 characters, which gives 40001.
        QCOMPARE(EditorTest::Rows("select length(路径), length(说明) from 软件;"),
                 QStringList{"40001|50000"});
        // Typed into by the user too.
        m_form->LEdit1->setFocus();
        // Moving to the end without selecting makes the typed "zz" append instead of replacing the
        // text, hence the expected length plus two.
        m_form->LEdit1->end(false);
        QTest::keyClicks(m_form->LEdit1, "zz");
        QCOMPARE(m_form->LEdit1->text().size(), parameters.size() + 2);
    }
};

QTEST_MAIN(PathBoxTest)
#include "PathBoxTest.moc"
