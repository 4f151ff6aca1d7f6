// The program entry refused while the lock is held: the box through the seam, no window, and
// data.db untouched. A plain main: the entry makes its own QApplication.

#include "platform/controls/Application.h"
#include "MessageRecorder.h"
#include "shared/DataFormat.h"
#include "ProgramEntry.h"
#include "platform/os/SingleInstance.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {
int g_failures = 0;

void Check(bool ok, const char *what)
{
    if (!ok) {
        ++g_failures;
        std::fprintf(stderr, "FAIL: %s\n", what);
    }
}
} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir runtime;
    QTemporaryDir work;
    // A private runtime folder: tests running beside this one never see its lock.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QDir::setCurrent(work.path());

    // The other program: this process holds the lock on a descriptor of its own.
    Check(Platform::CreateNamedLock(DataFormat::kMutexName) == Platform::InstanceLock::Acquired,
          "the test takes the lock");

    TestSupport::MessageRecorder boxes;
    const std::vector<Platform::MessageRequest> &shown = boxes.shown;
    bool windowOpen = false;
    boxes.onShow = [&](const Platform::MessageRequest &) {
        windowOpen = !QApplication::topLevelWidgets().isEmpty();
    };

    const int code = Cendrix::RunProgram(argc, argv);

    Check(code == 0, "a refused start ends normally");
    Check(shown.size() == 1, "one box");
    if (shown.size() == 1) {
        const auto &box = shown.front();
        Check(box.text == QStringLiteral("数据库已打开，请关闭软件后再使用配置工具！"), "text");
        Check(box.caption == QStringLiteral("错误"), "caption");
        Check(box.buttons == Platform::MessageButtons::Ok, "OK only");
        Check(box.icon == Platform::MessageIcon::None, "no icon");
        Check(box.owner == nullptr, "no owner");
    }
    Check(!windowOpen, "no window while the box shows");
    Check(!QFile::exists(QStringLiteral("data.db")), "data.db not touched");
    Check(Platform::ApplicationTitle().isEmpty(), "no application set up");
    std::fprintf(stderr, "%s\n", g_failures ? "FAILED" : "PASSED");
    return g_failures ? 1 : 0;
}
