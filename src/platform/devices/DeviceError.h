// The one exception of the device layer: a device step that failed, with the device's
// own reason. The reason is for the log and the support desk; callers show their own
// message for the step.
#pragma once

#include <QString>
#include <stdexcept>

namespace devices {

class DeviceError : public std::runtime_error {
public:
    explicit DeviceError(const QString& message);
    const QString& message() const { return message_; }

private:
    QString message_;
};

}  // namespace devices
