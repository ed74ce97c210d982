// Downloads an address into a file. The file appears whole or not at all: the bytes go
// to a temporary beside it that replaces the target only after the last byte arrived.
#pragma once

#include <QString>

namespace net {

// Raises NetError (transport, HTTP error status, or the file that cannot be written).
void downloadToFile(const QString& url, const QString& path, int timeoutMs = 120000);

}  // namespace net
