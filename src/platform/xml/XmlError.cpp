/*
 * Stores the message as UTF-8 for what() and as a QString for message().
 */
#include "platform/xml/XmlError.h"

namespace xml {

XmlError::XmlError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}

}  // namespace xml
