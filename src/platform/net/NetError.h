// The one exception of the network layer. Its text is meant for the user, in Portuguese,
// and never carries a secret: messages name the host, never the address with its query.
#pragma once

#include <QString>
#include <stdexcept>

namespace net {

enum class NetErrorKind {
    InvalidRequest,   // bad address, missing host, unreadable attachment ...
    HostNotFound,
    ConnectionRefused,
    Timeout,
    Tls,              // handshake failed, certificate not trusted, name mismatch
    LoginRefused,
    ConnectionLost,
    HttpStatus,       // the server answered with an HTTP error status
    Protocol,         // the server answered something we cannot use
    Refused,          // the peer understood and refused (mail recipient, HL7 reject ...)
    Io,               // local file could not be read or written
};

class NetError : public std::runtime_error {
public:
    NetError(NetErrorKind kind, const QString& message, int code = 0);

    NetErrorKind kind() const { return kind_; }
    const QString& message() const { return message_; }
    // HTTP status for HttpStatus, the library's code otherwise (0 when none).
    int code() const { return code_; }

private:
    NetErrorKind kind_;
    QString message_;
    int code_;
};

}  // namespace net
