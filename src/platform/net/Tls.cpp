/*
 * Holds one process-wide file path behind a mutex, so threads can set and read it; readers get a
 * copy.
 */
#include "platform/net/Tls.h"

#include <QMutex>

namespace net {

namespace {
QMutex mutex;
QString caFile;
}  // namespace

void setExtraCaFile(const QString& path)
{
    QMutexLocker lock(&mutex);
    caFile = path;
}

QString extraCaFile()
{
    QMutexLocker lock(&mutex);
    return caFile;
}

}  // namespace net
