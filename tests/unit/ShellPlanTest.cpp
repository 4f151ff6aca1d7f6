/*
 * Checks Platform::PlanShellOpen, which turns a target and its parameters into a plan: the
 * program, its arguments and the working folder, or a ShellFailure. It reads files from disk but
 * looks programs up only through the ShellEnvironment's findProgram, which the fixture fakes so
 * each case decides which programs exist. The fixture lays out a current folder and a home folder
 * in a temporary folder and makes that folder current for the test's duration. One table covers
 * web addresses, shell folder identifiers, executables, documents and .desktop files; $CWD and
 * $HOME in its text are replaced with the real folders before comparing.
 */
#include "platform/os/ShellPlan.h"
#include "PrintQString.h"
#include "TempFolder.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

namespace {

using Platform::ShellFailure;

// An ASSERT in a helper returns only from the helper; SetUp goes on after a failed write.
void WriteFile(const QString &path, const QByteArray &content, bool executable = false)
{
    ASSERT_TRUE(WriteTestFile(path, content, executable)) << path.toStdString();
}

// A current folder and a home of their own, and a machine with exactly the programs a case
// names installed (in /usr/bin, as far as planning can tell).
class ShellPlanTest : public testing::Test
{
protected:
    // The .desktop files cover an absolute Path, a Path under ~, a terminal program, a Link entry,
    // relative Exec lines with and without Path, and a program that is not installed.
    void SetUp() override
    {
        QDir(m_folder.path()).mkpath(QStringLiteral("home/Documents"));
        QDir(m_folder.path()).mkpath(QStringLiteral("home/.local/share/Trash/files"));
        QDir(m_folder.path()).mkpath(QStringLiteral("sub"));
        QDir(m_folder.path()).mkpath(QStringLiteral("work"));
        WriteFile(m_folder.file("prog"), "#!/bin/sh\n", true);
        WriteFile(m_folder.file("home/tool"), "#!/bin/sh\n", true);
        WriteFile(m_folder.file("home/notes.txt"), "x");
        WriteFile(m_folder.file("script.sh"), "#!/bin/sh\n");
        WriteFile(m_folder.file("doc.txt"), "text");
        WriteFile(m_folder.file("app.desktop"),
                  "[Desktop Entry]\nType=Application\nExec=editor --new-window %U \"a b\"\n"
                  "Path=" + m_folder.file("work").toUtf8() + "\n");
        WriteFile(m_folder.file("relpath.desktop"),
                  "[Desktop Entry]\nType=Application\nExec=editor\nPath=~/Documents\n");
        WriteFile(m_folder.file("term.desktop"),
                  "[Desktop Entry]\nType=Application\nExec=htop -d 10\nTerminal=true\n");
        WriteFile(m_folder.file("link.desktop"),
                  "[Desktop Entry]\nType=Link\nURL=https://example.org/\n");
        WriteFile(m_folder.file("work/run"), "#!/bin/sh\n", true);
        WriteFile(m_folder.file("relexec.desktop"),
                  "[Desktop Entry]\nType=Application\nExec=./run --x\nPath=work\n");
        WriteFile(m_folder.file("relexec-here.desktop"),
                  "[Desktop Entry]\nType=Application\nExec=sub/../prog\n");
        WriteFile(m_folder.file("relexec-elsewhere.desktop"),
                  "[Desktop Entry]\nType=Application\nExec=./prog\nPath=work\n");
        WriteFile(m_folder.file("gone.desktop"),
                  "[Desktop Entry]\nType=Application\nExec=not-installed %f\n");
        // Planned programs start in the current folder, as the programs' own is the test's.
        m_previous = QDir::currentPath();
        // Relative targets such as "prog" or "./sub/../prog" resolve against this folder; TearDown
        // restores the previous one.
        QDir::setCurrent(m_folder.path());
    }

    void TearDown() override { QDir::setCurrent(m_previous); }

    // findProgram returns /usr/bin/ plus the name for an installed name and an empty string
    // otherwise: with {"editor"}, "editor" gives "/usr/bin/editor" and "htop" gives "".
    Platform::ShellEnvironment Env(const QStringList &installed) const
    {
        Platform::ShellEnvironment env;
        env.homeFolder = m_folder.file("home");
        env.currentFolder = m_folder.path();
        env.documentsFolder = m_folder.file("home/Documents");
        env.trashFolder = m_folder.file("home/.local/share/Trash/files");
        const QSet<QString> programs(installed.begin(), installed.end());
        // The set is captured by value, so the lambda stays usable after Env returns.
        env.findProgram = [programs](const QString &name) {
            return programs.contains(name) ? QStringLiteral("/usr/bin/") + name : QString();
        };
        return env;
    }

    // "$CWD" and "$HOME" in expectations stand for the test's folders.
    QString Expand(const char *text) const
    {
        QString s = QString::fromUtf8(text);
        s.replace(QStringLiteral("$HOME"), m_folder.file("home"));
        s.replace(QStringLiteral("$CWD"), m_folder.path());
        return s;
    }

    TempFolder m_folder;
    QString m_previous;
};

const QStringList kDesktop = {"xdg-open", "editor", "htop"};

// One table row; program, arguments and folder are compared only when failure is None, and folder
// defaults to the current folder.
struct PlanCase
{
    const char *name;
    const char *file;
    const char *parameters;
    QStringList installed;
    ShellFailure failure;
    const char *program = "";
    QStringList arguments = {};
    const char *folder = "$CWD";
};

// Shell folder identifiers; the lower- and upper-case rows show that letter case does not matter.
const QString kComputer = "::{20D04FE0-3AEA-1069-A2D8-08002B30309D}";
const QString kDocuments = "::{450D8FBA-AD25-11D0-98A8-0800361B1103}";
const QString kControl = "::{21EC2020-3AEA-1069-A2DD-08002B30309D}";
const QString kNetwork = "::{208D2C60-3AEA-1069-A2D7-08002B30309D}";
const QString kTrash = "::{645ff040-5081-101b-9f08-00aa002f954e}";
const QString kPrinters = "::{2227a280-3aea-1069-a2de-08002b30309d}";

TEST_F(ShellPlanTest, TargetsBecomeProgramsToRun)
{
    // The UTF-8 copies are kept in named arrays because PlanCase holds const char pointers into
    // them; pointers into temporaries would dangle before the loop runs.
    const auto id = [](const QString &s) { return s.toUtf8(); };
    const QByteArray computer = id(kComputer), computerLower = id(kComputer.toLower()),
                     documents = id(kDocuments), control = id(kControl), network = id(kNetwork),
                     trash = id(kTrash), trashUpper = id(kTrash.toUpper()), printers = id(kPrinters);
    const ShellFailure ok = ShellFailure::None;
    // Where a desktop piece is missing, a fallback applies: without a file manager, the computer
    // folder opens "/" with xdg-open, and without system-config-printer, printers open in
    // gnome-control-center with the argument "printers".
    const PlanCase cases[] = {
        // Web addresses, in any letter case; parameters mean nothing to them.
        {"http", "http://example.org/a?b=1", "x", kDesktop, ok, "/usr/bin/xdg-open", {"http://example.org/a?b=1"}},
        {"HTTPS", "HTTPS://Example.org", "", kDesktop, ok, "/usr/bin/xdg-open", {"HTTPS://Example.org"}},
        {"www", "Www.example.org", "", kDesktop, ok, "/usr/bin/xdg-open", {"http://Www.example.org"}},
        {"www without dot is a file", "www", "", kDesktop, ShellFailure::NotFound},
        {"web without opener", "http://example.org", "", {}, ShellFailure::NoProgram},

        // Shell folders, with and without the desktop pieces they need.
        {"computer", computer.constData(), "", {"xdg-open", "nautilus"}, ok, "/usr/bin/nautilus", {"computer:///"}},
        {"computer, lower case, no file manager", computerLower.constData(), "", kDesktop, ok, "/usr/bin/xdg-open", {"/"}},
        {"documents", documents.constData(), "", kDesktop, ok, "/usr/bin/xdg-open", {"$HOME/Documents"}},
        {"control panel", control.constData(), "", {"xfce4-settings-manager"}, ok, "/usr/bin/xfce4-settings-manager"},
        {"control panel missing", control.constData(), "", kDesktop, ShellFailure::NoProgram},
        {"network", network.constData(), "", {"nemo"}, ok, "/usr/bin/nemo", {"network:///"}},
        {"network missing", network.constData(), "", kDesktop, ShellFailure::NoProgram},
        {"recycle bin", trash.constData(), "", {"caja", "xdg-open"}, ok, "/usr/bin/caja", {"trash:///"}},
        {"recycle bin as a folder", trashUpper.constData(), "", kDesktop, ok, "/usr/bin/xdg-open",
         {"$HOME/.local/share/Trash/files"}},
        {"printers", printers.constData(), "", {"system-config-printer", "gnome-control-center"}, ok,
         "/usr/bin/system-config-printer"},
        {"printers in settings", printers.constData(), "", {"gnome-control-center"}, ok,
         "/usr/bin/gnome-control-center", {"printers"}},
        {"printers missing", printers.constData(), "", kDesktop, ShellFailure::NoProgram},
        {"unknown shell folder", "::{00000000-0000-0000-0000-000000000000}", "", kDesktop, ShellFailure::UnknownShellFolder},
        {"shell folder with more after it", "::{20D04FE0-3AEA-1069-A2D8-08002B30309D}\\x", "", kDesktop,
         ShellFailure::UnknownShellFolder},
        {"bare ::{", "::{", "", kDesktop, ShellFailure::UnknownShellFolder},
        {"bare :: is a file", "::", "", kDesktop, ShellFailure::NotFound},

        // Programs: run directly, parameters split as words, nothing expanded or piped.
        {"executable", "prog", "a \"b c\" 'd|e' f\\ g |h $USER", kDesktop, ok, "$CWD/prog",
         {"a", "b c", "d|e", "f g", "|h", "$USER"}},
        {"executable, dotted path", "./sub/../prog", "", kDesktop, ok, "$CWD/prog"},
        {"executable, absolute", "$CWD/prog", "-v", {}, ok, "$CWD/prog", {"-v"}},
        {"executable in home", "~/tool", "x", kDesktop, ok, "$HOME/tool", {"x"}},

        // Everything else goes to the desktop, without the parameters.
        {"script without exec bit", "script.sh", "-x", kDesktop, ok, "/usr/bin/xdg-open", {"$CWD/script.sh"}},
        {"document", "doc.txt", "ignored", kDesktop, ok, "/usr/bin/xdg-open", {"$CWD/doc.txt"}},
        {"document without opener", "doc.txt", "", {}, ShellFailure::NoProgram},
        {"folder", "sub", "", kDesktop, ok, "/usr/bin/xdg-open", {"$CWD/sub"}},
        {"home", "~", "", kDesktop, ok, "/usr/bin/xdg-open", {"$HOME"}},
        {"file in home", "~/notes.txt", "", kDesktop, ok, "/usr/bin/xdg-open", {"$HOME/notes.txt"}},
        {"tilde name is a file", "~notes.txt", "", kDesktop, ShellFailure::NotFound},

        // .desktop files: their own Exec line and folder.
        {"desktop file", "app.desktop", "ignored", kDesktop, ok, "/usr/bin/editor", {"--new-window", "a b"}, "$CWD/work"},
        {"desktop file, Path under home", "relpath.desktop", "", kDesktop, ok, "/usr/bin/editor", {},
         "$HOME/Documents"},
        {"desktop file in a terminal", "term.desktop", "", {"htop", "x-terminal-emulator"}, ok,
         "/usr/bin/x-terminal-emulator", {"-e", "/usr/bin/htop", "-d", "10"}},
        {"desktop link", "link.desktop", "", kDesktop, ok, "/usr/bin/xdg-open", {"https://example.org/"}},
        {"desktop file, program not installed", "gone.desktop", "", kDesktop, ShellFailure::NoProgram},
        // A relative Exec is found in the folder it runs in.
        {"desktop file, relative Exec in its Path", "relexec.desktop", "", kDesktop, ok, "$CWD/work/run",
         {"--x"}, "$CWD/work"},
        {"desktop file, relative Exec without Path", "relexec-here.desktop", "", kDesktop, ok, "$CWD/prog"},
        {"desktop file, relative Exec only beside us", "relexec-elsewhere.desktop", "", kDesktop,
         ShellFailure::NoProgram},

        {"missing file", "missing.exe", "", kDesktop, ShellFailure::NotFound},
        {"empty target", "", "", kDesktop, ShellFailure::NotFound},
    };

    for (const PlanCase &c : cases) {
        SCOPED_TRACE(c.name);
        const Platform::ShellPlan plan =
            Platform::PlanShellOpen(Expand(c.file), QString::fromUtf8(c.parameters), Env(c.installed));
        EXPECT_EQ(plan.failure, c.failure);
        // A failed plan's other fields are not checked.
        if (c.failure != ShellFailure::None)
            continue;
        EXPECT_EQ(plan.program, Expand(c.program));
        QStringList arguments;
        // Each expected argument goes through Expand as UTF-8, because Expand takes a C string.
        for (const QString &a : c.arguments)
            arguments << Expand(a.toUtf8().constData());
        EXPECT_EQ(plan.arguments, arguments);
        // Rows that give no folder expect the current folder, which SetUp made the test's own
        // folder.
        EXPECT_EQ(plan.workingDirectory, Expand(c.folder));
    }
}

} // namespace
