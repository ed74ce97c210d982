// A document could not be written or printed; the text is ready to show the user.
#pragma once

#include <QString>
#include <stdexcept>

namespace report {

class OutputError : public std::runtime_error {
public:
    explicit OutputError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

}  // namespace report
