// What the frame's built-in look costs at start: the fifteen decodes of its pictures (nine
// JPEG pieces, six button bitmaps) through the picture loader, from the embedded resources.
// Reported, never judged.

#include "platform/controls/PictureLoader.h"

#include <QGuiApplication>
#include <QImage>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

QStringList FramePictures()
{
    QStringList paths;
    for (int i = 1; i <= 9; ++i)
        paths << QStringLiteral(":/artwork/frame/image%1.jpg").arg(i);
    for (const char *button : {"close", "min"})
        for (const char *state : {"normal", "enter", "down"})
            paths << QStringLiteral(":/artwork/frame/%1_%2.bmp").arg(QLatin1String(button), QLatin1String(state));
    return paths;
}

void BM_FifteenFrameDecodes(benchmark::State &state)
{
    const QStringList paths = FramePictures();
    for (auto _ : state) {
        for (const QString &path : paths) {
            QImage image;
            if (!Platform::LoadPicture(path, image))
                state.SkipWithError("a built-in picture does not decode");
            benchmark::DoNotOptimize(image);
        }
    }
    state.SetItemsProcessed(state.iterations() * paths.size());
}
BENCHMARK(BM_FifteenFrameDecodes)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
