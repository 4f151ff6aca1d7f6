// The shell's planning, in a private folder that holds a program, a document, a folder and a
// .desktop file whose contents come from the input. Whatever it plans to run is an absolute
// path to an executable file; an executable target gets its parameters split as shell words
// and runs in the current folder; a .desktop target runs in its Path= folder when it has one.
//
// The input: target, NUL, parameters, NUL, the contents of "entry.desktop".

#include "FuzzCheck.h"

#include "platform/os/ShellPlan.h"
#include "platform/os/ShellWords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

QTemporaryDir *g_folder = nullptr;
Platform::ShellEnvironment g_env;

QString Root()
{
    return g_folder->path();
}

void MakeFile(const QString &path, const QByteArray &contents, bool executable)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    f.write(contents);
    f.close();
    if (executable)
        f.setPermissions(f.permissions() | QFile::ExeOwner);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    g_folder = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/shellplan-fuzz-XXXXXX"));
    if (!g_folder->isValid())
        std::abort();
    const QString root = QFileInfo(Root()).canonicalFilePath();
    QDir(root).mkpath(QStringLiteral("bin"));
    QDir(root).mkpath(QStringLiteral("sub"));
    QDir(root).mkpath(QStringLiteral("Documents"));
    for (const char *name : {"xdg-open", "nautilus", "x-terminal-emulator", "tool"})
        MakeFile(root + QStringLiteral("/bin/") + QLatin1String(name), "#!/bin/true\n", true);
    MakeFile(root + QStringLiteral("/prog"), "#!/bin/true\n", true);
    MakeFile(root + QStringLiteral("/sub/prog2"), "#!/bin/true\n", true);
    MakeFile(root + QStringLiteral("/doc.txt"), "text\n", false);

    g_env.homeFolder = root;
    g_env.currentFolder = root;
    g_env.documentsFolder = root + QStringLiteral("/Documents");
    g_env.trashFolder = root + QStringLiteral("/Trash/files");
    g_env.findProgram = [root](const QString &name) {
        const QString path = root + QStringLiteral("/bin/") + name;
        return !name.contains(QLatin1Char('/')) && QFileInfo(path).isFile() ? path : QString();
    };
    // Started programs and relative names live in the current folder, as in the programs.
    QDir::setCurrent(root);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, std::size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<QByteArray> parts = input.split('\0');
    QString file = QString::fromUtf8(parts.value(0));
    const QString parameters = QString::fromUtf8(parts.value(1));
    MakeFile(g_env.currentFolder + QStringLiteral("/entry.desktop"), parts.value(2), false);
    // Stay inside the private folder: absolute targets are taken from its root.
    if (file.startsWith(QLatin1Char('/')))
        file = g_env.currentFolder + file;
    if (file.contains(QLatin1String("..")))
        return 0;

    const Platform::ShellPlan plan = Platform::PlanShellOpen(file, parameters, g_env);
    if (plan.failure != Platform::ShellFailure::None) {
        FUZZ_CHECK(plan.program.isEmpty());
        return 0;
    }
    const QFileInfo program(plan.program);
    FUZZ_CHECK(program.isAbsolute());
    FUZZ_CHECK(program.isFile() && program.isExecutable());
    FUZZ_CHECK(QFileInfo(plan.workingDirectory).isAbsolute());

    const QFileInfo target(QDir(g_env.currentFolder).absoluteFilePath(file));
    if (target.isFile() && target.isExecutable() && target.suffix() != QLatin1String("desktop")
        && !file.startsWith(QLatin1Char('~'))) {
        FUZZ_CHECK(plan.program == QDir::cleanPath(target.absoluteFilePath()));
        FUZZ_CHECK(plan.arguments == Platform::SplitShellWords(parameters));
        FUZZ_CHECK(plan.workingDirectory == g_env.currentFolder);
    }
    return 0;
}
