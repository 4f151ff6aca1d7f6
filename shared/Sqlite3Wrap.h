#pragma once

// The database layer: the only code that talks to SQLite. Texts are QStrings here and UTF-8
// inside SQLite.

#include "platform/base/Exception.h"

#include <QString>
#include <QVariant>
#include <QList>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class TSQLite3Statement;

// Raised by every failing call: "SQLite3 error: <SQLite's message>".
class ESQLite3Error : public Platform::Exception
{
public:
    using Platform::Exception::Exception;

    // The two texts every user of the layer raises: built here only.
    static ESQLite3Error NotConnected(); // "SQLite3 error: database is not connected."
    static ESQLite3Error FromMessage(const QString &sqliteMessage); // "SQLite3 error: %1"
};

// Flags of TSQLite3Database::Open, SQLite's own values (its header stays out of ours).
namespace SqlOpen {
constexpr int Default = 0;            // the plain open: read and write, created when missing
constexpr int ReadOnly = 0x00000001;  // SQLITE_OPEN_READONLY
constexpr int ReadWrite = 0x00000002; // SQLITE_OPEN_READWRITE
constexpr int Create = 0x00000004;    // SQLITE_OPEN_CREATE
} // namespace SqlOpen

// One connection. Statements prepared on it are registered with it and freed with it, newest
// first, unless they were freed (deleted) before.
class TSQLite3Database
{
public:
    TSQLite3Database() = default;
    ~TSQLite3Database();
    TSQLite3Database(const TSQLite3Database &) = delete;
    TSQLite3Database &operator=(const TSQLite3Database &) = delete;

    // SqlOpen::Default is the plain open; other flags go to SQLite as they are. The connection
    // waits up to kBusyTimeoutMs for another process's lock before a statement fails.
    static constexpr int kBusyTimeoutMs = 2000;
    void Open(const QString &fileName, int flags = SqlOpen::Default);
    // Frees the registered statements, newest first, then closes. Never raises.
    void Close();
    bool IsConnected() const { return m_db != nullptr; }

    void Execute(const QString &sql);
    // The statement is owned by this connection until it is deleted (which unregisters it).
    TSQLite3Statement *Prepare(const QString &sql);

    // A write with values: prepare, bind each value by its 1-based number (an int binds as an
    // integer, anything else as text), step and reset, free. Raises unless the step is done.
    void Write(const QString &sql, const QList<QVariant> &values);

    // SQLite's current message for this connection.
    QString ErrorMessage() const;
    [[noreturn]] void RaiseError() const;

    int LiveStatementCount() const { return int(m_statements.size()); }

private:
    friend class TSQLite3Statement;
    void CheckConnected() const;
    void Check(int rc) const;
    void Unregister(TSQLite3Statement *statement);

    sqlite3 *m_db = nullptr;
    std::vector<TSQLite3Statement *> m_statements;
};

class TSQLite3Statement
{
public:
    ~TSQLite3Statement();
    TSQLite3Statement(const TSQLite3Statement &) = delete;
    TSQLite3Statement &operator=(const TSQLite3Statement &) = delete;

    // 100 a row, 101 the end; any other result raises ESQLite3Error with SQLite's message.
    int Step();
    // The column as text; NULL, empty, beyond the last column and no current row read as "".
    QString ColumnText(int column) const;
    void BindInt(int parameter, int value);
    void BindText(int parameter, const QString &value);
    int Reset();
    int StepAndReset(); // raises as Step does; the statement is reset either way

    TSQLite3Database *Database() const { return m_owner; }

private:
    friend class TSQLite3Database;
    TSQLite3Statement(TSQLite3Database *owner, sqlite3_stmt *stmt) : m_owner(owner), m_stmt(stmt) {}

    TSQLite3Database *m_owner;
    sqlite3_stmt *m_stmt;
};

// Frees a statement when the scope ends, as the guards of the read loops do. Forget it
// (release) when the connection is going to free it instead.
class StatementGuard
{
public:
    explicit StatementGuard(TSQLite3Statement *&statement) : m_statement(statement) {}
    ~StatementGuard()
    {
        delete m_statement;
        m_statement = nullptr;
    }
    StatementGuard(const StatementGuard &) = delete;
    StatementGuard &operator=(const StatementGuard &) = delete;

private:
    TSQLite3Statement *&m_statement;
};

namespace SqlResult {
constexpr int Ok = 0;
constexpr int Row = 100;
constexpr int Done = 101;
} // namespace SqlResult
