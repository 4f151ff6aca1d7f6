// The launcher's writes while another process holds data.db: a short lock is waited out by
// every write, and a start whose writes fail (a read-only file, a lock past the busy timeout)
// shows the box and still builds the whole window.

#include "LauncherTestSupport.h"

#include "HeldLock.h"
#include "ImgButton.h"
#include "Unit1.h"
#include "platform/controls/CoolTrayIcon.h"
#include "platform/controls/OutlookBar.h"
#include "platform/controls/Panels.h"
#include "platform/controls/SuiPopupMenu.h"
#include "shared/DataFormat.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace LauncherTest;
using namespace std::chrono_literals;

namespace {

constexpr auto kShortHold = 500ms;
constexpr auto kPastTheTimeout = std::chrono::milliseconds(TSQLite3Database::kBusyTimeoutMs + 500);

const QString kSkin = QStringLiteral("冷艳紫");

QString DataDb()
{
    return QFileInfo(QStringLiteral("data.db")).absoluteFilePath();
}

// One settings row: title, skin, height, place, n3, n4, n5 on.
void AddRow(Fixture &fixture, const QString &n3, const QString &n4)
{
    fixture.AddSettings({QStringLiteral("Tarnelo"), kSkin, QStringLiteral("639"), QString(), QString(), n3,
                         n4, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                         QStringLiteral("1")});
}

// Two categories of entries, so the bar shows whether the start reached its build.
void AddCategories(Fixture &fixture)
{
    fixture.AddCategory(1, QStringLiteral("常用"));
    fixture.AddCategory(2, QStringLiteral("工具"));
    fixture.AddEntry(1, QStringLiteral("终端"), QStringLiteral("/usr/bin/x-terminal-emulator"), QString(),
                     QStringLiteral("常用"));
    fixture.AddEntry(1, QStringLiteral("文件"), QStringLiteral("/usr/bin/true"), QString(), QStringLiteral("工具"));
    fixture.AddEntry(2, QStringLiteral("网页"), QStringLiteral("http://example.org"), QString(),
                     QStringLiteral("工具"));
}

// A shipped skin in the test's folder.
void CopyShippedSkin(const QString &name)
{
    const QDir from(QStringLiteral(VORNEX_SHIPPED_SKINS "/") + name);
    QVERIFY2(from.exists(), qPrintable(from.path()));
    QVERIFY(QDir().mkpath(DataFormat::kSkinsFolder + QLatin1Char('/') + name));
    for (const QString &file : from.entryList(QDir::Files))
        QVERIFY(QFile::copy(from.filePath(file), DataFormat::kSkinsFolder + QLatin1Char('/') + name
                                                     + QLatin1Char('/') + file));
}

// What the user sees of a started launcher.
struct Look
{
    QString title;
    QStringList bar; // each header's caption and button captions
    QStringList checkedSkins;
    bool onTop = false;
    bool savePosition = false;
    bool region = false;
    QString trayHint;
    bool trayIcon = false;
    std::vector<TColor> colours;
    std::vector<QImage> pictures;
};

Look LookOf(TForm1 &form)
{
    Look look;
    look.title = form.Label1->text();
    for (int i = 0; i < form.list1->HeaderCount(); ++i) {
        TmxHeader *header = form.list1->Header(i);
        QStringList line{header->Caption()};
        for (int j = 0; j < header->ButtonCount(); ++j)
            line << header->Button(j)->Caption();
        look.bar << line.join(QLatin1Char(','));
    }
    for (QAction *item : form.N7Menu->actions())
        if (item->isChecked())
            look.checkedSkins << item->text();
    look.onTop = form.N5->isChecked();
    look.savePosition = form.N3->isChecked();
    look.region = !form.mask().isEmpty();
    look.trayHint = form.CoolTrayIcon1->Hint();
    look.trayIcon = !form.CoolTrayIcon1->Icon().isNull();
    const TmxSettings &bar = form.list1->Settings();
    const TsuiPopupMenu::Style &menu = form.suiPopupMenu1->style();
    look.colours = {form.Label1->FontColor(), bar.Font.Color, bar.ButtonFont.Color, bar.XPColors.Background,
                    bar.XPColors.BorderColor, bar.XPColors.PressedBackground, bar.ButtonHighlightFont.Color,
                    menu.BarColor, menu.FontColor, menu.SelectedBorderColor, menu.SelectedFontColor};
    for (TImage *image : {form.Image1, form.Image2, form.Image3, form.Image4, form.Image5, form.Image6,
                          form.Image7, form.Image8, form.Image9})
        look.pictures.push_back(image->Picture()->Image());
    for (TImgButton *button : {form.ImgButton1, form.ImgButton2})
        for (TBitmap *bitmap : {button->PictureNormal(), button->PictureEnter(), button->PictureDown()})
            look.pictures.push_back(bitmap->Image());
    look.pictures.push_back(bar.ButtonUp.Bitmap.toImage());
    return look;
}

void CompareLooks(const Look &seen, const Look &expected)
{
    QCOMPARE(seen.title, expected.title);
    QCOMPARE(seen.bar, expected.bar);
    QCOMPARE(seen.checkedSkins, expected.checkedSkins);
    QCOMPARE(seen.onTop, expected.onTop);
    QCOMPARE(seen.savePosition, expected.savePosition);
    QCOMPARE(seen.region, expected.region);
    QCOMPARE(seen.trayHint, expected.trayHint);
    QCOMPARE(seen.trayIcon, expected.trayIcon);
    QVERIFY(seen.colours == expected.colours);
    QVERIFY(seen.pictures == expected.pictures);
}

// data.db as a user without write permission sees it, for as long as it lives: the file is
// made read-only, and a test running as root (who writes any file) gives up root meanwhile.
class ReadOnlyDataDb
{
public:
    ReadOnlyDataDb() : m_file(DataDb()), m_folder(QDir::currentPath())
    {
        QFile::setPermissions(m_file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        if (geteuid() == 0) {
            // The temporary folder is private to its owner; the other user must be able to
            // read in it.
            ::chmod(QFile::encodeName(m_folder).constData(), 0755);
            m_wasRoot = ::seteuid(65534) == 0;
        }
    }
    ~ReadOnlyDataDb()
    {
        if (m_wasRoot && ::seteuid(0) != 0)
            qFatal("root not regained");
        QFile::setPermissions(m_file, QFile::ReadOwner | QFile::WriteOwner);
        if (m_wasRoot)
            ::chmod(QFile::encodeName(m_folder).constData(), 0700);
    }
    ReadOnlyDataDb(const ReadOnlyDataDb &) = delete;
    ReadOnlyDataDb &operator=(const ReadOnlyDataDb &) = delete;

private:
    QString m_file;
    QString m_folder;
    bool m_wasRoot = false;
};

// One write of the launcher, run while another connection holds the write lock.
struct WriteCase
{
    const char *name;
    std::function<void(Fixture &)> rows;
    bool atStart; // the start's own write: the lock is taken before the form is made
    std::function<void(TForm1 &)> write;
    QString query;
    QStringList landed;
    BarBuild build = BarBuild::Whole;
};

const std::vector<WriteCase> &WriteCases()
{
    const QString one = QStringLiteral("1"), zero = QStringLiteral("0");
    static const std::vector<WriteCase> cases = {
        // Rows that differ in a switch: the last one's start stores it in every row.
        {"the start's stay-on-top switch",
         [=](Fixture &f) { AddRow(f, zero, zero); AddRow(f, one, zero); }, true, {},
         "select n3 from 设置;", {"1", "1"}},
        {"the start's save-position switch",
         [=](Fixture &f) { AddRow(f, zero, zero); AddRow(f, zero, one); }, true, {},
         "select n4 from 设置;", {"1", "1"}},
        {"N5", [=](Fixture &f) { AddRow(f, zero, zero); }, false, [](TForm1 &form) { form.N5->trigger(); },
         "select n3 from 设置;", {"1"}},
        {"N3", [=](Fixture &f) { AddRow(f, zero, zero); }, false, [](TForm1 &form) { form.N3->trigger(); },
         "select n4 from 设置;", {"1"}},
        {"a skin switch", [=](Fixture &f) { AddRow(f, zero, zero); }, false,
         [](TForm1 &form) { form.N21->trigger(); }, "select 皮肤 from 设置;", {"复古灰"}},
        {"the position save", [=](Fixture &f) { AddRow(f, zero, one); }, false,
         [](TForm1 &form) {
             form.move(300, 200);
             QVERIFY(form.close());
         },
         "select n1, n2 from 设置;", {"200|300"}},
        // Closed before the first paint, while the rest of the bar still waits to be read.
        {"the position save before the whole bar came",
         [=](Fixture &f) {
             AddRow(f, zero, one);
             AddCategories(f);
         },
         false,
         [](TForm1 &form) {
             QVERIFY(!form.CategoryBarComplete());
             form.move(300, 200);
             QVERIFY(form.close());
         },
         "select n1, n2 from 设置;", {"200|300"}, BarBuild::OpenHeaderFirst},
    };
    return cases;
}

} // namespace

class WritesTest : public QObject
{
    Q_OBJECT

    Look m_builtin; // a start without data.db and skins

private slots:
    void initTestCase()
    {
        Platform::SetApplicationTitle(QStringLiteral("Vornex"));
        TempFolder elsewhere;
        MessageRecorder boxes;
        TForm1 form;
        m_builtin = LookOf(form);
    }

    void everyWriteWaitsOutAShortLock_data();
    void everyWriteWaitsOutAShortLock();
    void startSurvivesItsFailingWrites_data();
    void startSurvivesItsFailingWrites();
};

void WritesTest::everyWriteWaitsOutAShortLock_data()
{
    QTest::addColumn<int>("index");
    for (size_t i = 0; i < WriteCases().size(); ++i)
        QTest::newRow(WriteCases()[i].name) << int(i);
}

// The write waits in the busy handler until the other connection lets go, then lands.
void WritesTest::everyWriteWaitsOutAShortLock()
{
    QFETCH(int, index);
    const WriteCase &write = WriteCases()[size_t(index)];
    Fixture fixture;
    write.rows(fixture);
    MessageRecorder boxes;
    std::unique_ptr<TForm1> form;
    if (write.atStart) {
        TestSupport::HeldLock lock(DataDb(), kShortHold);
        form = std::make_unique<TForm1>(nullptr, write.build);
    } else {
        form = std::make_unique<TForm1>(nullptr, write.build);
        QCOMPARE(boxes.texts(), QStringList());
        TestSupport::HeldLock lock(DataDb(), kShortHold);
        write.write(*form);
    }
    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(Fixture::Rows(write.query), write.landed);
}

void WritesTest::startSurvivesItsFailingWrites_data()
{
    QTest::addColumn<QString>("trouble"); // "read-only" or "locked"
    QTest::addColumn<QStringList>("n3");  // one settings row per value
    QTest::addColumn<QStringList>("boxes");
    // The rows differ in n3: the second row's start stores the switch it turns on.
    QTest::newRow("read-only data.db") << "read-only" << QStringList{"0", "1"}
                                       << QStringList{"SQLite3 error: attempt to write a readonly database."};
    QTest::newRow("a lock past the busy timeout")
        << "locked" << QStringList{"0", "1"} << QStringList{"SQLite3 error: database is locked."};
    // Nothing to store: no write is sent, so no box comes.
    QTest::newRow("read-only data.db holding the switches") << "read-only" << QStringList{"1"} << QStringList();
}

// The box, then the same window a start without trouble gives: the stored skin, the whole bar,
// the tray icon and the switches; data.db keeps what it held.
void WritesTest::startSurvivesItsFailingWrites()
{
    QFETCH(QString, trouble);
    QFETCH(QStringList, n3);
    QFETCH(QStringList, boxes);
    Fixture fixture;
    for (const QString &value : n3)
        AddRow(fixture, value, n3.size() == 1 ? QStringLiteral("1") : QStringLiteral("0"));
    AddCategories(fixture);
    CopyShippedSkin(kSkin);
    const QStringList stored = Fixture::Rows(QStringLiteral("select * from 设置;"));

    MessageRecorder recorder;
    Look seen;
    {
        std::optional<ReadOnlyDataDb> readOnly;
        std::optional<TestSupport::HeldLock> lock;
        if (trouble == "read-only")
            readOnly.emplace();
        else
            lock.emplace(DataDb(), kPastTheTimeout);
        TForm1 form;
        seen = LookOf(form);
    }
    QCOMPARE(recorder.texts(), boxes);
    QCOMPARE(Fixture::Rows(QStringLiteral("select * from 设置;")), stored);

    recorder.clear();
    TForm1 untroubled;
    QCOMPARE(recorder.texts(), QStringList());
    const Look expected = LookOf(untroubled);
    QCOMPARE(expected.checkedSkins, QStringList{kSkin});
    QVERIFY(expected.pictures != m_builtin.pictures);
    QVERIFY(expected.colours != m_builtin.colours);
    QCOMPARE(expected.bar, (QStringList{"常用, 终端", "工具, 文件, 网页"}));
    QVERIFY(expected.onTop);
    CompareLooks(seen, expected);
}

QTEST_MAIN(WritesTest)
#include "WritesTest.moc"
