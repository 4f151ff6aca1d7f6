#pragma once

// Stands in for the class library's INI-file reader over the system's profile-string reader.
// Creating a reader only records the path; every read goes to the file again, so a file that
// changes or disappears between reads is seen as it is at that moment.
//
// What the skin files need of it: sections and keys compared without regard to letter case,
// blanks around names and values trimmed, one pair of surrounding quotes removed, and the text
// in UTF-8 (with or without a byte-order mark), UTF-16LE with its mark, or GB18030 when the
// bytes are not valid UTF-8 (files written on the old platform are in the Chinese code page).
// A missing file, section or key gives the default; a file that is not a regular file (a FIFO,
// a device) is missing.

#include <QByteArray>
#include <QString>
#include <optional>

namespace Platform {

// A file larger than this reads as missing: a settings file is a few hundred bytes.
constexpr qint64 kMaxProfileFileSize = 1 << 20;

// The file's bytes as text, by the rules above.
QString DecodeProfileText(const QByteArray &bytes);

// The value of `key` in the first section named `section`; none when either is missing.
std::optional<QString> FindProfileString(const QString &text, const QString &section,
                                         const QString &key);

class TIniFile
{
public:
    explicit TIniFile(QString fileName) : m_fileName(std::move(fileName)) {}

    const QString &FileName() const { return m_fileName; }
    QString ReadString(const QString &section, const QString &ident, const QString &defaultValue) const;

private:
    QString m_fileName;
};

} // namespace Platform
