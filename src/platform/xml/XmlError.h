// The exception of the XML layer: text that cannot be read as XML, or a value that
// cannot be written into it. Its message is for the user, in Portuguese.
#pragma once

#include <QString>
#include <stdexcept>

namespace xml {

class XmlError : public std::runtime_error {
public:
    explicit XmlError(const QString& message);
    const QString& message() const { return message_; }

private:
    QString message_;
};

}  // namespace xml
