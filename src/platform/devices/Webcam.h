// The webcam as the program uses it: the names of the capture devices, start one by name,
// the frames as they arrive, the current frame, stop. A device that is not there or
// cannot start throws DeviceError. `create()` gives the Qt Multimedia camera; tests
// assign `webcamFactory()`.
#pragma once

#include <QImage>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

namespace devices {

class Webcam : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~Webcam() override = default;

    virtual QStringList deviceNames() const = 0;
    // Stops the device in use first.
    virtual void start(const QString& deviceName) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    // The last frame received (null before the first).
    virtual QImage frame() const = 0;

    static std::unique_ptr<Webcam> create();

signals:
    void frameArrived(const QImage& frame);
};

// What create() gives; unassigned, the Qt Multimedia camera.
std::function<std::unique_ptr<Webcam>()>& webcamFactory();

// The camera of Qt Multimedia.
std::unique_ptr<Webcam> createQtWebcam();

}  // namespace devices
