// What a skin costs the launcher, in process and offscreen: the form's whole start on the
// shipped data.db with its stored skin against the same start without the skins folder, and
// one switch through the skin menu. The figures are reported, never judged.

#include "platform/controls/Application.h"
#include "platform/os/Shell.h"
#include "Unit1.h"
#include "platform/controls/OutlookBar.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A copy of the program folder's data.db, with or without its skins, made the current folder.
class Folder
{
public:
    explicit Folder(bool withSkins) : m_previous(QDir::currentPath())
    {
        const QDir dist(QStringLiteral(VORNEX_DIST_DIR));
        if (!QFile::copy(dist.filePath(QStringLiteral("data.db")), m_dir.filePath(QStringLiteral("data.db"))))
            qFatal("no data.db in the program folder");
        if (withSkins) {
            QDirIterator files(dist.filePath(QStringLiteral("skins")), QDir::Files, QDirIterator::Subdirectories);
            while (files.hasNext()) {
                const QString from = files.next();
                const QString to = m_dir.filePath(dist.relativeFilePath(from));
                QDir().mkpath(QFileInfo(to).path());
                if (!QFile::copy(from, to))
                    qFatal("skin file not copied");
            }
        }
        QDir::setCurrent(m_dir.path());
    }
    ~Folder() { QDir::setCurrent(m_previous); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

void StartForm(benchmark::State &state, bool withSkins)
{
    Folder folder(withSkins);
    for (auto _ : state) {
        auto form = std::make_unique<TForm1>();
        benchmark::DoNotOptimize(form->list1->HeaderCount());
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
}

void BM_StartWithStoredSkin(benchmark::State &state)
{
    StartForm(state, true);
}

void BM_StartWithoutSkins(benchmark::State &state)
{
    StartForm(state, false);
}

// One click in the skin menu: the write of 皮肤, the skin's files read and applied, the bar
// repainted; two skins in turn, so every click loads one.
void BM_SwitchSkin(benchmark::State &state)
{
    Folder folder(true);
    TForm1 form;
    QAction *items[] = {form.N10, form.N25};
    int next = 0;
    for (auto _ : state) {
        items[next]->trigger();
        next = 1 - next;
    }
}

} // namespace

BENCHMARK(BM_StartWithStoredSkin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartWithoutSkins)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchSkin)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Platform::SetApplicationTitle(QStringLiteral("Vornex"));
    Platform::SetShellHandler([](const Platform::ShellRequest &) {});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
