// Trust settings of every TLS connection: TLS 1.2 or later, peer certificate and host
// name verified against the system's authorities, plus one optional extra authority
// (an installation with its own CA; the tests' self-signed loopback certificate).
#pragma once

#include <QString>

namespace net {

// PEM file whose certificates are trusted in addition to the system's; empty for none.
void setExtraCaFile(const QString& path);
QString extraCaFile();

}  // namespace net
