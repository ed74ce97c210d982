/*
 * Drives one Qt camera at a time and hands its pictures on as QImage. The capture session feeds
 * the camera's frames into a sink, whose change signal stores the picture and emits frameArrived;
 * start and stop only exchange the camera attached to that session. Webcam::create asks the
 * assignable factory first and falls back to this camera.
 */
#include "platform/devices/Webcam.h"

#include <QCamera>
#include <QCameraDevice>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

#include "platform/devices/DeviceError.h"

namespace devices {

namespace WebcamQt_detail {

class WebcamQt : public Webcam {
public:
    WebcamQt()
    {
        session_.setVideoSink(&sink_);
        connect(&sink_, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& videoFrame) {
            frame_ = videoFrame.toImage();
            // A frame that converts to a null image still replaces the stored one but is not
            // announced.
            if (!frame_.isNull())
                emit frameArrived(frame_);
        });
    }

    QStringList deviceNames() const override
    {
        QStringList names;
        for (const QCameraDevice& d : QMediaDevices::videoInputs())
            names << d.description();
        return names;
    }

    void start(const QString& deviceName) override
    {
        stop();
        for (const QCameraDevice& d : QMediaDevices::videoInputs()) {
            // Devices are told apart by description alone, so of two with the same name the first
            // listed is started.
            if (d.description() != deviceName)
                continue;
            camera_ = std::make_unique<QCamera>(d);
            session_.setCamera(camera_.get());
            camera_->start();
            if (camera_->error() != QCamera::NoError) {
                // Read before stop(), which destroys the camera that holds the text.
                const QString reason = camera_->errorString();
                stop();
                throw DeviceError(reason);
            }
            return;
        }
        throw DeviceError(QStringLiteral("no capture device named \"%1\"").arg(deviceName));
    }

    void stop() override
    {
        if (!camera_)
            return;
        camera_->stop();
        // Detached first, so the session lets go of the camera while it still exists.
        session_.setCamera(nullptr);
        camera_.reset();
    }

    bool isActive() const override { return camera_ && camera_->isActive(); }
    QImage frame() const override { return frame_; }

private:
    QMediaCaptureSession session_;
    QVideoSink sink_;
    std::unique_ptr<QCamera> camera_;
    QImage frame_;
};

}  // namespace WebcamQt_detail

std::function<std::unique_ptr<Webcam>()>& webcamFactory()
{
    static std::function<std::unique_ptr<Webcam>()> factory;
    return factory;
}

std::unique_ptr<Webcam> createQtWebcam()
{
    return std::make_unique<WebcamQt_detail::WebcamQt>();
}

std::unique_ptr<Webcam> Webcam::create()
{
    return webcamFactory() ? webcamFactory()() : createQtWebcam();
}

}  // namespace devices
