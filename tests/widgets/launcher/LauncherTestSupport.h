#pragma once

// What the launcher's widget tests share: a temporary folder made the current directory, a
// small data.db written there by the test, the message box and the shell answered and
// recorded, and read-backs of the database.

#include "platform/controls/Application.h"
#include "platform/os/Shell.h"
#include "shared/Sqlite3Wrap.h"
#include "Database.h"
#include "MessageRecorder.h"
#include "Schema.h"
#include "TempFolder.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

namespace LauncherTest {

using TestSupport::Schema;

// A data.db of the shipped layout in its own folder; rows go in as bound values.
class Fixture
{
public:
    explicit Fixture(bool withTables = true)
    {
        if (withTables)
            Execute(Schema());
    }

    void Execute(const QString &sql)
    {
        TSQLite3Database db;
        db.Open(QStringLiteral("data.db"));
        db.Execute(sql);
    }
    void Write(const QString &sql, const QList<QVariant> &values)
    {
        TSQLite3Database db;
        db.Open(QStringLiteral("data.db"));
        db.Write(sql, values);
    }

    // A settings row; a null QVariant stores NULL.
    void AddSettings(const QList<QVariant> &row)
    {
        QStringList marks;
        for (qsizetype i = 0; i < row.size(); ++i)
            marks << QStringLiteral("?");
        TSQLite3Database db;
        db.Open(QStringLiteral("data.db"));
        TSQLite3Statement *statement =
            db.Prepare(QStringLiteral("insert into 设置 values (%1)").arg(marks.join(',')));
        StatementGuard guard(statement);
        for (qsizetype i = 0; i < row.size(); ++i)
            if (!row[i].isNull())
                statement->BindText(int(i) + 1, row[i].toString());
        if (statement->Step() != SqlResult::Done)
            qFatal("settings row not written");
    }
    // Title, skin, height, n1, n2, n3, n4, n5, n6, n7, n8.
    void AddSettings(const QString &height, const QString &top, const QString &left,
                     const QString &n3, const QString &n4, const QString &n5,
                     const QString &title = QStringLiteral("Tarnelo"))
    {
        AddSettings({title, QStringLiteral("玫瑰红"), height, top, left, n3, n4, n5,
                     QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1")});
    }

    void AddCategory(int order, const QString &name)
    {
        Write(QStringLiteral("insert into 分类 (排序,分类) values (?,?)"), {order, name});
    }
    void AddEntry(int order, const QString &name, const QString &target,
                  const QString &parameters, const QString &category)
    {
        Write(QStringLiteral("insert into 软件 (排序,名称,路径,说明,分类) values (?,?,?,?,?)"),
              {order, name, target, parameters, category});
    }

    // Every UPDATE of the settings is logged per row into 日志, as "n3=1", "n4=0",
    // "pos=<n1>,<n2>", in the order SQLite ran them.
    void LogSettingsWrites()
    {
        Execute(QStringLiteral(
            "create table 日志 (行 text);"
            "create trigger log_n3 after update of n3 on 设置 begin insert into 日志 values ('n3=' || new.n3); end;"
            "create trigger log_n4 after update of n4 on 设置 begin insert into 日志 values ('n4=' || new.n4); end;"
            "create trigger log_pos after update of n1 on 设置 begin insert into 日志 values ('pos=' || new.n1 || ',' || new.n2); end;"));
    }
    QStringList Log() const { return Rows(QStringLiteral("select * from 日志;")); }

    // Every row of a query, columns joined with "|" up to the last non-empty one.
    static QStringList Rows(const QString &sql) { return TestSupport::Rows(sql); }

    QString path() const { return m_folder.path(); }

private:
    TempFolder m_folder;
};

// Answers every box with its default and records it.
using MessageRecorder = TestSupport::MessageRecorder;

// Records every shell open instead of running it.
class ShellRecorder
{
public:
    ShellRecorder()
    {
        Platform::SetShellHandler([this](const Platform::ShellRequest &request) {
            m_requests.push_back(request);
        });
    }
    ~ShellRecorder() { Platform::SetShellHandler({}); }
    ShellRecorder(const ShellRecorder &) = delete;
    ShellRecorder &operator=(const ShellRecorder &) = delete;

    const std::vector<Platform::ShellRequest> &requests() const { return m_requests; }

private:
    std::vector<Platform::ShellRequest> m_requests;
};

} // namespace LauncherTest
