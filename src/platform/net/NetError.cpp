/*
 * Keeps the text twice: as a standard string for what(), and as a QString for message().
 */
#include "platform/net/NetError.h"

namespace net {

NetError::NetError(NetErrorKind kind, const QString& message, int code)
    : std::runtime_error(message.toStdString()), kind_(kind), message_(message), code_(code)
{
}

}  // namespace net
