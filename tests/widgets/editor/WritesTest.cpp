// The editor's writes while another process holds the write lock on data.db: a short lock is
// waited out by every write, a lock past the busy timeout fails the write as a whole with its
// box.

#include "EditorTestSupport.h"
#include "HeldLock.h"

#include <QPushButton>

#include <chrono>
#include <functional>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr auto kShortHold = 500ms;
constexpr auto kPastTheTimeout = std::chrono::milliseconds(TSQLite3Database::kBusyTimeoutMs + 500);

// X holds A and B; Y holds another A.
const QString kRows = QStringLiteral(
    "INSERT INTO 分类 VALUES (1, 'X'), (2, 'Y');"
    "INSERT INTO 软件 VALUES (1, 'A', 'pa', '', 'X'), (2, 'B', 'pb', '', 'X'), (1, 'A', 'py', '', 'Y');");

// A 设置 of the first three columns, which the load upgrades.
const QString kOlderLayout = QStringLiteral(
    "CREATE TABLE 设置 (名称 text, 皮肤 text, 窗体高 text); INSERT INTO 设置 VALUES ('T', '动感兰', '650');"
    "CREATE TABLE 分类 (排序 integer, 分类 text);"
    "CREATE TABLE 软件 (排序 integer, 名称 text, 路径 text, 说明 text, 分类 text);");

const QString kCategories = QStringLiteral("select 分类 from 分类 order by 排序, rowid;");
const QString kEntriesOfX = QStringLiteral("select 名称 from 软件 where 分类='X' order by 排序, rowid;");

void Click(QPushButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// One write of the editor: what the user does before it, the click that writes, what lands.
struct WriteCase
{
    const char *name;
    bool atLoad; // the load's own write: the lock is taken before the form is made
    std::function<void(TForm1 &)> before;
    std::function<void(TForm1 &)> write;
    QString query;
    QStringList landed;
};

const std::vector<WriteCase> &WriteCases()
{
    using EditorTest::ClickItem;
    using EditorTest::Enter;
    const auto nothing = [](TForm1 &) {};
    static const std::vector<WriteCase> cases = {
        {"修改", false, [](TForm1 &f) { Enter(f.Edit1, "New"); }, [](TForm1 &f) { Click(f.Button1); },
         "select 名称 from 设置;", {"New"}},
        {"category add", false, [](TForm1 &f) { Enter(f.Edit3, "W"); }, [](TForm1 &f) { Click(f.Button5); },
         kCategories, {"X", "Y", "W"}},
        {"category rename", false,
         [](TForm1 &f) {
             ClickItem(f.ListBox1, "Y");
             Enter(f.Edit4, "Q");
         },
         [](TForm1 &f) { Click(f.Button2); }, kCategories, {"X", "Q"}},
        {"category delete", false, [](TForm1 &f) { ClickItem(f.ListBox1, "Y"); },
         [](TForm1 &f) { Click(f.Button6); }, kCategories, {"X"}},
        {"entry add", false,
         [](TForm1 &f) {
             ClickItem(f.ListBox1, "X");
             Enter(f.Edit5, "C");
             Enter(f.ButtonedEdit1, "pc");
         },
         [](TForm1 &f) { Click(f.Button13); }, kEntriesOfX, {"A", "B", "C"}},
        {"entry change", false,
         [](TForm1 &f) {
             ClickItem(f.ListBox1, "X");
             ClickItem(f.ListBox2, "B");
             Enter(f.Edit5, "B2");
         },
         [](TForm1 &f) { Click(f.Button14); }, kEntriesOfX, {"A", "B2"}},
        {"entry delete", false,
         [](TForm1 &f) {
             ClickItem(f.ListBox1, "X");
             ClickItem(f.ListBox2, "B");
         },
         [](TForm1 &f) { Click(f.Button12); }, kEntriesOfX, {"A"}},
        {"category order", false,
         [](TForm1 &f) {
             ClickItem(f.ListBox1, "Y");
             Click(f.Button4);
         },
         [](TForm1 &f) { Click(f.Button7); }, kCategories, {"Y", "X"}},
        {"entry order", false,
         [](TForm1 &f) {
             ClickItem(f.ListBox1, "X");
             ClickItem(f.ListBox2, "B");
             Click(f.Button9);
         },
         [](TForm1 &f) { Click(f.Button11); }, kEntriesOfX, {"B", "A"}},
        {"the upgrade", true, nothing, nothing, "select * from 设置;", {"T|动感兰|650|20|20|1|1|1|1|1|1"}},
    };
    return cases;
}

} // namespace

class WritesTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<EditorTest::Session> m_session;

private slots:
    void init() { m_session = std::make_unique<EditorTest::Session>(); }
    void cleanup() { m_session.reset(); }

    void everyWriteWaitsOutAShortLock_data()
    {
        QTest::addColumn<int>("index");
        for (size_t i = 0; i < WriteCases().size(); ++i)
            QTest::newRow(WriteCases()[i].name) << int(i);
    }
    // The write waits in the busy handler until the other connection lets go, then lands.
    void everyWriteWaitsOutAShortLock()
    {
        QFETCH(int, index);
        const WriteCase &write = WriteCases()[size_t(index)];
        std::unique_ptr<TForm1> form;
        if (write.atLoad) {
            EditorTest::MakeDatabase(kOlderLayout);
            TestSupport::HeldLock lock(QStringLiteral("data.db"), kShortHold);
            form = EditorTest::OpenForm();
        } else {
            EditorTest::MakeStandardDatabase(kRows);
            form = EditorTest::OpenForm();
            write.before(*form);
            QCOMPARE(m_session->messages.errors(), QStringList());
            TestSupport::HeldLock lock(QStringLiteral("data.db"), kShortHold);
            write.write(*form);
        }
        QCOMPARE(m_session->messages.errors(), QStringList());
        QCOMPARE(EditorTest::Rows(write.query), write.landed);
    }

    // Both statements of the rename fail together: the box, and neither table nor list changes.
    void aLockPastTheTimeoutFailsTheWrite()
    {
        EditorTest::MakeStandardDatabase(kRows);
        auto form = EditorTest::OpenForm();
        EditorTest::ClickItem(form->ListBox1, "Y");
        EditorTest::Enter(form->Edit4, "Q");
        const QStringList entries = EditorTest::Rows(QStringLiteral("select * from 软件;"));
        {
            TestSupport::HeldLock lock(QStringLiteral("data.db"), kPastTheTimeout);
            Click(form->Button2);
        }
        QCOMPARE(m_session->messages.texts(), QStringList{"SQLite3 error: database is locked."});
        QCOMPARE(EditorTest::Rows(kCategories), (QStringList{"X", "Y"}));
        QCOMPARE(EditorTest::Rows(QStringLiteral("select * from 软件;")), entries);
        QCOMPARE(EditorTest::Items(form->ListBox1), (QStringList{"X", "Y"}));
    }
};

QTEST_MAIN(WritesTest)
#include "WritesTest.moc"
