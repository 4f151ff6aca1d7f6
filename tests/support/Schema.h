#pragma once

// The shipped SQL files, read where the build found them.

#include <QFile>
#include <QString>

namespace TestSupport {

inline QString ReadSqlFile(const char *path)
{
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("%s not readable", path);
    return QString::fromUtf8(file.readAll());
}

// The shipped layout of the three tables (schema.sql).
inline QString Schema()
{
    return ReadSqlFile(VORNEX_SCHEMA_SQL);
}

// The shipped settings row and entries (defaults.sql).
inline QString Defaults()
{
    return ReadSqlFile(VORNEX_DEFAULTS_SQL);
}

} // namespace TestSupport
