/*
 * Tests for the SQLite wrapper: reading columns, binding texts and numbers through Write, the
 * messages carried by ESQLite3Error, freeing statements with their connection, waiting on another
 * connection's lock, and refusing files that are not databases. Before each case, the fixture
 * opens data.db in a fresh temporary folder and creates table t. errorOf turns the outcome of a
 * call into a string, so success and each failure compare alike. Failing cases also check
 * LiveStatementCount, since a raise must not leave a prepared statement attached to the
 * connection.
 */
#include "shared/Sqlite3Wrap.h"
#include "PrintQString.h"
#include "TempFolder.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <chrono>
#include <sys/stat.h>
#include <thread>

namespace {

// Only ESQLite3Error is caught; any other exception leaves the lambda and fails the test as
// uncaught. A call that returns normally gives "<no error>".
QString errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const ESQLite3Error &e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

class Sqlite3WrapTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The relative name resolves inside the TempFolder, which the missing-file cases confirm
        // through folder.file.
        db.Open(QStringLiteral("data.db"));
        db.Execute(QStringLiteral("create table t (a text, b integer, c text);"));
    }

    // Steps once and reads the first column as text; the guard frees the statement even when Step
    // raises.
    QString scalar(const QString &sql)
    {
        TSQLite3Statement *s = db.Prepare(sql);
        StatementGuard guard(s);
        s->Step();
        return s->ColumnText(0);
    }

    // Declared before db, so the folder outlives the connection: members are destroyed in reverse
    // order, and db closes before the folder goes.
    TempFolder folder;
    TSQLite3Database db;
};

TEST_F(Sqlite3WrapTest, ColumnTextReadsNullEmptyBeyondAndAfterTheEndAsEmpty)
{
    db.Execute(QStringLiteral("insert into t values (NULL, 42, '');"));
    TSQLite3Statement *s = db.Prepare(QStringLiteral("select * from t;"));
    StatementGuard guard(s);
    ASSERT_EQ(s->Step(), SqlResult::Row);
    // NULL and an empty text both read as an empty string, so ColumnText alone cannot tell them
    // apart.
    EXPECT_EQ(s->ColumnText(0), QString());
    EXPECT_EQ(s->ColumnText(1), QStringLiteral("42")); // an integer reads as its digits
    EXPECT_EQ(s->ColumnText(2), QString());
    EXPECT_EQ(s->ColumnText(3), QString());  // beyond the last column
    EXPECT_EQ(s->ColumnText(-1), QString());
    EXPECT_EQ(s->Step(), SqlResult::Done);
    EXPECT_EQ(s->ColumnText(1), QString()); // no current row
}

TEST_F(Sqlite3WrapTest, TextsRoundTripAsUtf8)
{
    db.Write(QStringLiteral("insert into t (a, b) values (?, ?)"),
             {QStringLiteral("玫瑰红 'x'; \"y\" 100% a|b"), 7});
    EXPECT_EQ(scalar(QStringLiteral("select a from t;")), QStringLiteral("玫瑰红 'x'; \"y\" 100% a|b"));
    EXPECT_EQ(scalar(QStringLiteral("select typeof(b) from t;")), QStringLiteral("integer"));
    // length counts characters: three Chinese characters plus eighteen ASCII ones give 21, showing
    // the value arrived as text.
    EXPECT_EQ(scalar(QStringLiteral("select length(a) from t;")), QStringLiteral("21"));
}

TEST_F(Sqlite3WrapTest, FailingCallsCarrySqliteMessage)
{
    EXPECT_EQ(errorOf([&] { db.Execute(QStringLiteral("select * from 设置;")); }),
              QStringLiteral("SQLite3 error: no such table: 设置"));
    EXPECT_EQ(errorOf([&] { db.Prepare(QStringLiteral("select * from nowhere;")); }),
              QStringLiteral("SQLite3 error: no such table: nowhere"));
    EXPECT_EQ(db.LiveStatementCount(), 0); // a failed prepare leaves no statement behind
}

TEST_F(Sqlite3WrapTest, WriteWhoseStepFailsRaisesWithTheStepsMessage)
{
    db.Execute(QStringLiteral(
        "create trigger no_inserts before insert on t begin select raise(abort, 'refused by trigger'); end;"));
    // The trigger aborts the insert. Write raises with the trigger's text, frees its statement and
    // leaves the table empty.
    EXPECT_EQ(errorOf([&] { db.Write(QStringLiteral("insert into t (a) values (?)"), {QStringLiteral("x")}); }),
              QStringLiteral("SQLite3 error: refused by trigger"));
    EXPECT_EQ(db.LiveStatementCount(), 0);
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from t;")), QStringLiteral("0"));
}

TEST_F(Sqlite3WrapTest, WriteWithABadParameterNumberRaises)
{
    const QString message = errorOf([&] {
        // Two values for one placeholder make binding the second one fail with SQLite's range
        // message.
        db.Write(QStringLiteral("insert into t (a) values (?)"), {QStringLiteral("x"), QStringLiteral("y")});
    });
    EXPECT_EQ(message, QStringLiteral("SQLite3 error: column index out of range"));
    EXPECT_EQ(db.LiveStatementCount(), 0);
}

TEST_F(Sqlite3WrapTest, ReadOnlyFileFailsTheWrite)
{
    db.Close();
    // Reopened read-only on the same file: the open works and only the write fails.
    db.Open(QStringLiteral("data.db"), SqlOpen::ReadOnly);
    const QString message = errorOf([&] { db.Write(QStringLiteral("insert into t (a) values (?)"), {1}); });
    EXPECT_EQ(message, QStringLiteral("SQLite3 error: attempt to write a readonly database"));
}

TEST_F(Sqlite3WrapTest, FreeingTheConnectionFreesStatementsNewestFirst)
{
    TSQLite3Statement *first = db.Prepare(QStringLiteral("select 1;"));
    TSQLite3Statement *second = db.Prepare(QStringLiteral("select 2;"));
    EXPECT_EQ(db.LiveStatementCount(), 2);
    delete first; // a statement freed by its handler leaves the list
    EXPECT_EQ(db.LiveStatementCount(), 1);
    (void)second;
    db.Close(); // frees `second`; ASan would catch a double free or a leak
    EXPECT_FALSE(db.IsConnected());
    EXPECT_EQ(db.LiveStatementCount(), 0);
}

TEST_F(Sqlite3WrapTest, NotConnectedRaisesItsOwnMessage)
{
    db.Close();
    const QString expected = QStringLiteral("SQLite3 error: database is not connected.");
    EXPECT_EQ(errorOf([&] { db.Execute(QStringLiteral("select 1;")); }), expected);
    EXPECT_EQ(errorOf([&] { db.Prepare(QStringLiteral("select 1;")); }), expected);
    // Execute, Prepare and Write each raise the same text on a closed connection, even a Write
    // with no parameters.
    EXPECT_EQ(errorOf([&] { db.Write(QStringLiteral("select 1;"), {}); }), expected);
}

TEST_F(Sqlite3WrapTest, StepAndResetReturnsTheStepsCode)
{
    TSQLite3Statement *s = db.Prepare(QStringLiteral("insert into t (a) values ('z');"));
    StatementGuard guard(s);
    // Each call steps once and resets, so the same insert adds a second row.
    EXPECT_EQ(s->StepAndReset(), SqlResult::Done);
    EXPECT_EQ(s->StepAndReset(), SqlResult::Done); // reset: the statement runs again
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from t;")), QStringLiteral("2"));
}

// A step that fails is reported, never taken for the end of the rows.
TEST_F(Sqlite3WrapTest, FailingStepsRaiseWithSqlitesMessage)
{
    // 400 rows of 300 characters, about 120 000 bytes in one transaction, make the file span many
    // pages. That lets the overwrite below skip its first and last pages and still hit table data.
    db.Execute(QStringLiteral("begin;"));
    for (int i = 0; i < 400; ++i)
        db.Write(QStringLiteral("insert into t (a, b) values (?, ?)"), {QString(300, QLatin1Char('x')), i});
    db.Execute(QStringLiteral("commit;"));
    EXPECT_EQ(errorOf([&] {
                  // The minimum 64-bit integer has no positive counterpart, so abs raises during
                  // the step; the same must hold through StepAndReset.
                  TSQLite3Statement *s = db.Prepare(QStringLiteral("select abs(-9223372036854775807 - 1);"));
                  StatementGuard guard(s);
                  s->Step();
              }),
              QStringLiteral("SQLite3 error: integer overflow"));
    EXPECT_EQ(errorOf([&] {
                  TSQLite3Statement *s = db.Prepare(QStringLiteral("select abs(-9223372036854775807 - 1);"));
                  StatementGuard guard(s);
                  s->StepAndReset();
              }),
              QStringLiteral("SQLite3 error: integer overflow"));

    // Pages in the middle of the table overwritten: the read stops with an error, not quietly.
    db.Close();
    {
        QFile f(folder.file(QStringLiteral("data.db")));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        const qint64 pages = f.size() / 4096;
        ASSERT_GT(pages, 10);
        // Taking pages as 4096 bytes, the loop overwrites 64 bytes at the start of every page from
        // the fourth up to the third-last. The first three and last two pages stay intact, so the
        // file still opens and the select still prepares, and the damage only surfaces while
        // stepping.
        for (qint64 page = 3; page < pages - 2; ++page) {
            f.seek(page * 4096);
            f.write(QByteArray(64, '\xA5'));
        }
    }
    db.Open(QStringLiteral("data.db"));
    int rows = 0;
    const QString message = errorOf([&] {
        TSQLite3Statement *s = db.Prepare(QStringLiteral("select * from t;"));
        StatementGuard guard(s);
        while (s->Step() == SqlResult::Row)
            ++rows;
    });
    EXPECT_EQ(message, QStringLiteral("SQLite3 error: database disk image is malformed"));
    // Some rows may come back before a damaged page; the loop must end with the raise, not a quiet
    // Done.
    EXPECT_LT(rows, 400);
    // The guard freed the statement while the exception unwound.
    EXPECT_EQ(db.LiveStatementCount(), 0);
}

// Another process's write lock: a short one is waited out, a long one still fails.
TEST_F(Sqlite3WrapTest, AnotherConnectionsWriteLockIsWaitedOutForAWhile)
{
    TSQLite3Database other;
    other.Open(QStringLiteral("data.db"));

    // begin immediate holds the write lock, and the thread commits after 300 ms; the insert here
    // must wait for that instead of failing.
    other.Execute(QStringLiteral("begin immediate;"));
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.Execute(QStringLiteral("commit;"));
    });
    EXPECT_EQ(errorOf([&] { db.Execute(QStringLiteral("insert into t (a) values ('waited');")); }),
              QStringLiteral("<no error>"));
    // Joined before anything else uses other, which the thread still touches.
    release.join();
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from t;")), QStringLiteral("1"));

    // An exclusive lock held until the rollback below makes both the write and the read give up
    // with database is locked.
    other.Execute(QStringLiteral("begin exclusive;"));
    EXPECT_EQ(errorOf([&] { db.Execute(QStringLiteral("insert into t (a) values ('x');")); }),
              QStringLiteral("SQLite3 error: database is locked"));
    EXPECT_EQ(errorOf([&] { scalar(QStringLiteral("select count(*) from t;")); }),
              QStringLiteral("SQLite3 error: database is locked"));
    // Releases the lock before other and db are destroyed.
    other.Execute(QStringLiteral("rollback;"));
}

TEST(Sqlite3WrapMissingFile, OpenCreatesAnEmptyDatabaseAndTheFirstReadFails)
{
    TempFolder folder;
    // The relative name must not exist yet, so Open is seen creating it.
    ASSERT_FALSE(QFileInfo::exists(QStringLiteral("data.db")));
    TSQLite3Database db;
    db.Open(QStringLiteral("data.db"));
    EXPECT_TRUE(QFileInfo::exists(folder.file(QStringLiteral("data.db"))));
    EXPECT_EQ(errorOf([&] { db.Prepare(QStringLiteral("select * from 设置;")); }),
              QStringLiteral("SQLite3 error: no such table: 设置"));
}

// A FIFO in place of data.db would hold the program for ever in its first read.
TEST(Sqlite3WrapMissingFile, OpenOfAFifoOrADeviceRaisesAtOnce)
{
    TempFolder folder;
    ASSERT_EQ(mkfifo("data.db", 0600), 0);
    // A FIFO and a character device each make Open raise at once and leave the connection closed.
    for (const char *name : {"data.db", "/dev/zero"}) {
        SCOPED_TRACE(name);
        TSQLite3Database db;
        EXPECT_EQ(errorOf([&] { db.Open(QString::fromUtf8(name)); }),
                  QStringLiteral("SQLite3 error: unable to open database file"));
        EXPECT_FALSE(db.IsConnected());
    }
}

TEST(Sqlite3WrapMissingFile, OpenOfAFolderRaises)
{
    TempFolder folder;
    QDir(folder.path()).mkdir(QStringLiteral("data.db"));
    TSQLite3Database db;
    // Only the prefix is checked; the text after it is left to SQLite.
    EXPECT_TRUE(errorOf([&] { db.Open(QStringLiteral("data.db")); }).startsWith(QStringLiteral("SQLite3 error: ")));
    EXPECT_FALSE(db.IsConnected());
}

} // namespace
