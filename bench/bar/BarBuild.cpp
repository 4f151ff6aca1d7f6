// How long the launcher's start takes to build its category bar from data.db: the whole form
// with 100 categories × 50 (and × 100) entries, built at once and as the program's start
// builds it (before the first paint, then the rest), against the same form with no entries,
// plus one paint of the built bar. Run offscreen; the figures are reported, never judged.

#include "platform/controls/Application.h"
#include "platform/os/Shell.h"
#include "shared/Sqlite3Wrap.h"
#include "Schema.h"
#include "Unit1.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/OutlookBar.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A folder with a data.db of `categories` × `perCategory` entries; the targets mix web
// addresses, shell folders, existing programs and missing files, so every icon path runs.
class Folder
{
public:
    Folder(int categories, int perCategory)
    {
        const QString file = m_dir.filePath(QStringLiteral("data.db"));
        TSQLite3Database db;
        db.Open(file);
        db.Execute(TestSupport::Schema());
        db.Execute(QStringLiteral("insert into 设置 values ('Tarnelo','玫瑰红','639','','','0','0','1','1','1','1');"));
        db.Execute(QStringLiteral("begin;"));
        const QString targets[] = {QStringLiteral("https://example.org/%1"),
                                   QStringLiteral("::{645ff040-5081-101b-9f08-00aa002f954e}"),
                                   QStringLiteral("/usr/bin/env"),
                                   QStringLiteral("/no/such/program%1")};
        for (int c = 0; c < categories; ++c) {
            const QString category = QStringLiteral("分类 %1").arg(c);
            db.Write(QStringLiteral("insert into 分类 (排序,分类) values (?,?)"), {c + 1, category});
            for (int e = 0; e < perCategory; ++e) {
                QString target = targets[e % 4];
                if (target.contains(QLatin1String("%1")))
                    target = target.arg(e);
                db.Write(QStringLiteral("insert into 软件 (排序,名称,路径,说明,分类) values (?,?,?,?,?)"),
                         {e + 1, QStringLiteral("程序 %1").arg(e), target, QStringLiteral("--x"), category});
            }
        }
        db.Execute(QStringLiteral("commit;"));
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

void BuildForm(benchmark::State &state, int categories, int perCategory, BarBuild build)
{
    Folder folder(categories, perCategory);
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    for (auto _ : state) {
        auto form = std::make_unique<TForm1>(nullptr, build);
        benchmark::DoNotOptimize(form->list1->HeaderCount());
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
    QDir::setCurrent(previous);
    state.counters["entries"] = double(categories * perCategory);
}

// What the program's start does after the first paint: the other headers' buttons.
void CompleteBar(benchmark::State &state, int categories, int perCategory)
{
    Folder folder(categories, perCategory);
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<TForm1>(nullptr, BarBuild::OpenHeaderFirst);
        state.ResumeTiming();
        form->CompleteCategoryBar();
        benchmark::DoNotOptimize(form->ImageList1->Count());
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
    QDir::setCurrent(previous);
    state.counters["entries"] = double(categories * perCategory);
}

// The whole bar at once (the tests' form), and the part before the program's first paint.
void BM_FormWith5000Entries(benchmark::State &state)
{
    BuildForm(state, 100, 50, BarBuild::Whole);
}

void BM_FormWith5000EntriesBeforeFirstPaint(benchmark::State &state)
{
    BuildForm(state, 100, 50, BarBuild::OpenHeaderFirst);
}

void BM_RestOf5000EntriesAfterFirstPaint(benchmark::State &state)
{
    CompleteBar(state, 100, 50);
}

void BM_FormWith10000Entries(benchmark::State &state)
{
    BuildForm(state, 100, 100, BarBuild::Whole);
}

void BM_FormWith10000EntriesBeforeFirstPaint(benchmark::State &state)
{
    BuildForm(state, 100, 100, BarBuild::OpenHeaderFirst);
}

void BM_FormWithoutEntries(benchmark::State &state)
{
    BuildForm(state, 0, 0, BarBuild::Whole);
}

// One full paint of the built bar (the first header open, 50 buttons, a few of them showing).
void BM_PaintBar(benchmark::State &state)
{
    Folder folder(100, 50);
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    TForm1 form;
    QImage image(form.list1->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        form.list1->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    QDir::setCurrent(previous);
}

} // namespace

BENCHMARK(BM_FormWith5000Entries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormWith5000EntriesBeforeFirstPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RestOf5000EntriesAfterFirstPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormWith10000Entries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormWith10000EntriesBeforeFirstPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormWithoutEntries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PaintBar)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Platform::SetApplicationTitle(QStringLiteral("Vornex"));
    // No launch happens here, but a stray one must never start a program.
    Platform::SetShellHandler([](const Platform::ShellRequest &) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
