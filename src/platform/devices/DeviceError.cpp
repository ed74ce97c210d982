/*
 * Fills both what(), as UTF-8, and message(), kept as given.
 */
#include "platform/devices/DeviceError.h"

namespace devices {

DeviceError::DeviceError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}

}  // namespace devices
