#pragma once

#include <QString>
#include <stdexcept>

namespace Platform {

// Base of the errors our own code raises, in every layer. what() holds the message as UTF-8 for
// a plain std::exception catch; message() keeps it whole, also past a NUL that a stored text can
// hold.
class Exception : public std::runtime_error
{
public:
    explicit Exception(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

} // namespace Platform
