#pragma once
// Errors of the program: exceptions with a Czech text for the user.

#include <QString>
#include <exception>

namespace toolkit {

class Error : public std::exception {
public:
    explicit Error(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A text that does not read as a number.
class ConvertError : public Error {
public:
    using Error::Error;
};

// A number that no longer fits where it has to go (Currency overflow and the like).
class OverflowError : public Error {
public:
    using Error::Error;
};

// An input or output failure in a file that has been opened.
class FileError : public Error {
public:
    using Error::Error;
};

} // namespace toolkit
