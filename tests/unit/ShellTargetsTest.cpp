/*
 * Tests for the shell-target helpers. They cover matching a shell-folder identifier against the
 * whole target or only its start, recognising web addresses and turning them into URLs, and
 * expanding a leading tilde to a given home folder.
 */
#include "platform/os/ShellTargets.h"

#include <gtest/gtest.h>

namespace {

using Platform::ShellFolder;

// The planning needs the whole target to name the folder; the built-in icons take any target
// that begins with one. Both ignore the identifier's case.
TEST(ShellTargets, ShellFoldersByWholeTargetAndByItsStart)
{
    // One target and the folder each matcher should report; nullopt means that matcher must find
    // none.
    struct Case
    {
        const char *target;
        std::optional<ShellFolder> whole;
        std::optional<ShellFolder> atStart;
    };
    // The mixed-case rows show that both matchers ignore case. The row with a trailing path
    // matches only at the start. An unknown identifier, a missing leading "::", or an empty target
    // matches neither.
    const Case cases[] = {
        {"::{20D04FE0-3AEA-1069-A2D8-08002B30309D}", ShellFolder::Computer, ShellFolder::Computer},
        {"::{450d8fba-ad25-11d0-98a8-0800361b1103}", ShellFolder::Documents, ShellFolder::Documents},
        {"::{21EC2020-3AEA-1069-A2DD-08002B30309D}", ShellFolder::ControlPanel, ShellFolder::ControlPanel},
        {"::{208D2C60-3AEA-1069-A2D7-08002B30309D}", ShellFolder::Network, ShellFolder::Network},
        {"::{645ff040-5081-101b-9f08-00aa002f954e}", ShellFolder::RecycleBin, ShellFolder::RecycleBin},
        {"::{2227a280-3aea-1069-a2de-08002b30309d}", ShellFolder::Printers, ShellFolder::Printers},
        {"::{2227A280-3AEA-1069-A2DE-08002B30309D}\\sub", std::nullopt, ShellFolder::Printers},
        {"::{00000000-0000-0000-0000-000000000000}", std::nullopt, std::nullopt},
        {"20D04FE0-3AEA-1069-A2D8-08002B30309D", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        const QString target = QString::fromUtf8(c.target);
        EXPECT_EQ(Platform::ShellFolderNamed(target), c.whole) << c.target;
        EXPECT_EQ(Platform::ShellFolderAtStart(target), c.atStart) << c.target;
    }
    // The form alone decides here: an identifier absent from the table still counts as a
    // shell-folder target, but a single leading colon does not.
    EXPECT_TRUE(Platform::IsShellFolderTarget(QStringLiteral("::{unknown}")));
    EXPECT_FALSE(Platform::IsShellFolderTarget(QStringLiteral(":{x}")));
}

TEST(ShellTargets, WebAddressesInAnyCase)
{
    // url is null where the target is not a web address, and then WebAddressUrl is not checked.
    struct Case
    {
        const char *target;
        bool web;
        const char *url;
    };
    const Case cases[] = {
        {"http://example.org", true, "http://example.org"},
        {"HTTPS://example.org/a", true, "HTTPS://example.org/a"},
        {"www.example.org", true, "http://www.example.org"},
        {"WWW.Example.org", true, "http://WWW.Example.org"},
        {"ftp://example.org", false, nullptr},
        {"wwwexample", false, nullptr},
        {"/usr/bin/www.sh", false, nullptr},
    };
    for (const Case &c : cases) {
        const QString target = QString::fromUtf8(c.target);
        EXPECT_EQ(Platform::IsWebAddress(target), c.web) << c.target;
        if (c.url) {
            EXPECT_EQ(Platform::WebAddressUrl(target), QString::fromUtf8(c.url)) << c.target;
        }
    }
}

TEST(ShellTargets, TildeIsTheHomeFolderOnlyAsAWholeFirstStep)
{
    const QString home = QStringLiteral("/home/u");
    EXPECT_EQ(Platform::ExpandHome(QStringLiteral("~"), home), home);
    EXPECT_EQ(Platform::ExpandHome(QStringLiteral("~/a b"), home), QStringLiteral("/home/u/a b"));
    // A tilde followed by a user name, or a tilde in a later step, is left as written.
    EXPECT_EQ(Platform::ExpandHome(QStringLiteral("~other/x"), home), QStringLiteral("~other/x"));
    EXPECT_EQ(Platform::ExpandHome(QStringLiteral("a/~/b"), home), QStringLiteral("a/~/b"));
    // An empty target stays empty rather than becoming the home folder.
    EXPECT_EQ(Platform::ExpandHome(QString(), home), QString());
}

} // namespace
