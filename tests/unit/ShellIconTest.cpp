#include "platform/os/ShellIcon.h"
#include "PrintQString.h"
#include "TempFolder.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <gtest/gtest.h>
#include <memory>

namespace {

class ShellIconTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        static int argc = 1;
        static char name[] = "shell_icon_test";
        static char *argv[] = {name, nullptr};
        if (!qApp)
            s_app = std::make_unique<QGuiApplication>(argc, argv);
    }
    static void TearDownTestSuite() { s_app.reset(); }

    void Write(const QString &name, const QByteArray &content, bool executable = false)
    {
        ASSERT_TRUE(WriteTestFile(m_folder.file(name), content, executable));
    }

    static inline std::unique_ptr<QGuiApplication> s_app;
    TempFolder m_folder;
};

TEST_F(ShellIconTest, FoldersAndFilesGetTheirThemeIcons)
{
    QDir(m_folder.path()).mkpath(QStringLiteral("a"));
    QDir(m_folder.path()).mkpath(QStringLiteral("b"));
    Write(QStringLiteral("one.txt"), "x");
    Write(QStringLiteral("tool"), "#!/bin/sh\n", true);

    const QIcon folder = Platform::ShellIconFor(m_folder.file("a"));
    ASSERT_FALSE(folder.isNull());
    EXPECT_FALSE(folder.pixmap(24, 24).isNull());
    EXPECT_FALSE(Platform::ShellIconFor(QStringLiteral("one.txt")).isNull()); // relative path
    EXPECT_FALSE(Platform::ShellIconFor(QStringLiteral("tool")).isNull());
    EXPECT_FALSE(Platform::ShellIconFor(QStringLiteral("~")).isNull());
    // Without a desktop session the theme is Adwaita, which we ship with.
    EXPECT_EQ(QIcon::themeName(), QStringLiteral("Adwaita"));
}

TEST_F(ShellIconTest, MissingPathHasNoIcon)
{
    EXPECT_TRUE(Platform::ShellIconFor(m_folder.file("missing.exe")).isNull());
    EXPECT_TRUE(Platform::ShellIconFor(QStringLiteral("missing/relative")).isNull());
    EXPECT_TRUE(Platform::ShellIconFor(QString()).isNull());
}

TEST_F(ShellIconTest, DesktopFileGivesItsOwnIcon)
{
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(m_folder.file("red.png")));
    Write(QStringLiteral("byfile.desktop"),
          "[Desktop Entry]\nType=Application\nExec=true\nIcon=" + m_folder.file("red.png").toUtf8() + "\n");
    Write(QStringLiteral("byname.desktop"), "[Desktop Entry]\nType=Application\nExec=true\nIcon=folder\n");
    QDir(m_folder.path()).mkpath(QStringLiteral("dir"));

    const QImage drawn = Platform::ShellIconFor(QStringLiteral("byfile.desktop")).pixmap(16, 16).toImage();
    ASSERT_FALSE(drawn.isNull());
    EXPECT_EQ(drawn.pixelColor(8, 8), QColor(Qt::red));
    // An icon name is looked up in the theme, like any other: here the folder icon.
    EXPECT_EQ(Platform::ShellIconFor(QStringLiteral("byname.desktop")).cacheKey(),
              Platform::ShellIconFor(QStringLiteral("dir")).cacheKey());
}

// Entries of one kind share one icon: the theme is asked once per icon name, not per path.
TEST_F(ShellIconTest, RepeatedLookupsComeFromTheCache)
{
    for (int i = 0; i < 100; ++i) {
        Write(QStringLiteral("doc%1.txt").arg(i), "x");
        Write(QStringLiteral("run%1").arg(i), "#!/bin/sh\n", true);
        QDir(m_folder.path()).mkpath(QStringLiteral("dir%1").arg(i));
    }
    const int before = Platform::ShellIconThemeLookups();
    for (const char *pattern : {"doc%1.txt", "run%1", "dir%1"}) {
        const qint64 first = Platform::ShellIconFor(QString::fromLatin1(pattern).arg(0)).cacheKey();
        for (int i = 1; i < 100; ++i)
            EXPECT_EQ(Platform::ShellIconFor(QString::fromLatin1(pattern).arg(i)).cacheKey(), first) << pattern;
    }
    // Three kinds: a text file, a program, a folder; a lookup may try a fallback name too.
    EXPECT_LE(Platform::ShellIconThemeLookups() - before, 6);
    EXPECT_NE(Platform::ShellIconFor(QStringLiteral("doc0.txt")).cacheKey(),
              Platform::ShellIconFor(QStringLiteral("dir0")).cacheKey());
}

// An icon that a theme has only as SVG is drawn by Qt's SVG icon engine (libqt6svg6, a
// run-time dependency): without it the entry would get the generic fallback picture.
TEST_F(ShellIconTest, SvgOnlyThemeIconIsDrawn)
{
    EXPECT_FALSE(Platform::ShellIconFor(m_folder.path()).isNull()); // the theme is set up

    const QString theme = m_folder.file("icons/vornex-svg-fixture");
    ASSERT_TRUE(QDir().mkpath(theme + QStringLiteral("/scalable/apps")));
    ASSERT_TRUE(WriteTestFile(theme + QStringLiteral("/index.theme"),
                              "[Icon Theme]\nName=vornex-svg-fixture\nInherits=Adwaita,hicolor\n"
                              "Directories=scalable/apps\n\n[scalable/apps]\nSize=48\nMinSize=8\n"
                              "MaxSize=512\nType=Scalable\nContext=Applications\n"));
    ASSERT_TRUE(WriteTestFile(theme + QStringLiteral("/scalable/apps/vornex-svg-only-x.svg"),
                              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"48\" height=\"48\">"
                              "<rect width=\"48\" height=\"48\" fill=\"#ff0000\"/></svg>\n"));
    Write(QStringLiteral("svg.desktop"), "[Desktop Entry]\nType=Application\nExec=true\nIcon=vornex-svg-only-x\n");
    Write(QStringLiteral("none.desktop"), "[Desktop Entry]\nType=Application\nExec=true\nIcon=vornex-no-such-icon\n");

    // The fixture theme for this test only; the suite's theme comes back however it ends.
    struct ThemeScope
    {
        QString name = QIcon::themeName();
        QStringList paths = QIcon::themeSearchPaths();
        ~ThemeScope()
        {
            QIcon::setThemeSearchPaths(paths);
            QIcon::setThemeName(name);
        }
    } scope;
    QIcon::setThemeSearchPaths(QStringList{m_folder.file("icons")} + scope.paths);
    QIcon::setThemeName(QStringLiteral("vornex-svg-fixture"));

    const QPixmap drawn = Platform::ShellIconFor(QStringLiteral("svg.desktop")).pixmap(24, 24);
    ASSERT_FALSE(drawn.isNull()) << "no SVG icon engine (libqt6svg6)?";
    const QImage image = drawn.toImage();
    EXPECT_EQ(image.size(), QSize(24, 24));
    EXPECT_EQ(image.pixelColor(12, 12), QColor(Qt::red));
    const QImage fallback = Platform::ShellIconFor(QStringLiteral("none.desktop")).pixmap(24, 24).toImage();
    EXPECT_NE(image, fallback);
}

} // namespace
