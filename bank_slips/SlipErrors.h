#pragma once

#include <QString>

#include <stdexcept>

namespace trelm::bank_slips {

// An error of the slip engine; what() carries the Portuguese message in UTF-8.
class SlipError : public std::runtime_error {
public:
    explicit SlipError(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// A text that should hold a number does not.
class ConversionError : public SlipError {
public:
    using SlipError::SlipError;
};

} // namespace trelm::bank_slips
