#pragma once

// Reading a file that a user may have replaced with anything: a FIFO, a device, a link to
// /dev/zero. Only a regular file is read, and only up to a size the caller names.

#include <QByteArray>
#include <QString>

#include <optional>

namespace Platform {

// The whole content of the regular file at `path`; none when it is missing, is not a regular
// file, holds more than `maxSize` bytes or does not read. The file is opened once, without
// blocking (a FIFO with no writer would otherwise wait for ever), and is checked and read
// through that one descriptor. Qt resource paths (":/…") are read from the resources.
std::optional<QByteArray> ReadRegularFile(const QString &path, qint64 maxSize);

} // namespace Platform
