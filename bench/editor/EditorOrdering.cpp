// What the editor costs with one big category: 10,000 entries in "大" (and two small
// categories beside it), in a data.db on disk. Run offscreen; the figures are reported,
// never judged.

#include "platform/controls/Application.h"
#include "platform/controls/ListBox.h"
#include "shared/Sqlite3Wrap.h"
#include "MessageRecorder.h"
#include "Schema.h"
#include "main.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kEntries = 10000;

// A current folder holding the data.db; the previous folder comes back at the end.
class Folder
{
public:
    Folder() : m_previous(QDir::currentPath())
    {
        TSQLite3Database db;
        db.Open(m_dir.filePath(QStringLiteral("data.db")));
        db.Execute(TestSupport::Schema());
        db.Execute(QStringLiteral("insert into 设置 values ('Tarnelo','玫瑰红','639','','','0','0','1','1','1','1');"));
        db.Execute(QStringLiteral("begin;"));
        db.Execute(QStringLiteral("insert into 分类 values (1, '小'), (2, '大'), (3, '另');"));
        for (int e = 0; e < kEntries; ++e)
            db.Write(QStringLiteral("insert into 软件 values (?,?,?,?,?)"),
                     {e + 1, QStringLiteral("程序 %1").arg(e), QStringLiteral("/opt/p/%1").arg(e),
                      QStringLiteral("--x"), QStringLiteral("大")});
        for (int e = 0; e < 20; ++e)
            db.Write(QStringLiteral("insert into 软件 values (?,?,?,?,?)"),
                     {e + 1, QStringLiteral("程序 %1").arg(e), QStringLiteral("/x"), QString(),
                      e % 2 ? QStringLiteral("小") : QStringLiteral("另")});
        db.Execute(QStringLiteral("commit;"));
        QDir::setCurrent(m_dir.path());
    }
    ~Folder() { QDir::setCurrent(m_previous); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// The form's construction runs its load: the settings and the three categories.
void BM_Load(benchmark::State &state)
{
    Folder folder;
    for (auto _ : state) {
        auto form = std::make_unique<TForm1>();
        benchmark::DoNotOptimize(form->ListBox1->count());
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
}

// Selecting "大" lists its 10,000 entries.
void BM_ListBox1Click(benchmark::State &state)
{
    Folder folder;
    TForm1 form;
    for (auto _ : state) {
        form.ListBox1->setItemIndex(1);
        form.ListBox1Click();
        benchmark::DoNotOptimize(form.ListBox2->count());
    }
    state.counters["entries"] = double(form.ListBox2->count());
}

// "软件排序" on the 10,000 listed entries, reversed before each press so every row changes.
void BM_SortEntries(benchmark::State &state)
{
    Folder folder;
    TForm1 form;
    form.ListBox1->setItemIndex(1);
    form.ListBox1Click();
    Platform::TListBox *list = form.ListBox2;
    for (auto _ : state) {
        state.PauseTiming();
        const int n = list->count();
        for (int i = 0; i < n / 2; ++i) {
            const QString a = list->itemText(i);
            list->setItemText(i, list->itemText(n - 1 - i));
            list->setItemText(n - 1 - i, a);
        }
        state.ResumeTiming();
        form.Button11Click();
    }
    state.counters["entries"] = double(list->count());
}

} // namespace

BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListBox1Click)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortEntries)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Platform::SetApplicationTitle(QStringLiteral("Cendrix"));
    // The success message and any error are answered at once.
    TestSupport::MessageRecorder boxes;
    boxes.onShow = [](const Platform::MessageRequest &request) {
        if (request.icon == Platform::MessageIcon::Error)
            qFatal("%s", qPrintable(request.text));
    };
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
