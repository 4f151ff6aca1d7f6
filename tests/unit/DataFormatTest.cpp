#include "shared/DataFormat.h"
#include "shared/Sqlite3Wrap.h"
#include "platform/os/ShellWords.h"
#include "PrintQString.h"
#include "Database.h"
#include "Schema.h"
#include "TempFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <gtest/gtest.h>

TEST(DataFormat, OnlyTheExactTextOneIsOn)
{
    EXPECT_TRUE(DataFormat::IsFlagOn(QStringLiteral("1")));
    for (const char *off : {"0", "", "1 ", " 1", "true", "01", "yes"})
        EXPECT_FALSE(DataFormat::IsFlagOn(QString::fromUtf8(off))) << off;
    EXPECT_FALSE(DataFormat::IsFlagOn(QString()));
}

TEST(DataFormat, SevenSkinsWithTheDefaultLast)
{
    ASSERT_EQ(DataFormat::kSkinNames.size(), DataFormat::kSkinCount);
    EXPECT_EQ(DataFormat::kSkinCount, 7);
    EXPECT_EQ(DataFormat::kSkinNames.at(DataFormat::kDefaultSkinIndex), DataFormat::kDefaultSkin);
    EXPECT_EQ(DataFormat::kMutexName, QStringLiteral("Vornexqemt"));
}

namespace {

// data.db in the current folder as the build ships it.
void OpenShipped(TSQLite3Database &db)
{
    db.Open(QStringLiteral("data.db"));
    db.Execute(TestSupport::Schema());
    db.Execute(TestSupport::Defaults());
}

} // namespace

// The shipped schema keeps the column order both programs read by position.
TEST(DataFormat, SchemaHasTheColumnsInTheirPositions)
{
    TempFolder folder;
    TSQLite3Database db;
    OpenShipped(db);

    auto columns = [&](const QString &table) {
        QStringList names;
        TSQLite3Statement *s = db.Prepare(QStringLiteral("PRAGMA table_info([%1]);").arg(table));
        StatementGuard guard(s);
        while (s->Step() == SqlResult::Row)
            names << s->ColumnText(1);
        return names;
    };
    EXPECT_EQ(columns(QStringLiteral("设置")).join(','),
              QStringLiteral("名称,皮肤,窗体高,n1,n2,n3,n4,n5,n6,n7,n8"));
    EXPECT_EQ(columns(QStringLiteral("分类")).join(','), QStringLiteral("排序,分类"));
    EXPECT_EQ(columns(QStringLiteral("软件")).join(','), QStringLiteral("排序,名称,路径,说明,分类"));

    // One settings row whose height is a whole number and whose n1 is empty (default place).
    TSQLite3Statement *s = db.Prepare(QStringLiteral("select * from 设置;"));
    StatementGuard guard(s);
    ASSERT_EQ(s->Step(), SqlResult::Row);
    // schema.sql says the default height in SQL: it must be the one the programs know.
    EXPECT_EQ(s->ColumnText(DataFormat::Settings::Height), QString::number(DataFormat::kDefaultFormHeight));
    EXPECT_EQ(s->ColumnText(DataFormat::Settings::SavedTop), QString());
    EXPECT_EQ(s->Step(), SqlResult::Done);
}

// Quoted digits written by the sort buttons and bound integers of an insert compare as numbers.
TEST(DataFormat, OrderColumnSortsTextDigitsAndIntegersNumerically)
{
    TempFolder folder;
    TSQLite3Database db;
    db.Open(QStringLiteral("data.db"));
    db.Execute(TestSupport::Schema());
    for (int i = 0; i < 11; ++i)
        db.Execute(QStringLiteral("insert into 分类 (排序, 分类) values ('%1', 'c%1');").arg(i));
    db.Write(QStringLiteral("insert into 分类 (排序,分类) values (?,?)"), {12, QStringLiteral("added")});
    TSQLite3Statement *s = db.Prepare(QStringLiteral("select * from 分类 order by 排序;"));
    StatementGuard guard(s);
    QStringList names;
    while (s->Step() == SqlResult::Row)
        names << s->ColumnText(1);
    EXPECT_EQ(names.join(','), QStringLiteral("c0,c1,c2,c3,c4,c5,c6,c7,c8,c9,c10,added"));
}

// The row the editor puts back into an empty 设置 is the row a new data.db ships with.
TEST(DataFormat, TheDefaultSettingsRowIsTheShippedOne)
{
    const auto settingsAfter = [](const QString &inserts) {
        TempFolder folder;
        {
            TSQLite3Database db;
            db.Open(QStringLiteral("data.db"));
            db.Execute(TestSupport::Schema());
            db.Execute(inserts);
        }
        return TestSupport::Rows(QStringLiteral("select * from 设置;"));
    };
    const QStringList shipped = settingsAfter(TestSupport::Defaults());
    ASSERT_EQ(shipped.size(), 1);
    EXPECT_EQ(settingsAfter(DataFormat::kInsertDefaultSettings), shipped);
}

// The shipped programs open a window on a stock Debian desktop: each is an alternative that
// resolves to a graphical program, and Debian's editor, a terminal program, runs inside the
// terminal rather than in whatever terminal the launcher was started from.
TEST(DataFormat, ShippedProgramsOpenAWindowOnADebianDesktop)
{
    TempFolder folder;
    TSQLite3Database db;
    OpenShipped(db);
    const QStringList windowed = {QStringLiteral("/usr/bin/x-terminal-emulator"),
                                  QStringLiteral("/usr/bin/x-www-browser")};
    QMap<QString, QStringList> started; // name → program and its arguments
    TSQLite3Statement *s = db.Prepare(QStringLiteral("select 名称, 路径, 说明 from 软件;"));
    StatementGuard guard(s);
    while (s->Step() == SqlResult::Row) {
        const QString target = s->ColumnText(1);
        if (!target.startsWith(QLatin1Char('/')) || QFileInfo(target).fileName().isEmpty())
            continue; // a folder or a shell folder, not a program
        EXPECT_TRUE(windowed.contains(target)) << s->ColumnText(0).toStdString() << " starts " << target.toStdString();
        started[s->ColumnText(0)] = QStringList{target} + Platform::SplitShellWords(s->ColumnText(2));
    }
    EXPECT_EQ(started.value(QStringLiteral("终端")), QStringList{QStringLiteral("/usr/bin/x-terminal-emulator")});
    EXPECT_EQ(started.value(QStringLiteral("文本编辑器")),
              (QStringList{QStringLiteral("/usr/bin/x-terminal-emulator"), QStringLiteral("-e"), QStringLiteral("editor")}));
}
