#pragma once

// Read-backs of a data.db the test made.

#include "shared/Sqlite3Wrap.h"

#include <QString>
#include <QStringList>

namespace TestSupport {

// Every row of a query, columns joined with "|" up to the last non-empty one, NULL read as
// empty.
inline QStringList Rows(const QString &sql, const QString &file = QStringLiteral("data.db"))
{
    TSQLite3Database db;
    db.Open(file);
    QStringList rows;
    TSQLite3Statement *statement = db.Prepare(sql);
    StatementGuard guard(statement);
    while (statement->Step() == SqlResult::Row) {
        QStringList columns;
        for (int i = 0; i < 16; ++i)
            columns << statement->ColumnText(i);
        while (!columns.isEmpty() && columns.back().isEmpty())
            columns.removeLast();
        rows << columns.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace TestSupport
