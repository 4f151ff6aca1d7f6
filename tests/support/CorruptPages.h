#pragma once

// A damaged disk for the tests: garbles the start of every leaf page of one table of a data.db
// (SQLite's dbstat names them), so a read that reaches its rows fails with "database disk
// image is malformed" while the schema, the other tables and the indexes stay readable.

#include "shared/Sqlite3Wrap.h"

#include <QFile>
#include <QList>

inline bool CorruptLeafPages(const QString &file, const QString &table)
{
    QList<qint64> pages;
    qint64 pageSize = 0;
    {
        TSQLite3Database db;
        db.Open(file);
        TSQLite3Statement *size = db.Prepare(QStringLiteral("pragma page_size;"));
        StatementGuard sizeGuard(size);
        size->Step();
        pageSize = size->ColumnText(0).toLongLong();
        TSQLite3Statement *leaves = db.Prepare(
            QStringLiteral("select pageno from dbstat where name=? and pagetype='leaf';"));
        StatementGuard leavesGuard(leaves);
        leaves->BindText(1, table);
        while (leaves->Step() == SqlResult::Row)
            pages << leaves->ColumnText(0).toLongLong();
    }
    QFile f(file);
    if (pages.isEmpty() || pageSize <= 0 || !f.open(QIODevice::ReadWrite))
        return false;
    for (qint64 page : pages) {
        f.seek((page - 1) * pageSize);
        f.write(QByteArray(16, '\xA5'));
    }
    return true;
}
