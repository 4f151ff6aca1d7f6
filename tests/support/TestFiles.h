#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// Writes a file for a test, optionally marked executable for its owner. False on failure.
inline bool WriteTestFile(const QString &path, const QByteArray &content, bool executable = false)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return false;
    return !executable || file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser);
}
