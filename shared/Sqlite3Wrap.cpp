#include "shared/Sqlite3Wrap.h"

#include <sqlite3.h>

#include <algorithm>

#include <sys/stat.h>

static_assert(SqlOpen::ReadOnly == SQLITE_OPEN_READONLY && SqlOpen::ReadWrite == SQLITE_OPEN_READWRITE
              && SqlOpen::Create == SQLITE_OPEN_CREATE);

ESQLite3Error ESQLite3Error::NotConnected()
{
    return ESQLite3Error(QStringLiteral("SQLite3 error: database is not connected."));
}

ESQLite3Error ESQLite3Error::FromMessage(const QString &sqliteMessage)
{
    return ESQLite3Error(QStringLiteral("SQLite3 error: %1").arg(sqliteMessage));
}

TSQLite3Database::~TSQLite3Database()
{
    Close();
}

void TSQLite3Database::Open(const QString &fileName, int flags)
{
    Close();
    const QByteArray name = fileName.toUtf8();
    // Only a regular file (or none yet) is a database: SQLite would wait for ever reading a
    // FIFO, and a device is no place for one.
    struct stat info {};
    if (::stat(name.constData(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
        throw ESQLite3Error::FromMessage(QString::fromUtf8(sqlite3_errstr(SQLITE_CANTOPEN)));
    const int rc = flags == SqlOpen::Default ? sqlite3_open(name.constData(), &m_db)
                              : sqlite3_open_v2(name.constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite hands back a handle even when the open fails; it carries the message.
        const QString message = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db))
                                     : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(m_db);
        m_db = nullptr;
        throw ESQLite3Error::FromMessage(message);
    }
    // A backup or the sqlite3 shell holding a write lock for a moment is waited out; a longer
    // lock still fails with SQLite's "database is locked".
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
}

void TSQLite3Database::Close()
{
    while (!m_statements.empty())
        delete m_statements.back(); // unregisters itself: newest first
    if (m_db) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
}

void TSQLite3Database::CheckConnected() const
{
    if (!m_db)
        throw ESQLite3Error::NotConnected();
}

QString TSQLite3Database::ErrorMessage() const
{
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
}

void TSQLite3Database::RaiseError() const
{
    throw ESQLite3Error::FromMessage(ErrorMessage());
}

void TSQLite3Database::Check(int rc) const
{
    if (rc != SQLITE_OK)
        RaiseError();
}

void TSQLite3Database::Execute(const QString &sql)
{
    CheckConnected();
    Check(sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr));
}

TSQLite3Statement *TSQLite3Database::Prepare(const QString &sql)
{
    CheckConnected();
    sqlite3_stmt *stmt = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        RaiseError();
    }
    auto *statement = new TSQLite3Statement(this, stmt);
    m_statements.push_back(statement);
    return statement;
}

void TSQLite3Database::Write(const QString &sql, const QList<QVariant> &values)
{
    TSQLite3Statement *statement = Prepare(sql);
    StatementGuard guard(statement);
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &value = values.at(i);
        if (value.typeId() == QMetaType::Int)
            statement->BindInt(i + 1, value.toInt());
        else
            statement->BindText(i + 1, value.toString());
    }
    // A failing step raises by itself; a write that yields a row is no write either.
    if (statement->Step() != SQLITE_DONE) {
        const QString message = ErrorMessage();
        statement->Reset();
        throw ESQLite3Error::FromMessage(message);
    }
    statement->Reset();
}

void TSQLite3Database::Unregister(TSQLite3Statement *statement)
{
    auto it = std::find(m_statements.begin(), m_statements.end(), statement);
    if (it != m_statements.end())
        m_statements.erase(it);
}

TSQLite3Statement::~TSQLite3Statement()
{
    m_owner->Unregister(this);
    sqlite3_finalize(m_stmt);
}

int TSQLite3Statement::Step()
{
    // Anything but a row or the end is a failure (a corrupted page, a lock, I/O): reported,
    // so a read loop never takes it for the end of the rows.
    const int rc = sqlite3_step(m_stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        m_owner->RaiseError();
    return rc;
}

QString TSQLite3Statement::ColumnText(int column) const
{
    const int bytes = sqlite3_column_bytes(m_stmt, column);
    if (bytes <= 0)
        return QString();
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return QString::fromUtf8(text, bytes);
}

void TSQLite3Statement::BindInt(int parameter, int value)
{
    m_owner->Check(sqlite3_bind_int(m_stmt, parameter, value));
}

void TSQLite3Statement::BindText(int parameter, const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    m_owner->Check(sqlite3_bind_text(m_stmt, parameter, utf8.constData(), int(utf8.size()),
                                     SQLITE_TRANSIENT));
}

int TSQLite3Statement::Reset()
{
    return sqlite3_reset(m_stmt);
}

int TSQLite3Statement::StepAndReset()
{
    int rc;
    try {
        rc = Step();
    } catch (...) {
        Reset();
        throw;
    }
    Reset();
    return rc;
}
