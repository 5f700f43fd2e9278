// The one error type of the report engine: a std::runtime_error whose text
// (UTF-8) tells the user what went wrong and names the file or object.
#pragma once

#include <QString>

#include <stdexcept>

class ReportError : public std::runtime_error
{
public:
    explicit ReportError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// A reason from Qt (errorString()) ready to end a sentence of ours.
inline QString reasonText(QString reason)
{
    reason = reason.trimmed();
    while (reason.endsWith(u'.'))
        reason.chop(1);
    return reason;
}
