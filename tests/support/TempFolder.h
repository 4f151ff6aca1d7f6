#pragma once

#include <QDir>
#include <QTemporaryDir>

// A fresh folder per test, made the current directory (where both programs find data.db) for
// the test's lifetime.
class TempFolder
{
public:
    TempFolder() : m_previous(QDir::currentPath()) { QDir::setCurrent(m_dir.path()); }
    ~TempFolder() { QDir::setCurrent(m_previous); }
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

private:
    QString m_previous;
    QTemporaryDir m_dir;
};
