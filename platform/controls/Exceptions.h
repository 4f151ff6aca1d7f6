#pragma once

#include <QString>
#include <stdexcept>

namespace Platform {

// Base of the errors our own code raises. The message is kept as UTF-8 in what(), so the
// default error box (and a plain std::exception catch) sees the same text.
class Exception : public std::runtime_error
{
public:
    explicit Exception(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

// Raised by the integer conversion: "''text'' is not a valid integer value".
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

} // namespace Platform
