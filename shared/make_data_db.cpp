// Build step: writes the program folder's data.db from schema.sql and defaults.sql, but only
// when the folder has none, so a rebuild never overwrites a user's entries.

#include "shared/Sqlite3Wrap.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

static QString readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Platform::Exception(QStringLiteral("cannot read %1").arg(path));
    return QString::fromUtf8(file.readAll());
}

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_data_db SCHEMA.sql DEFAULTS.sql OUT.db\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[3]);
    if (QFileInfo::exists(out))
        return 0;
    const QString partial = out + QStringLiteral(".part");
    QFile::remove(partial);
    try {
        TSQLite3Database db;
        db.Open(partial);
        db.Execute(QStringLiteral("BEGIN;"));
        db.Execute(readAll(QString::fromLocal8Bit(argv[1])));
        db.Execute(readAll(QString::fromLocal8Bit(argv[2])));
        db.Execute(QStringLiteral("COMMIT;"));
        db.Close();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "make_data_db: %s\n", e.what());
        QFile::remove(partial);
        return 1;
    }
    return QFile::rename(partial, out) ? 0 : 1;
}
