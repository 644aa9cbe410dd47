#pragma once

#include <QString>

#include <stdexcept>

namespace trelm::report {

// A failure of the report layer with a message fit for the user (Portuguese).
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message)
    {
    }
    const QString& message() const { return message_; }

private:
    QString message_;
};

} // namespace trelm::report
